// The night in motion: while a chart stands on the canvas, the button #play-night plays the
// night from that chart's instant, 48 frames every 15 minutes at 10 a second, over and over
// until a key or the button stops it; each frame is the chart of its instant with its time
// line. Stopping brings the chart back as it was, and the program goes on waiting at DONE for
// its key. Ctrl-C stops the play and goes on to the program as the break. The frames come
// from the page's program (app/night_web.cpp); while a chart of the real sky stands over the
// program's screen (web/site/real_form.js), the night is that chart's, from its instant and
// place, as the chart tool's --sky real --frames 48 --every 15 draws it (app/real_web.cpp).
import { chartProgram as program, chartStands, coverScreen, coveredPixels, screenCovered } from "./program.js";

const button = document.getElementById("play-night");
const keys = document.getElementById("keys");
const FrameMilliseconds = 100;
let play = null;  // { handle, frame, count, timer, real }: real, the real chart's pixels

// The real sky's night for the chart standing over the program's screen: a function that opens
// it (its handle, 0 for none), set by the real-sky form while its chart stands, else null.
let realNight = null;
export function setRealNight(open) { realNight = open; }
const realChartStands = () => realNight !== null && screenCovered();

// Ends the play; the chart it began from comes back unless it has gone meanwhile (the run
// ended, whose last screen is then the program's to show; the real chart taken away).
export function stopNight() {
  if (!play) return;
  clearInterval(play.timer);
  if (play.real) {
    Module._zenovar_real_night_close(play.handle);
    if (screenCovered()) coverScreen(play.real);
  } else {
    Module._zenovar_night_close(play.handle, chartStands() ? 1 : 0);
  }
  play = null;
  button.textContent = "Play the night";
}

function start() {
  const real = realChartStands();
  const handle = real ? realNight() : Module._zenovar_night_open(program());
  if (handle === 0) return;
  const count = real ? Module._zenovar_real_night_frames(handle) : Module._zenovar_night_frames(handle);
  play = { handle, frame: 0, count, timer: null, real: real ? coveredPixels() : null };
  const stands = real ? realChartStands : chartStands;
  const show = real ? k => Module._zenovar_real_night_show(handle, k) : k => Module._zenovar_night_show(handle, k);
  button.textContent = "Stop the night";
  if (show(0) !== 1) return stopNight();
  play.timer = setInterval(() => {
    if (!stands()) return stopNight();
    play.frame = (play.frame + 1) % play.count;
    if (show(play.frame) !== 1) stopNight();
  }, FrameMilliseconds);
}

// Keys held with others, which alone stop nothing (Ctrl-C comes with the Control held).
const Modifiers = new Set(["Control", "Shift", "Alt", "Meta", "CapsLock", "AltGraph"]);

// Whether the key only stopped the play: every key but a modifier stops it, and all but the
// break are used up.
export function nightTakesKey(event) {
  if (!play) return false;
  if (Modifiers.has(event.key)) return true;
  stopNight();
  return !(event.ctrlKey && (event.key === "c" || event.key === "C"));
}

export const nightPlaying = () => play !== null;

button.addEventListener("click", () => {
  if (play) stopNight(); else if (realChartStands() || chartStands()) start();
  keys.focus({ preventScroll: true });
});
// The button only while a chart stands.
setInterval(() => { if (!play) button.disabled = !(realChartStands() || chartStands()); }, 200);
button.disabled = true;
