// The night in motion: while a chart stands on the canvas, the button #play-night plays the
// night from that chart's instant, 48 frames every 15 minutes at 10 a second, each frame the
// chart of its instant with its time line; any key or the button stops it and brings the
// chart back as it was, and the program goes on waiting at DONE for its key. Ctrl-C stops the
// play and goes on to the program as the break. The frames come from the page's program.
"use strict";
(() => {
  const button = document.getElementById("play-night");
  // The page's keyboard field: it has the keys when the play ends.
  const keys = document.getElementById("keys");
  const FrameMilliseconds = 100;
  let play = null;  // { handle, frame, count, timer }

  const program = () => (window.Module && window.Module.zenovarNight) || 0;
  const chartStands = () => program() !== 0 && Module._zenovar_night_chart_stands(program()) === 1;

  function stop() {
    if (!play) return;
    clearInterval(play.timer);
    Module._zenovar_night_close(play.handle);
    play = null;
    button.textContent = "Play the night";
  }

  function start() {
    const handle = Module._zenovar_night_open(program());
    if (handle === 0) return;
    play = { handle, frame: 0, count: Module._zenovar_night_frames(handle), timer: null };
    button.textContent = "Stop the night";
    if (Module._zenovar_night_show(handle, 0) !== 1) return stop();
    play.timer = setInterval(() => {
      if (!chartStands()) return stop();  // the run ended meanwhile
      play.frame = (play.frame + 1) % play.count;
      if (Module._zenovar_night_show(play.handle, play.frame) !== 1) stop();
    }, FrameMilliseconds);
  }

  button.addEventListener("click", () => {
    if (play) stop(); else if (chartStands()) start();
    keys.focus({ preventScroll: true });
  });
  // Ahead of the page's own listener (this script comes first): the key that stops the play is
  // not the program's.
  window.addEventListener("keydown", event => {
    if (!play) return;
    const breakKey = event.ctrlKey && (event.key === "c" || event.key === "C");
    stop();
    if (breakKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }, true);
  // The button only while a chart stands.
  setInterval(() => { if (!play) button.disabled = !chartStands(); }, 200);
  button.disabled = true;
})();
