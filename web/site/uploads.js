// The user's object files: put into the program's folder (and kept in the browser) when the
// program takes their names, refused at once saying why when not; listed with a Remove each.
// Also what the browser keeps in all, and #forget.
import { ProgramFolder } from "./program.js";
import { forgetReports, onPrinterChange, printerKept } from "./printer.js";
import { keepFile, keptFiles, settled, sizeText, unkeepFile } from "./storage.js";
import { takeKeys } from "./keys.js";

// Files are kept in the page's memory: one file, and all of them together, at most this.
const LargestUpload = 1024 * 1024 * 1024;
const LargestUploadsInAll = 2 * 1024 * 1024 * 1024;

const objectInput = document.getElementById("object-file");
const objectStatus = document.getElementById("object-status");
const uploadsList = document.getElementById("uploads");
const keptText = document.getElementById("kept");

const uploads = new Map();  // name -> size, of the files in the program's folder
let programRunning = false;
export function programStarted() { programRunning = true; }

function showUploads() {
  uploadsList.replaceChildren();
  for (const [name, size] of uploads) {
    const item = document.createElement("span");
    item.textContent = `${name} (${sizeText(size)}) `;
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "Remove";
    remove.setAttribute("aria-label", "Remove " + name);
    remove.dataset.upload = name;
    remove.addEventListener("click", async () => {
      forgetUpload(name);
      await unkeepFile(name);
      showKept();
    });
    item.appendChild(remove);
    uploadsList.appendChild(item);
  }
}
function forgetUpload(name) {
  try { Module.FS.unlink(ProgramFolder + "/" + name); } catch (e) { /* not there */ }
  uploads.delete(name);
  showUploads();
}
function putUpload(name, bytes) {
  Module.FS.writeFile(ProgramFolder + "/" + name, bytes, { canOwn: true });
  uploads.set(name, bytes.length);
  showUploads();
}

export async function showKept() {
  const files = await keptFiles();
  const printer = printerKept();
  const count = files.length + (printer.reports > 0 ? 1 : 0);
  const bytes = files.reduce((sum, file) => sum + file.size, 0) + printer.bytes;
  keptText.textContent = count === 0 ? "Nothing kept in this browser."
    : `Kept in this browser: ${count} file${count === 1 ? "" : "s"}, ${sizeText(bytes)}.`;
}
onPrinterChange(showKept);

// The kept uploads back in the program's folder, before the program starts.
export async function putBackKept() {
  for (const file of await keptFiles()) {
    try {
      putUpload(file.name, new Uint8Array(await file.blob.arrayBuffer()));
    } catch (e) {
      await unkeepFile(file.name);  // gone from the browser's storage meanwhile
    }
  }
  await showKept();
}

// The program's reason for refusing a name, or "" when it takes it. Asked while the program
// waits for a key, so called directly: a ccall would wait for the program's wait to end.
function refusal(name) {
  const bytes = Module.lengthBytesUTF8(name);
  const text = Module._malloc(bytes + 1);
  try {
    Module.stringToUTF8(name, text, bytes + 1);
    return Module.UTF8ToString(Module._zenovar_upload_refusal(text, bytes));
  } finally {
    Module._free(text);
  }
}

objectInput.addEventListener("change", async () => {
  const files = Array.from(objectInput.files);
  const told = [];
  let refused = false;
  for (const file of files) {
    const reason = !programRunning ? "wait until the program has loaded" : refusal(file.name);
    const others = [...uploads].reduce((sum, [name, size]) => sum + (name === file.name ? 0 : size), 0);
    if (reason) {
      told.push(`${file.name} refused: ${reason}.`);
      refused = true;
    } else if (file.size > LargestUpload) {
      told.push(`${file.name} refused: it is larger than 1 GiB, more than the page can hold.`);
      refused = true;
    } else if (others + file.size > LargestUploadsInAll) {
      told.push(`${file.name} refused: the uploads would come to more than 2 GiB in all; remove one first.`);
      refused = true;
    } else {
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        putUpload(file.name, bytes);
        const kept = await keepFile(file.name, file);
        await showKept();
        told.push(`${file.name} is there (${bytes.length} bytes)` +
                  (kept ? "." : ", for this visit only: the browser would not keep it (its storage may be full)."));
      } catch (e) {
        told.push(`${file.name} refused: the browser could not read it.`);
        refused = true;
      }
    }
  }
  // The chooser itself would say "No file chosen"; what is there is listed beside it.
  objectInput.value = "";
  objectStatus.textContent = told.join(" ");
  objectStatus.className = refused ? "refused" : "";
  takeKeys();
});

document.getElementById("forget").addEventListener("click", async () => {
  if (!confirm("Forget the printer's file and every uploaded file kept in this browser?")) return;
  await settled();
  await forgetReports();
  for (const name of [...uploads.keys()]) forgetUpload(name);
  objectStatus.textContent = "Forgotten.";
  objectStatus.className = "";
  await showKept();
});
