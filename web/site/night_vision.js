// Night vision: the whole page red on black, so that eyes used to the dark stay so. The page's
// own look is in night_vision.css; the screen's colours each become the red the program gives
// for them. Remembered in this browser (a tab's choice reaches the others open).
import { setLook } from "./program.js";

const Remembered = "zenovar-night-vision";
const button = document.getElementById("night-vision");

// The program's frame with each of its colours as its red alone; any other colour (none is
// expected) as its brightest channel.
function redLook(colours) {
  const reds = new Map();
  for (const c of colours) reds.set(c.red | (c.green << 8) | (c.blue << 16), c.nightRed);
  return (from, to) => {
    const source = new Uint32Array(from.buffer, from.byteOffset, from.length / 4);
    const target = new Uint32Array(to.buffer, to.byteOffset, to.length / 4);
    let last = -1;
    let lastRed = 0;
    for (let i = 0; i < source.length; ++i) {
      const rgb = source[i] & 0xFFFFFF;  // little-endian: red in the lowest byte
      if (rgb !== last) {
        last = rgb;
        const red = reds.get(rgb);
        lastRed = red !== undefined ? red : Math.max(rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16);
      }
      target[i] = 0xFF000000 | lastRed;
    }
  };
}

function remembered() {
  try {
    return localStorage.getItem(Remembered) === "on";
  } catch (e) {
    return false;  // no storage here: the page's own look
  }
}

function show(on) {
  document.documentElement.classList.toggle("night-vision", on);
  button.setAttribute("aria-pressed", on ? "true" : "false");
  setLook(on ? redLook : null);
}

button.addEventListener("click", () => {
  const on = button.getAttribute("aria-pressed") !== "true";
  try {
    if (on) localStorage.setItem(Remembered, "on"); else localStorage.removeItem(Remembered);
  } catch (e) {
    // not kept; this visit still has it
  }
  show(on);
});
window.addEventListener("storage", event => {
  if (event.key === Remembered || event.key === null) show(remembered());
});
show(remembered());
