"use strict";
// The page's half of the program's devices (web/browser_session.cpp calls these), the file
// system set up before the program starts, and the page around the canvas: the keys from any
// keyboard, the on-screen keys, paste, the address that types a dialogue, the link to share,
// the screen as text, the files kept in the browser, full screen and working offline.
(() => {
  const ProgramFolder = "/zenovar";
  // Files are kept in the page's memory: one file, and all of them together, at most this.
  const LargestUpload = 1024 * 1024 * 1024;
  const LargestUploadsInAll = 2 * 1024 * 1024 * 1024;
  // Bells closer together than this are one, as in the terminal; a tone lasts ToneSeconds.
  const BellIntervalMilliseconds = 200;
  const ToneSeconds = 0.25;
  // The timing record keeps this many of the latest frames.
  const FramesKept = 64;

  const $ = id => document.getElementById(id);
  const canvas = $("screen");
  const stage = $("stage");
  const field = $("keys");
  const context = canvas.getContext("2d", { alpha: false });
  const frame = context.createImageData(640, 200);
  const printerLink = $("printer-file");
  const printerCount = $("printer-count");
  const objectInput = $("object-file");
  const objectStatus = $("object-status");
  const uploadsList = $("uploads");
  const runStatus = $("run-status");
  const startAgain = $("start-again");
  const shareLink = $("share-link");
  const copyLink = $("copy-link");
  const screenText = $("screen-text");
  const keptText = $("kept");
  const keysNotice = $("keys-notice");

  if (location.protocol === "file:") {
    runStatus.textContent = "Opened from a file, the page cannot load its program: serve its folder " +
      "(tools/web, or any static web server such as python3 -m http.server) and open its address.";
    runStatus.className = "refused";
    return;
  }

  // ---- The screen's size: the largest 4:3 area the window leaves, in whole CSS pixels.
  function fit() {
    const filling = document.body.classList.contains("filling") || document.fullscreenElement;
    const portrait = matchMedia("(orientation: portrait) and (max-width: 700px)").matches && !filling;
    const width = portrait ? stage.clientWidth
                           : Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
    canvas.style.width = width + "px";
    canvas.style.height = Math.floor(width * 3 / 4) + "px";
    if (portrait) stage.style.height = Math.floor(width * 3 / 4) + "px";
    else stage.style.height = "";
    const landscape = matchMedia("(orientation: landscape) and (max-height: 500px)").matches && !filling;
    if (landscape) stage.style.width = Math.floor(stage.clientHeight * 4 / 3) + "px";
    else stage.style.width = "";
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

  // ---- The program's side.
  let wake = null;
  function wakeProgram() {
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // Timings for the benchmark: the first frame of the page, the latest frames with the key
  // before each (a bounded record), and how many frames and tones there were.
  const times = { opened: performance.timeOrigin, first: null, frames: [], shown: 0, lastKey: null, tones: 0,
                  bells: 0 };

  let audio = null;
  let toneEnds = -Infinity;
  let lastBell = -Infinity;
  let restart = false;
  let printerUrl = null;
  let running = false;
  let firstRun = true;

  // The browser's turn in a long computation: a message to ourselves comes back after the
  // input and paints waiting before it, with none of a timer's delay.
  const turns = new MessageChannel();
  const turnsWaiting = [];
  turns.port1.onmessage = () => { const resume = turnsWaiting.shift(); if (resume) resume(); };

  const zenovar = {
    keys: [],
    times,
    showFrame(pixels) {
      frame.data.set(pixels);
      context.putImageData(frame, 0, 0);
      const shown = { at: performance.now(), afterKey: times.lastKey };
      if (times.first === null) times.first = shown.at;
      times.frames.push(shown);
      if (times.frames.length > FramesKept) times.frames.shift();
      ++times.shown;
    },
    showText(bytes, chart) { showScreenText(bytes, chart); },
    runBegins() {
      zenovar.keys.length = 0;
      if (firstRun) {
        firstRun = false;
        addressTyper.start();
      }
    },
    breakWaiting() { return zenovar.keys.some(key => key.control && (key.name === "c" || key.name === "C")); },
    // Resolves after the time, or at once when a key arrives or the user asks to start again.
    sleep(milliseconds) {
      return new Promise(resolve => {
        let timer = null;
        wake = () => { if (timer !== null) clearTimeout(timer); resolve(); };
        if (Number.isFinite(milliseconds) && milliseconds < 2147483647) {
          timer = setTimeout(() => { wake = null; resolve(); }, milliseconds);
        }
      });
    },
    yieldTurn() {
      return new Promise(resolve => { turnsWaiting.push(resolve); turns.port2.postMessage(0); });
    },
    // One tone at a time, and bells closer together than the interval are one.
    ring() {
      ++times.bells;
      const now = performance.now();
      if (now - lastBell < BellIntervalMilliseconds) return;
      // Timed by the page's clock: a context the browser has not let play yet stands still.
      if (now < toneEnds) return;
      lastBell = now;
      toneEnds = now + ToneSeconds * 1000;
      ++times.tones;
      try {
        audio = audio || new AudioContext();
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
    },
    // The printer's file as it is now, with the number of reports this page's runs added.
    printed(reports) {
      const bytes = readProgramFile("ZENOVAR.PRN") || new Uint8Array(0);
      if (printerUrl) URL.revokeObjectURL(printerUrl);
      printerUrl = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      printerLink.href = printerUrl;
      lastReports = reports;
      const all = keptReports + reports;
      printerCount.textContent = all === 0 ? "no reports" : all === 1 ? "1 report" : all + " reports";
      if (bytes.length > 0) keep("ZENOVAR.PRN", new Blob([bytes]), { reports: all });
    },
    ended(status) {
      runStatus.textContent = status === 0 ? "The program has ended." : "The program has stopped.";
      startAgain.hidden = false;
    },
    restartAsked() {
      const asked = restart;
      restart = false;
      return asked;
    },
  };

  function readProgramFile(name) {
    try {
      return Module.FS.readFile(ProgramFolder + "/" + name);
    } catch (e) {
      return null;  // not there (yet)
    }
  }

  // ---- Keys.
  // A browser lets a page sound only after the user's first key or touch.
  function allowSound() {
    try {
      audio = audio || new AudioContext();
      if (audio.state === "suspended") audio.resume();
    } catch (e) {
      // No sound here.
    }
  }
  window.addEventListener("keydown", allowSound, { capture: true, once: true });
  window.addEventListener("pointerdown", allowSound, { capture: true, once: true });

  function push(name, control = false) {
    times.lastKey = performance.now();
    zenovar.keys.push({ name, control });
    wakeProgram();
  }

  // Text from a paste, a device keyboard or an input method, as the keys a desktop sends:
  // printable characters as themselves, each line end (CR, LF or CRLF) as Enter, the rest
  // dropped.
  function typeText(text) {
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (c === "\r") {
        push("Enter");
        if (text[i + 1] === "\n") ++i;
      } else if (c === "\n") {
        push("Enter");
      } else if (c >= " " && c <= "~") {
        push(c);
      }
    }
  }

  const keysHere = () => document.activeElement === field;
  function takeKeys() {
    if (!keysHere()) field.focus({ preventScroll: true });
  }
  function showWhereKeysGo() {
    const away = !keysHere();
    document.body.classList.toggle("keys-away", away);
    keysNotice.hidden = !away;
  }
  document.addEventListener("focusin", showWhereKeysGo);
  document.addEventListener("focusout", () => setTimeout(showWhereKeysGo, 0));

  // A control of the page that the keyboard may be using on purpose (after Tab).
  const isControl = element => element !== field && element instanceof Element &&
    element.matches("a[href], button, input, select, textarea, summary, [tabindex]");
  // Keys a focused control acts on itself.
  const ControlKeys = new Set(["Enter", " ", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End",
                               "PageUp", "PageDown"]);

  window.addEventListener("keydown", event => {
    const onControl = isControl(event.target);
    if (event.key === "Escape" && onControl) {
      event.preventDefault();
      takeKeys();
      return;
    }
    // The browser's own shortcuts (Alt and Meta with anything), and Tab, which moves on to the
    // page's controls.
    if (event.altKey || event.metaKey || event.key === "Tab") return;
    if (onControl && ControlKeys.has(event.key)) return;
    // A device keyboard or an input method: its text comes as input to the field.
    if (event.isComposing || event.key === "Unidentified" || event.key === "Process" || event.keyCode === 229) return;
    const breakKey = event.ctrlKey && (event.key === "c" || event.key === "C");
    // Control with another key stays the browser's (Ctrl-R, Ctrl-V's paste, and the like).
    if (event.ctrlKey && !breakKey) return;
    const typed = event.key.length === 1 || event.key === "Enter" || event.key === "Backspace";
    if (breakKey || typed) {
      event.preventDefault();
      if (onControl || !keysHere()) takeKeys();
    }
    push(event.key, event.ctrlKey);
  }, true);

  // What a device keyboard or an input method puts into the field, typed as it arrives; while
  // a word is still being composed, what it changes is erased and typed again.
  let composing = false;
  let sent = "";
  field.addEventListener("compositionstart", () => { composing = true; });
  field.addEventListener("compositionend", () => {
    composing = false;
    takeFieldText();
  });
  function takeFieldText() {
    const value = field.value;
    let same = 0;
    while (same < sent.length && same < value.length && sent[same] === value[same]) ++same;
    for (let i = same; i < sent.length; ++i) push("Backspace");
    typeText(value.slice(same));
    sent = value;
    if (!composing) {
      field.value = "";
      sent = "";
    }
  }
  field.addEventListener("input", takeFieldText);
  // A Backspace from a device keyboard on the empty field comes as an input event that changes
  // nothing; it is still the key.
  field.addEventListener("beforeinput", event => {
    if (event.inputType === "deleteContentBackward" && field.value === "" && !composing) {
      event.preventDefault();
      push("Backspace");
    }
  });

  document.addEventListener("paste", event => {
    const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    if (isControl(event.target) && event.target.matches("input:not([type=file]), textarea")) return;
    event.preventDefault();
    typeText(text);
    takeKeys();
  });

  // A click or tap anywhere but a control being used from the keyboard gives the keys back
  // to the program; a touch that did not have the device keyboard open leaves it closed,
  // except on the screen, whose tap opens it.
  let hadKeys = false;
  document.addEventListener("pointerdown", event => { hadKeys = keysHere() || event.target === field; }, true);
  document.addEventListener("click", event => {
    if (event.detail === 0) return;  // a control worked from the keyboard keeps the focus
    if (event.target === objectInput) return;  // its chooser's change or cancel brings the keys back
    if (event.pointerType === "touch" && !hadKeys) return;
    setTimeout(takeKeys, 0);
  });
  objectInput.addEventListener("cancel", () => takeKeys());
  stage.addEventListener("pointerdown", () => takeKeys());

  // The on-screen keys act on the press itself, and leave the focus (and a device keyboard)
  // where it was.
  function softKey(button) {
    const key = button.dataset.key;
    if (key === "Break") push("c", true);
    else push(key);
  }
  for (const button of document.querySelectorAll("[data-key]")) {
    button.addEventListener("pointerdown", event => {
      event.preventDefault();
      softKey(button);
      if (hadKeys) takeKeys();
    });
    button.addEventListener("mousedown", event => event.preventDefault());
    button.addEventListener("click", event => { if (event.detail === 0) softKey(button); });
  }

  startAgain.addEventListener("click", () => {
    startAgain.hidden = true;
    runStatus.textContent = "Running.";
    restart = true;
    wakeProgram();
    takeKeys();
  });

  // ---- Full screen: the browser's where it has one, else the page filling the window.
  const fullScreen = $("full-screen");
  function leaveFilling() {
    document.body.classList.remove("filling");
    fit();
  }
  fullScreen.addEventListener("click", () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.fullscreenEnabled && stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => { document.body.classList.add("filling"); fit(); });
    } else {
      document.body.classList.add("filling");
      fit();
    }
  });
  $("leave-full-screen").addEventListener("click", leaveFilling);
  window.addEventListener("keydown", event => {
    if (event.key === "Escape" && document.body.classList.contains("filling")) leaveFilling();
  });
  document.addEventListener("fullscreenchange", () => setTimeout(fit, 0));

  // ---- The screen as text: the PC's characters in Unicode, a line to each row.
  const PcHigh = "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
  const PcLow = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  const pcCharacter = byte => byte >= 128 ? PcHigh[byte - 128] : byte < 32 ? PcLow[byte] : byte === 127 ? "⌂"
                                                                                         : String.fromCharCode(byte);
  let screenLines = [];
  let chartWords = null;
  function showScreenText(bytes, chart) {
    let text = "";
    for (const byte of bytes) text += byte === 10 ? "\n" : pcCharacter(byte);
    const lines = text.split("\n");
    lines.pop();
    if (chart) {
      chartWords = lines;
      return;  // shown with the bodies, which the program hands over with the chart's settings
    }
    chartWords = null;
    setScreenLines(lines);
    addressTyper.screen(lines);
  }
  // Only the lines that changed are replaced, so a reader hears what is new.
  function setScreenLines(lines) {
    while (screenText.children.length < lines.length) screenText.appendChild(document.createElement("div"));
    while (screenText.children.length > lines.length) screenText.lastChild.remove();
    lines.forEach((line, i) => {
      if (screenLines[i] !== line) screenText.children[i].textContent = line;
    });
    screenLines = lines;
  }
  zenovar.chartShown = (settings, bodies) => {
    setScreenLines([...(chartWords || []), ...bodies]);
    setShareLink(settings);
  };
  $("copy-text").addEventListener("click", () => copy(screenLines.join("\n") + "\n", $("copy-text"), "Copy text"));

  function copy(text, button, label) {
    const done = () => { button.textContent = "Copied"; setTimeout(() => { button.textContent = label; }, 1500); };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, () => { button.textContent = "Could not copy"; });
    }
  }

  // ---- The address that types a dialogue, and the link that gives one.
  // Each prompt of the parameter entry with the address parameter that answers it.
  const Prompts = [
    ["Press any key to begin . . .", null],
    ["Year (1975-2000): ?", "year"],
    ["Month (1-12): ?", "month"],
    ["Day (1-31): ?", "day"],
    ["Hour (0-24): ?", "hour"],
    ["West Longitude (0-360): ?", "west"],
    ["Latitude (+90--90): ?", "lat"],
    ["HORIZON (N-E-S-W):?", "facing"],
    ["   Enter Option: ?", "plot"],
    ["       enter file name:?", "file"],
  ];
  const ParameterNames = ["year", "month", "day", "hour", "west", "lat", "facing", "plot", "file"];
  const addressTyper = (() => {
    const asked = new URLSearchParams(location.search);
    const answers = new Map(ParameterNames.filter(n => asked.has(n)).map(n => [n, asked.get(n)]));
    let active = false;
    const typed = new Set();
    return {
      start() { active = answers.size > 0; },
      // Types the answer to the prompt the screen waits at, once each; a prompt without one,
      // or asked again after a refused value, is the person's to answer.
      screen(lines) {
        if (!active) return;
        let last = lines.length - 1;
        while (last >= 0 && lines[last] === "") --last;
        if (last < 0) return;
        const prompt = Prompts.find(([text]) => lines[last] === text);
        if (!prompt) return;
        const [, name] = prompt;
        if (name === null) {
          if (typed.has("begin")) { active = false; return; }
          typed.add("begin");
          push("Enter");
          return;
        }
        if (!answers.has(name) || typed.has(name)) { active = false; return; }
        typed.add(name);
        typeText(answers.get(name) + "\r");
      },
    };
  })();

  // The address of a chart: the answers it was drawn with.
  function setShareLink(settings) {
    const address = new URL(location.href);
    address.search = "";
    address.hash = "";
    for (const name of ParameterNames) if (settings[name] !== undefined) address.searchParams.set(name, settings[name]);
    shareLink.href = address.href;
    shareLink.textContent = "Link to this chart";
    shareLink.hidden = false;
    copyLink.hidden = false;
  }
  copyLink.addEventListener("click", () => copy(shareLink.href, copyLink, "Copy link"));

  // ---- Files kept in the browser (IndexedDB): the printer's file and the uploads.
  // Reports kept from earlier visits, less those of this visit forgotten since.
  let keptReports = 0;
  let lastReports = 0;
  const store = new Promise(resolve => {
    try {
      const opening = indexedDB.open("zenovar", 1);
      opening.onupgradeneeded = () => opening.result.createObjectStore("files", { keyPath: "name" });
      opening.onsuccess = () => resolve(opening.result);
      opening.onerror = () => resolve(null);
    } catch (e) {
      resolve(null);  // no storage here (a private window may refuse it)
    }
  });
  function transaction(mode, work) {
    return store.then(db => new Promise(resolve => {
      if (!db) return resolve(null);
      try {
        const doing = db.transaction("files", mode);
        const request = work(doing.objectStore("files"));
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
        // Over the site's storage quota, say.
        doing.onabort = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
    }));
  }
  const keepings = new Map();  // the latest write of each name, so a later one never loses to it
  function keep(name, blob, more = {}) {
    const write = (keepings.get(name) || Promise.resolve())
      .then(() => transaction("readwrite", files => files.put({ name, blob, size: blob.size, ...more })))
      .then(async kept => { await showKept(); return kept !== null; });
    keepings.set(name, write);
    return write;
  }
  function unkeep(name) {
    return transaction("readwrite", files => files.delete(name)).then(showKept);
  }
  const allKept = () => transaction("readonly", files => files.getAll()).then(all => all || []);
  function showKept() {
    return allKept().then(all => {
      const bytes = all.reduce((sum, file) => sum + file.size, 0);
      keptText.textContent = all.length === 0 ? "Nothing kept in this browser."
        : `Kept in this browser: ${all.length} file${all.length === 1 ? "" : "s"}, ${sizeText(bytes)}.`;
    });
  }
  function sizeText(bytes) {
    if (bytes < 1024) return bytes + " bytes";
    if (bytes < 1024 * 1024) return (bytes / 1024).toFixed(1) + " kB";
    return (bytes / 1024 / 1024).toFixed(1) + " MB";
  }

  $("forget").addEventListener("click", async () => {
    if (!confirm("Forget the printer's file and every uploaded file kept in this browser?")) return;
    await Promise.all([...keepings.values()]);
    const all = await allKept();
    for (const file of all) {
      await unkeep(file.name);
      if (file.name !== "ZENOVAR.PRN") forgetUpload(file.name);
    }
    for (const name of [...uploads.keys()]) forgetUpload(name);
    try { Module.FS.unlink(ProgramFolder + "/ZENOVAR.PRN"); } catch (e) { /* no report yet */ }
    keptReports = -lastReports;
    if (running) zenovar.printed(lastReports);
    objectStatus.textContent = "Forgotten.";
    objectStatus.className = "";
    await showKept();
  });

  // ---- Uploads.
  const uploads = new Map();  // name -> size, of the files in the program's folder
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
      remove.addEventListener("click", () => {
        forgetUpload(name);
        unkeep(name);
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
      const reason = !running ? "wait until the program has loaded" : refusal(file.name);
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
          const kept = await keep(file.name, file);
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

  // ---- Loading the program, with the kept files put back first.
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
      allKept().then(async all => {
        for (const file of all) {
          try {
            const bytes = new Uint8Array(await file.blob.arrayBuffer());
            if (file.name === "ZENOVAR.PRN") {
              Module.FS.writeFile(ProgramFolder + "/ZENOVAR.PRN", bytes);
              keptReports = file.reports || 0;
            } else {
              putUpload(file.name, bytes);
            }
          } catch (e) {
            unkeep(file.name);  // gone from the browser's storage meanwhile
          }
        }
        showKept();
        Module.removeRunDependency("kept files");
      });
    }],
    onRuntimeInitialized() {
      // Devices that would block the page (a prompt for terminal input) or never end; a name
      // typed at the prompt finds only the program's folder and its uploads.
      for (const device of ["/dev/tty", "/dev/tty1", "/dev/random", "/dev/urandom", "/dev/stdin"]) {
        try { Module.FS.unlink(device); } catch (e) { /* not there in this build */ }
      }
      running = true;
      runStatus.textContent = "Running.";
      zenovar.printed(0);
      takeKeys();
    },
    onAbort(what) {
      runStatus.textContent = "The page's program failed (" + what + "); reload the page.";
    },
  };
  printerCount.textContent = "no reports";
  takeKeys();
  showWhereKeysGo();

  // The program itself, once the page is ready for it (from a file it could not load).
  const program = document.createElement("script");
  program.src = "zenovar.js";
  program.async = true;
  document.body.appendChild(program);

  // ---- Offline: the site's files kept by a service worker, a new build taken when online.
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js").catch(() => { /* works online all the same */ });
  }
})();
