// The screen as text, a line to each row, for a screen reader (a polite live region) and for
// "Copy text": the text screen's rows, or a chart's words, the bodies on it and what stands
// under it (the fault report or "*Break*" that ended the run).
import { zenovar } from "./program.js";
import { setShareLink } from "./address.js";
import { copy } from "./copying.js";

const screenText = document.getElementById("screen-text");
const copyText = document.getElementById("copy-text");

let screenLines = [];
let chart = null;  // { words, under } while a chart stands
let programLines = [];  // the program's screen as text
let note = null;  // a line above it saying what the canvas shows instead (the real places)

// The line above the program's screen text saying what the canvas shows over it; null for none.
export function setShownNote(text) {
  note = text;
  setScreenLines(programLines);
}

// The program writes printable ASCII only; any other byte would be no character of its font.
const character = byte => (byte >= 32 && byte <= 126 ? String.fromCharCode(byte) : "\uFFFD");

zenovar.showText = (bytes, chartWords) => {
  let text = "";
  for (const byte of bytes) text += byte === 10 ? "\n" : character(byte);
  const lines = text.split("\n");
  lines.pop();
  if (chartWords >= 0) {
    chart = { words: lines.slice(0, chartWords), under: lines.slice(chartWords) };
    return;  // shown with the bodies, which the program hands over with the chart's settings
  }
  chart = null;
  setScreenLines(lines);
};
zenovar.chartShown = (settings, bodies) => {
  const { words, under } = chart || { words: [], under: [] };
  setScreenLines([...words, ...bodies, ...under]);
  setShareLink(settings);
};

// Only the lines that changed are replaced, so a reader hears what is new.
function setScreenLines(shown) {
  programLines = shown;
  const lines = note === null ? shown : [note, ...shown];
  while (screenText.children.length < lines.length) screenText.appendChild(document.createElement("div"));
  while (screenText.children.length > lines.length) screenText.lastChild.remove();
  lines.forEach((line, i) => {
    if (screenLines[i] !== line) screenText.children[i].textContent = line;
  });
  screenLines = lines;
}

copyText.addEventListener("click", () => copy(screenLines.join("\n") + "\n", copyText, "Copy text"));
