// The page's address and the link to a chart. The program takes the address's answers itself
// (each for its own prompt, by the names it also gives a chart's settings), so this module
// knows no prompt and no name: it hands over values and shows what the program says.
import { zenovar } from "./program.js";
import { copy } from "./copying.js";

const shareLink = document.getElementById("share-link");
const copyLink = document.getElementById("copy-link");
const notice = document.getElementById("address-notice");

const asked = new URLSearchParams(location.search);
// An address of the real sky is the real-sky form's (real_form.js), not the program's answers.
zenovar.addressValue = name => (asked.get("sky") === "real" ? null : asked.get(name));
zenovar.addressRefused = text => {
  notice.textContent = text;
  notice.hidden = false;
};
// The notice stands until the visitor has read it and typed on.
window.addEventListener("keydown", () => { notice.hidden = true; }, { capture: true });

// The address of a chart: the answers it was drawn with, by the program's names.
export function setShareLink(settings) {
  const address = new URL(location.href);
  address.search = "";
  address.hash = "";
  for (const [name, value] of Object.entries(settings)) address.searchParams.set(name, value);
  shareLink.href = address.href;
  shareLink.textContent = "Link to this chart";
  shareLink.hidden = false;
  copyLink.hidden = false;
}
copyLink.addEventListener("click", () => copy(shareLink.href, copyLink, "Copy link"));
