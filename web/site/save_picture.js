// "Save picture": while a chart stands on the canvas, the buttons save it as a PNG of what the
// canvas shows at the display's 4:3 (640 x 480, each row the screen row the chart tool's
// --png-aspect shows there), or as the SVG the program draws from the chart's strokes (the
// chart tool's --svg-aspect), each named after the chart's date, hour and place.
import { nightPlaying } from "./night.js";
import { chartProgram as program, chartStands, screenCovered, takenText } from "./program.js";
import { realPlacesShown } from "./real_places.js";

const FileWidth = 640;
const FileHeight = 480;

// The standing chart's picture name (no extension) and SVG; null when no chart stands.
export function standingChart() {
  if (!chartStands()) return null;
  const name = takenText(Module._zenovar_chart_picture_name(program()));
  const svg = takenText(Module._zenovar_chart_svg(program()));
  return name !== null && svg !== null ? { name, svg } : null;
}

// The canvas's 200 rows stretched to 480, row r showing row floor(r * 200 / 480), unsmoothed.
export function stretchedCanvas(screen) {
  const out = document.createElement("canvas");
  out.width = FileWidth;
  out.height = FileHeight;
  const context = out.getContext("2d");
  context.imageSmoothingEnabled = false;
  for (let r = 0; r < FileHeight; ++r) {
    const source = Math.floor(r * screen.height / FileHeight);
    context.drawImage(screen, 0, source, screen.width, 1, 0, r, FileWidth, 1);
  }
  return out;
}

function offer(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download has its own copy once it has begun.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

export function savePng(screen) {
  const chart = standingChart();
  if (!chart) return Promise.resolve(false);
  return new Promise(resolve => {
    stretchedCanvas(screen).toBlob(blob => {
      if (blob) offer(blob, chart.name + ".png");
      resolve(Boolean(blob));
    }, "image/png");
  });
}

export function saveSvg() {
  const chart = standingChart();
  if (!chart) return false;
  offer(new Blob([chart.svg], { type: "image/svg+xml" }), chart.name + ".svg");
  return true;
}

// The buttons work while a chart stands; the keys go back to the program's field after each.
export function installSavePicture(doc = document) {
  const screen = doc.getElementById("screen");
  const keys = doc.getElementById("keys");
  const png = doc.getElementById("save-png");
  const svg = doc.getElementById("save-svg");
  if (!screen || !png || !svg) return;
  const back = () => { if (keys) keys.focus({ preventScroll: true }); };
  png.addEventListener("click", () => { savePng(screen); back(); });
  svg.addEventListener("click", () => { saveSvg(); back(); });
  // Saved pictures are the program's own chart, so while another picture stands over it (the
  // night, the real places, the real sky's form) they wait, rather than save a chart unseen
  // under the name of another.
  const OverTheChart = "Save picture takes the program's own chart: a key brings it back";
  const follow = () => {
    const over = nightPlaying() || realPlacesShown() || screenCovered();
    const off = !chartStands() || over;
    png.disabled = off;
    svg.disabled = off;
    png.title = svg.title = over ? OverTheChart : "";
  };
  setInterval(follow, 200);
  follow();
}

installSavePicture();
