// Loading the program: the catalogue and the kept uploads put into its folder first, the
// devices that would block the page taken away, then zenovar.js started.
import { ProgramFolder, askRestart, onEnded, zenovar } from "./program.js";
import { programStarted, putBackKept } from "./uploads.js";
import { takeKeys } from "./keys.js";

const runStatus = document.getElementById("run-status");
const startAgain = document.getElementById("start-again");

const catalogue = fetch("ZENOVAR.DAT").then(response => {
  if (!response.ok) throw new Error("ZENOVAR.DAT: " + response.status);
  return response.arrayBuffer();
});

window.Module = {
  zenovar,
  print: text => console.log(text),
  printErr: text => console.warn(text),
  preRun: [() => {
    Module.FS.mkdir(ProgramFolder);
    Module.FS.chdir(ProgramFolder);
    Module.addRunDependency("catalogue");
    catalogue.then(bytes => {
      Module.FS.writeFile(ProgramFolder + "/ZENOVAR.DAT", new Uint8Array(bytes));
      Module.removeRunDependency("catalogue");
    }, error => {
      runStatus.textContent = "The catalogue could not be loaded (" + error.message + ").";
    });
    Module.addRunDependency("kept files");
    putBackKept().finally(() => Module.removeRunDependency("kept files"));
  }],
  onRuntimeInitialized() {
    // Devices that would block the page (a prompt for terminal input) or never end; a name
    // typed at the prompt finds only the program's folder and its uploads.
    for (const device of ["/dev/tty", "/dev/tty1", "/dev/random", "/dev/urandom", "/dev/stdin"]) {
      try { Module.FS.unlink(device); } catch (e) { /* not there in this build */ }
    }
    programStarted();
    runStatus.textContent = "Running.";
    takeKeys();
  },
  onAbort(what) {
    runStatus.textContent = "The page's program failed (" + what + "); reload the page.";
  },
};

onEnded(status => {
  runStatus.textContent = status === 0 ? "The program has ended." : "The program has stopped.";
  startAgain.hidden = false;
});
startAgain.addEventListener("click", () => {
  startAgain.hidden = true;
  runStatus.textContent = "Running.";
  askRestart();
  takeKeys();
});

// Opened from a file, the page has said how to serve it instead.
if (location.protocol !== "file:") {
  const program = document.createElement("script");
  program.src = "zenovar.js";
  program.async = true;
  document.body.appendChild(program);
}
