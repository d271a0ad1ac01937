// The keys from any keyboard: a desktop's keys, a device keyboard's or an input method's text,
// paste, and the on-screen keys a phone keyboard lacks. Keys typed while a control of the page
// has the focus stay with it only where the control acts on them; Escape gives them back.
import { push } from "./program.js";
import { nightTakesKey, stopNight } from "./night.js";
import { hideRealPlaces, realPlacesTakeKey } from "./real_places.js";

const field = document.getElementById("keys");
const stage = document.getElementById("stage");
const keysNotice = document.getElementById("keys-notice");
const objectInput = document.getElementById("object-file");

// Text from a paste, a device keyboard or an input method, as the keys a desktop sends:
// printable characters as themselves, each line end (CR, LF or CRLF) as Enter, the rest
// dropped.
export function typeText(text) {
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === "\r") {
      push("Enter");
      if (text[i + 1] === "\n") ++i;
    } else if (c === "\n") {
      push("Enter");
    } else if (c >= " " && c <= "~") {
      push(c);
    }
  }
}

export const keysHere = () => document.activeElement === field;
export function takeKeys() {
  if (!keysHere()) field.focus({ preventScroll: true });
}
function showWhereKeysGo() {
  const away = !keysHere();
  document.body.classList.toggle("keys-away", away);
  keysNotice.hidden = !away;
}
document.addEventListener("focusin", showWhereKeysGo);
document.addEventListener("focusout", () => setTimeout(showWhereKeysGo, 0));

// A control of the page that the keyboard may be using on purpose (after Tab).
const isControl = element => element !== field && element instanceof Element &&
  element.matches("a[href], button, input, select, textarea, summary, [tabindex]");
// Keys a focused control acts on itself.
const ControlKeys = new Set(["Enter", " ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End",
                             "PageUp", "PageDown"]);

window.addEventListener("keydown", event => {
  // A key that stops the night's play or brings the program's chart back from the real places
  // is not the program's (Ctrl-C is: the break).
  if (nightTakesKey(event) || realPlacesTakeKey(event)) {
    event.preventDefault();
    return;
  }
  const onControl = isControl(event.target);
  if (event.key === "Escape" && onControl) {
    event.preventDefault();
    takeKeys();
    return;
  }
  // The browser's own shortcuts (Alt and Meta with anything), and Tab, which moves on to the
  // page's controls.
  if (event.altKey || event.metaKey || event.key === "Tab") return;
  if (onControl && ControlKeys.has(event.key)) return;
  // A device keyboard or an input method: its text comes as input to the field.
  if (event.isComposing || event.key === "Unidentified" || event.key === "Process" || event.keyCode === 229) return;
  const breakKey = event.ctrlKey && (event.key === "c" || event.key === "C");
  // Control with another key stays the browser's (Ctrl-R, Ctrl-V's paste, and the like).
  if (event.ctrlKey && !breakKey) return;
  const typed = event.key.length === 1 || event.key === "Enter" || event.key === "Backspace";
  if (breakKey || typed) {
    event.preventDefault();
    if (onControl || !keysHere()) takeKeys();
  }
  push(event.key, event.ctrlKey);
}, true);

// What a device keyboard or an input method puts into the field, typed as it arrives; while
// a word is still being composed, what it changes is erased and typed again.
let composing = false;
let sent = "";
field.addEventListener("compositionstart", () => { composing = true; });
field.addEventListener("compositionend", () => {
  composing = false;
  takeFieldText();
});
function takeFieldText() {
  const value = field.value;
  let same = 0;
  while (same < sent.length && same < value.length && sent[same] === value[same]) ++same;
  for (let i = same; i < sent.length; ++i) push("Backspace");
  typeText(value.slice(same));
  sent = value;
  if (!composing) {
    field.value = "";
    sent = "";
  }
}
field.addEventListener("input", takeFieldText);
// A Backspace from a device keyboard on the empty field comes as an input event that changes
// nothing; it is still the key.
field.addEventListener("beforeinput", event => {
  if (event.inputType === "deleteContentBackward" && field.value === "" && !composing) {
    event.preventDefault();
    push("Backspace");
  }
});

document.addEventListener("paste", event => {
  const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
  if (isControl(event.target) && event.target.matches("input:not([type=file]), textarea")) return;
  event.preventDefault();
  typeText(text);
  takeKeys();
});

// A click or tap anywhere but a control being used from the keyboard gives the keys back
// to the program; a touch that did not have the device keyboard open leaves it closed,
// except on the screen, whose tap opens it.
let hadKeys = false;
document.addEventListener("pointerdown", event => { hadKeys = keysHere() || event.target === field; }, true);
document.addEventListener("click", event => {
  if (event.detail === 0) return;  // a control worked from the keyboard keeps the focus
  if (event.target === objectInput) return;  // its chooser's change or cancel brings the keys back
  if (event.pointerType === "touch" && !hadKeys) return;
  setTimeout(takeKeys, 0);
});
objectInput.addEventListener("cancel", () => takeKeys());
stage.addEventListener("pointerdown", () => takeKeys());

// The on-screen keys act on the press itself, and leave the focus (and a device keyboard)
// where it was.
function softKey(button) {
  stopNight();
  hideRealPlaces();
  const key = button.dataset.key;
  if (key === "Break") push("c", true);
  else push(key);
}
for (const button of document.querySelectorAll("[data-key]")) {
  button.addEventListener("pointerdown", event => {
    event.preventDefault();
    softKey(button);
    if (hadKeys) takeKeys();
  });
  button.addEventListener("mousedown", event => event.preventDefault());
  button.addEventListener("click", event => { if (event.detail === 0) softKey(button); });
}

takeKeys();
showWhereKeysGo();
