// The screen's size and full screen. The screen takes the largest 4:3 area the window leaves it
// in whole CSS pixels; full screen keeps the keys a phone needs and a way out beside it.
const canvas = document.getElementById("screen");
const stage = document.getElementById("stage");

const filling = () => document.body.classList.contains("filling") || !!document.fullscreenElement;

export function fit() {
  const full = filling();
  // Upright in full screen, the screen is turned on its side to take the height.
  const turned = full && window.innerHeight > window.innerWidth;
  const portrait = matchMedia("(orientation: portrait) and (max-width: 700px)").matches && !full;
  const landscape = matchMedia("(orientation: landscape) and (max-height: 500px)").matches;
  let width;
  if (turned) {
    width = Math.floor(Math.min(stage.clientHeight, stage.clientWidth * 4 / 3));
  } else if (portrait) {
    width = stage.clientWidth;
  } else {
    width = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
  }
  canvas.style.width = width + "px";
  canvas.style.height = Math.floor(width * 3 / 4) + "px";
  canvas.style.transform = turned ? "rotate(90deg)" : "";
  stage.style.height = portrait ? Math.floor(width * 3 / 4) + "px" : "";
  stage.style.width = landscape && !turned ? Math.floor(stage.clientHeight * 4 / 3) + "px" : "";
}
// The page follows what the device keyboard leaves of the window, so nothing hides under it.
function followViewport() {
  if (window.visualViewport) document.body.style.height = Math.round(visualViewport.height) + "px";
  fit();
}
new ResizeObserver(fit).observe(stage);
window.addEventListener("resize", followViewport);
if (window.visualViewport) visualViewport.addEventListener("resize", followViewport);
followViewport();

// ---- Full screen: the browser's where it has one, else the page filling the window; either
// way the body (the screen, its keys and the way out), not the canvas alone.
const fullScreen = document.getElementById("full-screen");
function leaveFull() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  document.body.classList.remove("filling");
  showFull();
}
function showFull() {
  const full = filling();
  fullScreen.textContent = full ? "Leave full screen" : "Full screen";
  fullScreen.setAttribute("aria-pressed", full ? "true" : "false");
  fit();
}
fullScreen.addEventListener("click", () => {
  if (filling()) {
    leaveFull();
  } else if (document.fullscreenEnabled && document.body.requestFullscreen) {
    document.body.requestFullscreen().catch(() => { document.body.classList.add("filling"); showFull(); });
  } else {
    document.body.classList.add("filling");
    showFull();
  }
});
window.addEventListener("keydown", event => {
  if (event.key === "Escape" && document.body.classList.contains("filling")) leaveFull();
});
document.addEventListener("fullscreenchange", () => setTimeout(showFull, 0));
