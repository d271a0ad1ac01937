// "Real places": while a chart stands on the canvas, the button #real-places shows the chart of
// both skies for the same values, the chart tool's --sky both: the program's chart with each
// body's real place of the date as a small open square and a line from its place on the
// program's chart. Any key or the button again brings the program's chart back, and the
// program goes on waiting at DONE for its key; Ctrl-C goes on to the program as the break.
// Where the date is none the real sky takes (a fraction of a day, no day of the calendar, a
// year outside 1800 to 2200) the button is off and its title says why. The chart comes from
// the page's program (app/real_places_web.cpp).
import { stopNight } from "./night.js";
import { chartProgram as program, chartStands, takenText } from "./program.js";
import { setShownNote } from "./screen_text.js";

const button = document.getElementById("real-places");
const nightButton = document.getElementById("play-night");
const keys = document.getElementById("keys");
const Offered = "The chart with each body's real place of the date beside its place on this chart";
const Shown = "Shown: the real places - the program's chart with each body's real place of the date as a small " +
              "open square, a line from its place on the program's chart. Any key or \"Real places\" brings " +
              "the program's chart back.";
let view = 0;  // the program's handle while the real places are shown

// Why the standing chart's real places cannot be shown; null when they can.
function refusal() {
  return takenText(Module._zenovar_real_places_refusal(program()));
}

function showing(on) {
  button.setAttribute("aria-pressed", on ? "true" : "false");
  setShownNote(on ? Shown : null);
}

export const realPlacesShown = () => view !== 0;

// Ends the showing; the program's chart comes back unless the run has ended meanwhile, its
// last screen then being the program's to show.
export function hideRealPlaces() {
  if (!view) return;
  Module._zenovar_real_places_close(view, chartStands() ? 1 : 0);
  view = 0;
  showing(false);
}

function show() {
  stopNight();
  view = Module._zenovar_real_places_open(program());
  if (view) showing(true);
}

// Keys held with others, which alone bring nothing back (Ctrl-C comes with the Control held).
const Modifiers = new Set(["Control", "Shift", "Alt", "Meta", "CapsLock", "AltGraph"]);

// Whether the key only brought the program's chart back: every key but a modifier does, and
// all but the break are used up.
export function realPlacesTakeKey(event) {
  if (!view) return false;
  if (Modifiers.has(event.key)) return true;
  hideRealPlaces();
  return !(event.ctrlKey && (event.key === "c" || event.key === "C"));
}

button.addEventListener("click", () => {
  if (view) hideRealPlaces(); else if (chartStands() && refusal() === null) show();
  keys.focus({ preventScroll: true });
});
// The night plays over the program's own chart.
nightButton.addEventListener("click", () => hideRealPlaces(), true);

// The button only while a chart stands whose real places can be drawn, its title saying why not.
function offer() {
  if (view) {
    if (!chartStands()) hideRealPlaces();
    return;
  }
  const stands = chartStands();
  const why = stands ? refusal() : null;
  button.disabled = !stands || why !== null;
  button.title = why !== null ? why : stands ? Offered : "Once a chart stands: " + Offered.toLowerCase();
}
setInterval(offer, 200);
button.disabled = true;
button.setAttribute("aria-pressed", "false");
