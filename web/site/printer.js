// The printer's file, ZENOVAR.PRN: each report the program prints is appended to the reports
// the browser keeps, and the link offers them all, from every tab. The count is what the
// browser holds; a report it would not keep is said.
import { ProgramFolder, zenovar } from "./program.js";
import { appendReport, channel, forgetAll, reportsAfter } from "./storage.js";

const link = document.getElementById("printer-file");
const countText = document.getElementById("printer-count");
const refusedText = document.getElementById("printer-refused");
const PrinterPath = ProgramFolder + "/ZENOVAR.PRN";

const kept = [];    // the reports the browser holds, in the order printed: { key, blob, size, reports }
const unkept = [];  // this visit's reports it would not keep (blobs)
let lastKey = -Infinity;
let keptReports = 0;  // the sums over `kept`, kept as they grow
let keptBytes = 0;
let printedUpTo = 0;  // how much of the program's file has been taken
let linkUrl = null;
let refresh = null;
const changed = [];

export const printerKept = () => ({ reports: keptReports, bytes: keptBytes });
export const onPrinterChange = then => changed.push(then);

// The bytes the program added to its file since the last report.
function newBytes() {
  let size;
  try {
    size = Module.FS.stat(PrinterPath).size;
  } catch (e) {
    return new Uint8Array(0);
  }
  if (size < printedUpTo) printedUpTo = 0;  // made anew since
  const bytes = new Uint8Array(size - printedUpTo);
  const stream = Module.FS.open(PrinterPath, "r");
  try {
    Module.FS.read(stream, bytes, 0, bytes.length, printedUpTo);
  } finally {
    Module.FS.close(stream);
  }
  printedUpTo = size;
  return bytes;
}

// The count, the note and the link at most once a moment, however many reports came: a run
// of reports costs each its own bytes only.
function show() {
  if (refresh !== null) return;
  refresh = setTimeout(() => {
    refresh = null;
    const { reports } = printerKept();
    countText.textContent = reports === 0 ? "no reports" : reports === 1 ? "1 report" : reports + " reports";
    refusedText.textContent = unkept.length === 0 ? ""
      : `(${unkept.length === 1 ? "1 report" : unkept.length + " reports"} of this visit not kept: the browser refused to store ${unkept.length === 1 ? "it" : "them"})`;
    refusedText.hidden = unkept.length === 0;
    if (linkUrl) URL.revokeObjectURL(linkUrl);
    linkUrl = URL.createObjectURL(new Blob([...kept.map(r => r.blob), ...unkept], { type: "application/octet-stream" }));
    link.href = linkUrl;
    for (const then of changed) then();
  }, 30);
}

// Takes in order what the browser holds past what this tab has seen (its own reports and
// other tabs'); one catching up at a time.
let catching = Promise.resolve();
export function catchUp() {
  catching = catching.then(async () => {
    for (const report of await reportsAfter(lastKey)) {
      kept.push(report);
      keptReports += report.reports;
      keptBytes += report.size;
      lastKey = report.key;
    }
    show();
  });
  return catching;
}

zenovar.printed = async () => {
  const blob = new Blob([newBytes()]);
  const key = await appendReport(blob);
  if (key === null) {
    unkept.push(blob);
    show();
    return;
  }
  await catchUp();
  if (channel) channel.postMessage("printed");
};

// Forgets the kept reports here and in every tab.
export async function forgetReports() {
  await catching;
  const done = await forgetAll();
  forgotten();
  if (channel) channel.postMessage("forgot");
  return done;
}
function forgotten() {
  kept.length = 0;
  keptReports = 0;
  keptBytes = 0;
  unkept.length = 0;
  lastKey = -Infinity;
  try { Module.FS.unlink(PrinterPath); } catch (e) { /* no report yet */ }
  printedUpTo = 0;
  show();
}

if (channel) {
  channel.addEventListener("message", event => {
    if (event.data === "printed") catchUp();
    if (event.data === "forgot") catching = catching.then(forgotten);
  });
}
catchUp();
