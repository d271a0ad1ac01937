// What the browser keeps for the page (IndexedDB): the uploaded files by name, and the
// printer's reports, each its own record appended in the order printed, so that tabs printing
// at the same time never write over each other. A BroadcastChannel tells the other tabs.
const Database = "zenovar";
const Version = 2;

export const channel = "BroadcastChannel" in window ? new BroadcastChannel("zenovar-kept") : null;

const store = new Promise(resolve => {
  try {
    const opening = indexedDB.open(Database, Version);
    opening.onupgradeneeded = event => {
      const db = opening.result;
      if (event.oldVersion < 1) db.createObjectStore("files", { keyPath: "name" });
      const reports = db.createObjectStore("reports", { autoIncrement: true });
      // The printer's file as one record, as the page kept it before its reports had their own.
      if (event.oldVersion === 1) {
        const files = opening.transaction.objectStore("files");
        files.get("ZENOVAR.PRN").onsuccess = got => {
          const old = got.target.result;
          if (!old) return;
          reports.add({ blob: old.blob, size: old.size, reports: old.reports || 1 });
          files.delete("ZENOVAR.PRN");
        };
      }
    };
    opening.onsuccess = () => {
      // A newer build's page, opening a newer version, is not kept waiting by this one.
      opening.result.onversionchange = () => opening.result.close();
      resolve(opening.result);
    };
    opening.onerror = () => resolve(null);
    opening.onblocked = () => resolve(null);
  } catch (e) {
    resolve(null);  // no storage here (a private window may refuse it)
  }
});

// The request's result once its transaction has committed; null when it failed (over the
// site's storage quota, say) or there is no storage.
function transaction(names, mode, work) {
  return store.then(db => new Promise(resolve => {
    if (!db) return resolve(null);
    try {
      const doing = db.transaction(names, mode);
      const request = work(doing);
      doing.oncomplete = () => resolve(request.result);
      doing.onerror = () => resolve(null);
      doing.onabort = () => resolve(null);
    } catch (e) {
      resolve(null);
    }
  }));
}

const writes = new Map();  // the latest write of each name, so a later one never loses to it
export function keepFile(name, blob) {
  const write = (writes.get(name) || Promise.resolve())
    .then(() => transaction("files", "readwrite", t => t.objectStore("files").put({ name, blob, size: blob.size })))
    .then(kept => kept !== null);
  writes.set(name, write);
  return write;
}
export const unkeepFile = name => transaction("files", "readwrite", t => t.objectStore("files").delete(name));
export const keptFiles = () => transaction("files", "readonly", t => t.objectStore("files").getAll()).then(all => all || []);
export const settled = () => Promise.all([...writes.values()]);

// Appends one report; resolves with its key, or null when the browser did not keep it.
export const appendReport = blob =>
  transaction("reports", "readwrite", t => t.objectStore("reports").add({ blob, size: blob.size, reports: 1 }));

// The reports kept after the key `after` (all of them for -Infinity), in the order printed:
// [{ key, blob, size, reports }].
export function reportsAfter(after) {
  return transaction("reports", "readonly", t => {
    const found = [];
    const range = after === -Infinity ? null : IDBKeyRange.lowerBound(after, true);
    const walking = t.objectStore("reports").openCursor(range);
    walking.onsuccess = () => {
      const cursor = walking.result;
      if (!cursor) return;
      found.push({ key: cursor.key, ...cursor.value });
      cursor.continue();
    };
    return { get result() { return found; } };
  }).then(found => found || []);
}

// Forgets every report and file; tells whether the browser did.
export const forgetAll = () => transaction(["files", "reports"], "readwrite", t => {
  t.objectStore("reports").clear();
  return t.objectStore("files").clear();
}).then(done => done !== null);

export function sizeText(bytes) {
  if (bytes < 1024) return bytes + " bytes";
  if (bytes < 1024 * 1024) return (bytes / 1024).toFixed(1) + " kB";
  return (bytes / 1024 / 1024).toFixed(1) + " MB";
}
