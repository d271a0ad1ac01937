// The program's side of the page: Module.zenovar, which web/browser_session.cpp calls. What the
// page must know of the program (its screen's size, its bell's interval) the program tells it.
import { ring } from "./sound.js";

export const ProgramFolder = "/zenovar";
// The timing record keeps this many of the latest frames.
const FramesKept = 64;

const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
let frame = null;
let given = null;   // the program's latest frame as it gave it
// A picture of the page's own over the program's screen, painted instead of the program's
// frames, which are kept meanwhile, the latest shown when it goes.
let cover = null;
let look = null;    // null, or (program's pixels, canvas pixels) => void: the frame in another look
const lookWaiting = [];

// The program's colours, as it tells them: [{ red, green, blue, nightRed }] by colour number.
export let colours = [];

function paint() {
  if (!frame || !given) return;
  const shown = cover || given;
  if (look) look(shown, frame.data); else frame.data.set(shown);
  context.putImageData(frame, 0, 0);
}
// Shows the frames through `paint` from now on (null: as the program paints them), the one on the
// canvas at once; `paint` is made from the program's colours, when the program has told them.
export function setLook(make) {
  const apply = () => { look = make ? make(colours) : null; paint(); };
  if (colours.length) apply(); else lookWaiting.push(apply);
}

// Timings for the benchmark: the first frame of the page, the latest frames with the key
// before each (a bounded record), and how many frames and tones there were.
export const times = { opened: performance.timeOrigin, first: null, frames: [], shown: 0, lastKey: null, tones: 0,
                       bells: 0 };

let wake = null;
export function wakeProgram() {
  if (wake) {
    const resume = wake;
    wake = null;
    resume();
  }
}

// The browser's turn in a long computation: a message to ourselves comes back after the
// input and paints waiting before it, with none of a timer's delay.
const turns = new MessageChannel();
const turnsWaiting = [];
turns.port1.onmessage = () => { const resume = turnsWaiting.shift(); if (resume) resume(); };

let restart = false;
const whenEnded = [];
const whenBegun = [];

export const zenovar = {
  keys: [],
  times,
  bellInterval: 0,
  screenIs(width, height, bellIntervalMilliseconds, programColours) {
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    frame = context.createImageData(width, height);
    given = new Uint8ClampedArray(width * height * 4);
    zenovar.bellInterval = bellIntervalMilliseconds;
    colours = programColours;
    for (const apply of lookWaiting.splice(0)) apply();
  },
  showFrame(pixels) {
    given.set(pixels);
    if (!cover) paint();
    const shown = { at: performance.now(), afterKey: times.lastKey };
    if (times.first === null) times.first = shown.at;
    times.frames.push(shown);
    if (times.frames.length > FramesKept) times.frames.shift();
    ++times.shown;
  },
  runBegins() {
    zenovar.keys.length = 0;
    for (const begun of whenBegun) begun();
  },
  breakWaiting() { return zenovar.keys.some(key => key.control && (key.name === "c" || key.name === "C")); },
  // Resolves after the time, or at once when a key arrives or the user asks to start again.
  sleep(milliseconds) {
    return new Promise(resolve => {
      let timer = null;
      wake = () => { if (timer !== null) clearTimeout(timer); resolve(); };
      if (Number.isFinite(milliseconds) && milliseconds < 2147483647) {
        timer = setTimeout(() => { wake = null; resolve(); }, milliseconds);
      }
    });
  },
  yieldTurn() {
    return new Promise(resolve => { turnsWaiting.push(resolve); turns.port2.postMessage(0); });
  },
  ring() {
    ++times.bells;
    if (ring(zenovar.bellInterval)) ++times.tones;
  },
  coverScreen(pixels) {
    cover = new Uint8ClampedArray(pixels);
    paint();
  },
  ended(status) { for (const end of whenEnded) end(status); },
  restartAsked() {
    const asked = restart;
    restart = false;
    return asked;
  },
};

// A key for the program, as the page's keys and the address name them.
export function push(name, control = false) {
  times.lastKey = performance.now();
  zenovar.keys.push({ name, control });
  wakeProgram();
}

export function askRestart() {
  restart = true;
  wakeProgram();
}
export const coverScreen = pixels => zenovar.coverScreen(pixels);
export const screenCovered = () => cover !== null;
// What covers the screen, or null.
export const coveredPixels = () => cover;
export function uncoverScreen() {
  if (!cover) return;
  cover = null;
  paint();
}
export const onRunBegins = begun => whenBegun.push(begun);
export const onEnded = end => whenEnded.push(end);

// The running program, while the page may work from its chart (app/night_web.cpp); else 0.
export const chartProgram = () => (window.Module && window.Module.zenovarNight) || 0;
// True while the program's chart stands on its screen.
export const chartStands = () => chartProgram() !== 0 && Module._zenovar_night_chart_stands(chartProgram()) === 1;
// A text the program handed over in memory the page must free; null for none.
export function takenText(pointer) {
  if (!pointer) return null;
  const text = Module.UTF8ToString(pointer);
  Module._free(pointer);
  return text;
}

export function readProgramFile(name) {
  try {
    return Module.FS.readFile(ProgramFolder + "/" + name);
  } catch (e) {
    return null;  // not there (yet)
  }
}
