// A text to the clipboard, the button saying for a moment what came of it. A page served over
// plain http from another machine has no clipboard to write to: it says so rather than nothing.
const SayingTime = 2000;

export function copy(text, button, label) {
  const say = words => { button.textContent = words; setTimeout(() => { button.textContent = label; }, SayingTime); };
  if (!(navigator.clipboard && navigator.clipboard.writeText)) {
    say("Copying needs HTTPS");
    return;
  }
  navigator.clipboard.writeText(text).then(() => say("Copied"), () => say("Could not copy"));
}
