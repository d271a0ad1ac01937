// A text to the clipboard, the button saying so for a moment.
export function copy(text, button, label) {
  const done = () => { button.textContent = "Copied"; setTimeout(() => { button.textContent = label; }, 1500); };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(done, () => { button.textContent = "Could not copy"; });
  }
}
