// The bell. A browser lets a page sound only after the user's first key or touch: the audio
// context is made then, never before (a bell before it is silent).
const ToneSeconds = 0.25;

let audio = null;
let lastBell = -Infinity;

function allowSound() {
  try {
    audio = audio || new AudioContext();
    if (audio.state === "suspended") audio.resume();
  } catch (e) {
    // No sound here.
  }
}
for (const gesture of ["keydown", "pointerdown"]) {
  window.addEventListener(gesture, allowSound, { capture: true, once: true });
}

// Sounds one tone unless a bell came within the interval before this one, so a run of refused
// keys, however long, is one tone. Tells whether it sounded.
export function ring(intervalMilliseconds) {
  const now = performance.now();
  const within = now - lastBell < intervalMilliseconds;
  lastBell = now;
  if (within) return false;
  if (audio && audio.state === "running") {
    try {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = "square";
      tone.frequency.value = 800;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + ToneSeconds);
    } catch (e) {
      // A page without sound stays silent.
    }
  }
  return true;
}
