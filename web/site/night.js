// The night in motion: while a chart stands on the canvas, the button #play-night plays the
// night from that chart's instant, 48 frames every 15 minutes at 10 a second, over and over
// until a key or the button stops it; each frame is the chart of its instant with its time
// line. Stopping brings the chart back as it was, and the program goes on waiting at DONE for
// its key. Ctrl-C stops the play and goes on to the program as the break. The frames come
// from the page's program (app/night_web.cpp).
const button = document.getElementById("play-night");
const keys = document.getElementById("keys");
const FrameMilliseconds = 100;
let play = null;  // { handle, frame, count, timer }

const program = () => (window.Module && window.Module.zenovarNight) || 0;
const chartStands = () => program() !== 0 && Module._zenovar_night_chart_stands(program()) === 1;

// Ends the play; the program's chart comes back unless the run has ended meanwhile, its last
// screen then being the program's to show.
export function stopNight() {
  if (!play) return;
  clearInterval(play.timer);
  Module._zenovar_night_close(play.handle, chartStands() ? 1 : 0);
  play = null;
  button.textContent = "Play the night";
}

function start() {
  const handle = Module._zenovar_night_open(program());
  if (handle === 0) return;
  play = { handle, frame: 0, count: Module._zenovar_night_frames(handle), timer: null };
  button.textContent = "Stop the night";
  if (Module._zenovar_night_show(handle, 0) !== 1) return stopNight();
  play.timer = setInterval(() => {
    if (!chartStands()) return stopNight();
    play.frame = (play.frame + 1) % play.count;
    if (Module._zenovar_night_show(play.handle, play.frame) !== 1) stopNight();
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
  if (play) stopNight(); else if (chartStands()) start();
  keys.focus({ preventScroll: true });
});
// The button only while a chart stands.
setInterval(() => { if (!play) button.disabled = !chartStands(); }, 200);
button.disabled = true;
