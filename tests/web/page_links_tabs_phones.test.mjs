// The page against hostile use: links whose values would type more than their own answer, the
// printer's reports from two tabs and a browser that will not keep one, a site changed in place
// under a tab, what stands under an ended chart, the night played over and over and broken
// into, and phones: full screen upright, controls for a thumb, nothing below the fold, no
// layout shift, sound only after a gesture, one tone for a batch of refused keys, and axe-core.
// Usage: node --test page_links_tabs_phones.test.mjs   with ZENOVAR_CHART set to the native
// zenovar-chart.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readdirSync, readFileSync, statSync, utimesSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  ExampleArguments, SourceTree, endPageTests, expectScreenRow, nativeChartBits as nativeChartBitsOf, pasteText,
  readBitmap, readFont, readScreen, serveSite, startPageTests, textOf, typeLine, waitFor,
} from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const work = mkdtempSync(join(tmpdir(), "zenovar-hostile-"));
const TitleRow23 = "Press any key to begin . . .";
const ExampleQuery = "?year=1985&month=3&day=1&hour=22&west=80&lat=40&facing=S";
const Phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const PhoneOnItsSide = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

let server;
let browser;
let glyphs;

const nativeChartBits = args => nativeChartBitsOf(nativeChart, work, args);

async function freshPage(viewport = { width: 1000, height: 800 }, url = server.url, context = null) {
  const own = context || await browser.createBrowserContext();
  const page = await own.newPage();
  page.errors = [];
  page.messages = [];
  page.on("pageerror", error => page.errors.push(error.message));
  page.on("console", message => page.messages.push(message.text()));
  page.on("dialog", dialog => dialog.accept());
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

const screenOf = page => readScreen(page, glyphs);
const screenText = page => page.$eval("#screen-text", e => [...e.children].map(line => line.textContent));

const expectRow = (page, number, text, milliseconds) => expectScreenRow(page, glyphs, number, text, milliseconds);

async function pressBreak(page) {
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
}

// The example's chart drawn from its link, with the plot option given.
async function exampleChart(page, plot = "1") {
  const expected = nativeChartBits([...ExampleArguments, "--option", plot]);
  const seen = await waitFor(() => readBitmap(page), bits => bits === expected);
  assert.ok(seen === expected, "the example's chart is not on the canvas");
}

// From the chart to the menu and one report printed: the count to be shown after it.
async function printReport(page, count) {
  await typeLine(page, "9");
  await waitFor(() => textOf(page, "#printer-count"), t => t === count);
  assert.equal(await textOf(page, "#printer-count"), count);
}

before(async () => {
  ({ server, browser } = await startPageTests(nativeChart, work));
  glyphs = readFont();
});

after(async () => {
  await endPageTests(work, { server, browser });
});

test("a link's value answers its own prompt only: a line end, 256 characters or an untypeable name is refused",
     async () => {
  // Each link would, typed as keys, answer the prompts after its own (the first prints three
  // reports and leaves the program), or type a name the prompt cannot take.
  const works = "1985%0D3%0D1%0D2%0D105%0D40%0DS%0D2%0D%20%0D9%0D9%0D9%0D12%0D";
  const cases = [
    [`?year=${works}`, "year= holds a line end"],
    [`?year=1985&month=${"9%0D".repeat(4000)}`, "month= holds a line end"],
    [`?year=${"1".repeat(256)}`, "year= is longer than the 255 characters a prompt takes"],
    [`${ExampleQuery}&plot=3&file=%C3%BCn%C3%AF%E2%98%85.txt`, "file= holds a character the keyboard cannot type"],
  ];
  for (const [query, reason] of cases) {
    const page = await freshPage(undefined, server.url + query);
    const notice = await waitFor(() => page.$eval("#address-notice", n => (n.hidden ? "" : n.textContent)),
                                 t => t.includes(reason));
    assert.ok(notice.includes(reason), `${query.slice(0, 60)}: the notice says "${notice}"`);
    // Nothing typed: the title still waits for its key, and no report was printed.
    await new Promise(resolve => setTimeout(resolve, 500));
    await expectRow(page, 23, TitleRow23, 1000);  // it blinks
    assert.equal(await textOf(page, "#printer-count"), "no reports");
    await page.keyboard.press("x");
    await expectRow(page, 5, "Year (1975-2000): ?");
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  }
});

test("two tabs printing at once keep every report, and each tab's count follows the other's", async () => {
  const context = await browser.createBrowserContext();
  const one = await freshPage(undefined, server.url + ExampleQuery + "&plot=1", context);
  const two = await freshPage(undefined, server.url + ExampleQuery + "&plot=1", context);
  for (const page of [one, two]) {
    await exampleChart(page);
    await page.bringToFront();
    await page.keyboard.press("x");
    await expectRow(page, 22, "Enter Option: ?");
  }
  await one.bringToFront();
  await printReport(one, "1 report");
  await two.bringToFront();
  await printReport(two, "2 reports");
  await one.bringToFront();
  await printReport(one, "3 reports");
  // The other tab's count, without a reload.
  assert.equal(await waitFor(() => textOf(two, "#printer-count"), t => t === "3 reports"), "3 reports");
  // Each report kept on its own: a report does not save the whole file again.
  const records = await one.evaluate(() => new Promise(resolve => {
    indexedDB.open("zenovar").onsuccess = event => {
      const all = event.target.result.transaction("reports").objectStore("reports").getAll();
      all.onsuccess = () => resolve(all.result.map(r => r.size));
    };
  }));
  assert.equal(records.length, 3, JSON.stringify(records));
  assert.ok(records.every(size => size === records[0]), `reports of one chart kept as ${records}`);
  const third = await freshPage(undefined, server.url, context);
  await expectRow(third, 23, TitleRow23);
  assert.equal(await waitFor(() => textOf(third, "#printer-count"), t => t === "3 reports"), "3 reports");
  const bytes = await third.evaluate(async () => (await (await fetch(document.getElementById("printer-file").href))
    .arrayBuffer()).byteLength);
  assert.equal(bytes, records[0] * 3, "the printer's file is not the three reports");
  await context.close();
});

test("a report the browser will not keep is said, and the count is what it holds", async () => {
  const context = await browser.createBrowserContext();
  const page = await freshPage(undefined, server.url + ExampleQuery + "&plot=1", context);
  await exampleChart(page);
  await page.keyboard.press("x");
  await expectRow(page, 22, "Enter Option: ?");
  await printReport(page, "1 report");
  // The site's storage full from here on.
  await page.evaluate(() => {
    IDBObjectStore.prototype.add = function () { throw new DOMException("full", "QuotaExceededError"); };
  });
  await typeLine(page, "9");
  const refused = await waitFor(() => page.$eval("#printer-refused", n => (n.hidden ? "" : n.textContent)),
                                t => t.includes("not kept"));
  assert.match(refused, /1 report of this visit not kept/);
  assert.equal(await textOf(page, "#printer-count"), "1 report", "the count is not what the browser holds");
  await page.goto(server.url);
  await expectRow(page, 23, TitleRow23);
  assert.equal(await waitFor(() => textOf(page, "#printer-count"), t => t === "1 report"), "1 report");
  await context.close();
});

test("the printer's file kept by an earlier build of the page is kept with its count", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url + "icon.svg");
  // The store as the page kept it before each report had its own record: the whole file.
  await page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("zenovar", 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore("files", { keyPath: "name" });
    opening.onsuccess = () => {
      const doing = opening.result.transaction("files", "readwrite");
      doing.objectStore("files").put({ name: "ZENOVAR.PRN", blob: new Blob(["EARLIER\r\n"]), size: 9, reports: 3 });
      doing.oncomplete = () => { opening.result.close(); resolve(); };
      doing.onerror = reject;
    };
  }));
  await page.goto(server.url);
  await expectRow(page, 23, TitleRow23);
  assert.equal(await waitFor(() => textOf(page, "#printer-count"), t => t === "3 reports"), "3 reports");
  const text = await page.evaluate(async () => (await fetch(document.getElementById("printer-file").href)).text());
  assert.equal(text, "EARLIER\r\n");
  assert.match(await textOf(page, "#kept"), /1 file, 9 bytes/);
  await context.close();
});

test("one reload takes every file changed in place, within the same second and at the same size", async () => {
  const site = join(work, "site");
  cpSync(join(SourceTree, "build-web", "site"), site, { recursive: true });
  // Every file of the site is one the service worker keeps for offline use.
  const worker = readFileSync(join(site, "service-worker.js"), "utf8");
  for (const name of readdirSync(site)) {
    if (name !== "service-worker.js") assert.ok(worker.includes(`"${name}"`), `the worker does not keep ${name}`);
  }
  const own = await serveSite(site);
  const context = await browser.createBrowserContext();
  const page = await freshPage(undefined, own.url, context);
  await expectRow(page, 23, TitleRow23);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(() => page.evaluate(() => !!navigator.serviceWorker.controller), c => c);
  await page.reload();
  await expectRow(page, 23, TitleRow23);
  // Two scripts of the page, each changed under its name to mark itself, the same length as
  // before and dated within the same second as before.
  for (const name of ["main.js", "night.js"]) {
    const path = join(site, name);
    const before = statSync(path);
    const text = readFileSync(path, "utf8");
    const firstLine = text.indexOf("\n");
    assert.ok(text.startsWith("// ") && firstLine > 40, name);
    const mark = `window.build_${name.replace(".", "_")} = 2; //`;
    writeFileSync(path, (mark + text.slice(0, firstLine)).slice(0, firstLine) + text.slice(firstLine));
    assert.equal(statSync(path).size, before.size, name);
    const second = Math.floor(before.mtimeMs / 1000);
    const within = second + (before.mtimeMs % 1000 < 500 ? 0.75 : 0.25);
    utimesSync(path, within, within);
  }
  await page.reload();
  await expectRow(page, 23, TitleRow23);
  const builds = await page.evaluate(() => [window.build_main_js, window.build_night_js]);
  assert.deepEqual(builds, [2, 2], "a script of the old build ran after one reload");
  own.stop();
  await context.close();
});

test("#screen-text holds what stands under an ended chart: the fault report, and the break", async () => {
  const missing = await freshPage(undefined, server.url + ExampleQuery + "&plot=3&file=NOFILE.DAT");
  const fault = await waitFor(() => screenText(missing), lines => lines.some(l => l.includes("at address")));
  assert.ok(fault.includes("File not found at address 0401:0001"), fault.join("\n"));
  assert.ok(fault.indexOf("File not found at address 0401:0001") > fault.findIndex(l => l.startsWith("LST")),
            "the fault is not under the chart's words");
  await missing.browserContext().close();

  const broken = await freshPage(undefined, server.url + ExampleQuery + "&plot=1");
  await exampleChart(broken);
  await waitFor(() => screenText(broken), lines => lines.includes("DONE"));
  await pressBreak(broken);
  const lines = await waitFor(() => screenText(broken), l => l.includes("*Break*"));
  assert.ok(lines.includes("*Break*") && lines.includes("DONE"), lines.join("\n"));
  await broken.browserContext().close();
});

test("Copy text says why it cannot copy where the browser gives the page no clipboard", async () => {
  // Over plain http from another machine the clipboard is not there; here it is taken away.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => { Object.defineProperty(navigator, "clipboard", { value: undefined }); });
  await page.goto(server.url);
  await expectRow(page, 23, TitleRow23);
  await page.click("#copy-text");
  assert.equal(await textOf(page, "#copy-text"), "Copying needs HTTPS");
  await waitFor(() => textOf(page, "#copy-text"), t => t === "Copy text");
  assert.equal(await textOf(page, "#copy-text"), "Copy text", "the button's own words come back");
  await context.close();
});

test("the night plays over and over until a key; Ctrl-C during it is the program's break", async () => {
  const page = await freshPage(undefined, server.url + ExampleQuery + "&plot=1");
  await exampleChart(page);
  await waitFor(() => page.$eval("#play-night", b => b.disabled), disabled => !disabled);
  // The second of the 48 frames, 15 minutes on: shown again after the last (4.8 s later at
  // 10 frames a second), the play going round and round.
  const second = nativeChartBits(["--year", "1985", "--month", "3", "--day", "1", "--hour", "22.25",
                                  ...ExampleArguments.slice(ExampleArguments.indexOf("--west-longitude")), "--option", "1"]);
  await page.click("#play-night");
  let comings = 0;
  let showing = false;
  const until = Date.now() + 12000;
  while (comings < 2 && Date.now() < until) {
    const now = (await readBitmap(page)) === second;
    if (now && !showing) ++comings;
    showing = now;
    await new Promise(resolve => setTimeout(resolve, 20));
  }
  assert.equal(comings, 2, "the night's second frame did not come round again");
  assert.equal(await textOf(page, "#play-night"), "Stop the night");
  await page.focus("#keys");
  await pressBreak(page);
  const lines = await waitFor(() => screenText(page), l => l.includes("*Break*"));
  assert.ok(lines.includes("*Break*"), lines.join("\n"));
  assert.equal(await waitFor(() => textOf(page, "#run-status"), t => t === "The program has stopped."),
               "The program has stopped.");
  assert.equal(await textOf(page, "#play-night"), "Play the night");
  // The ended chart stays: its last row, read from the canvas, is the break.
  const screen = await screenOf(page);
  assert.equal(screen.rows[24], "*Break*", screen.rows.join("\n"));
  await page.browserContext().close();
});

// Every control the visitor sees, with its box.
const controlBoxes = page => page.evaluate(() => [...document.querySelectorAll("button, a[href], label[for], select")]
  .filter(element => element.checkVisibility() && getComputedStyle(element).visibility !== "hidden")
  .map(element => {
    const box = element.getBoundingClientRect();
    return { name: element.id || element.textContent.trim(), top: box.top, bottom: box.bottom, height: box.height };
  }));

test("phones: full screen upright uses the height and keeps the keys and a way out", async () => {
  const page = await freshPage(Phone);
  await expectRow(page, 23, TitleRow23);
  const before = await (await page.$("#screen")).boundingBox();
  await page.tap("#full-screen");
  const box = await waitFor(async () => (await page.$("#screen")).boundingBox(), b => b.height > before.height * 1.2);
  assert.ok(box.height > before.height * 1.2, `full screen at ${box.width} x ${box.height}, before ${before.height}`);
  assert.ok(box.x >= -0.5 && box.x + box.width <= Phone.width + 0.5 && box.y >= -0.5 &&
            box.y + box.height <= Phone.height + 0.5, JSON.stringify(box));
  for (const key of ["Enter", "Backspace", "Break"]) {
    const button = await (await page.$(`[data-key="${key}"]`)).boundingBox();
    assert.ok(button && button.y >= box.y + box.height - 0.5 && button.y + button.height <= Phone.height,
              `${key} not shown below the screen in full screen`);
  }
  const out = await (await page.$("#full-screen")).boundingBox();
  assert.ok(out && out.y + out.height <= Phone.height, "no way out of full screen shown");
  assert.equal(await textOf(page, "#full-screen"), "Leave full screen");
  // The keys still type.
  await page.tap('[data-key="Enter"]');
  await expectRow(page, 5, "Year (1975-2000): ?");
  await page.tap("#full-screen");
  await waitFor(() => page.evaluate(() => !document.fullscreenElement && !document.body.classList.contains("filling")),
                left => left);
  // The layout follows the window's resize after full screen ends, which may come a frame later.
  const after = await waitFor(async () => (await page.$("#screen")).boundingBox(),
                              b => Math.round(b.height) === Math.round(before.height));
  assert.equal(Math.round(after.height), Math.round(before.height), "the screen after leaving full screen");
  await page.browserContext().close();
});

test("phones: every control at least 44 px tall, none below the fold on its side", async () => {
  for (const viewport of [Phone, PhoneOnItsSide]) {
    const page = await freshPage(viewport, server.url + ExampleQuery + "&plot=1");
    assert.ok(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), "the phone's pointer is not coarse");
    await exampleChart(page);
    await waitFor(() => page.$eval("#share-link", a => !a.hidden), shown => shown);
    const controls = await controlBoxes(page);
    assert.ok(controls.length >= 12, JSON.stringify(controls));
    const small = controls.filter(c => c.height < 44 - 0.01);
    assert.deepEqual(small, [], `controls under 44 px at ${viewport.width} x ${viewport.height}`);
    if (viewport === PhoneOnItsSide) {
      const below = controls.filter(c => c.bottom > viewport.height + 0.5);
      assert.deepEqual(below, [], "controls below the fold on its side");
    }
    await page.browserContext().close();
  }
});

test("the page's layout shift on load and its first chart stays under 0.1", async () => {
  for (const viewport of [{ width: 1000, height: 800 }, Phone, PhoneOnItsSide]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(() => {
      window.layoutShift = 0;
      new PerformanceObserver(list => {
        for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.layoutShift += entry.value;
      }).observe({ type: "layout-shift", buffered: true });
    });
    await page.goto(server.url + ExampleQuery + "&plot=2");
    await exampleChart(page, "2");
    await new Promise(resolve => setTimeout(resolve, 500));
    const shift = await page.evaluate(() => window.layoutShift);
    assert.ok(shift < 0.1, `layout shift ${shift} at ${viewport.width} x ${viewport.height}`);
    await context.close();
  }
});

test("sound waits for the first gesture, and a long batch of refused keys rings once", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  // Each audio context made is counted when no key or touch of the visitor's had come before
  // it (the browser's own activation flag is set by the test's navigation).
  await page.evaluateOnNewDocument(() => {
    window.audioMadeBeforeGesture = 0;
    let gestured = false;
    for (const gesture of ["keydown", "pointerdown"]) {
      window.addEventListener(gesture, event => { if (event.isTrusted) gestured = true; }, { capture: true });
    }
    const Made = window.AudioContext;
    window.AudioContext = class extends Made {
      constructor(...options) {
        super(...options);
        if (!gestured) ++window.audioMadeBeforeGesture;
      }
    };
  });
  await page.setViewport({ width: 1000, height: 800 });
  await page.goto(server.url + "?year=1985");
  await expectRow(page, 6, "Month (1-12): ?");
  const paste = text => pasteText(page, text);
  // No gesture yet: refused keys (past 255 on the line) make no audio context.
  await paste("0".repeat(300));
  await waitFor(() => page.evaluate(() => Module.zenovar.times.bells), bells => bells >= 45);
  assert.deepEqual(await page.evaluate(() => window.audioMadeBeforeGesture), 0, "an audio context before a gesture");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Enter");
  await expectRow(page, 1, "              INPUT OUT OF RANGE");
  await expectRow(page, 2, "Month (1-12): ?");
  // 60 kB typed at once: one tone, however long the refused keys take.
  const before = await page.evaluate(() => ({ ...Module.zenovar.times }));
  await paste("2".repeat(60000));
  await waitFor(() => page.evaluate(() => Module.zenovar.keys.length), left => left === 0, 60000);
  const seen = await page.evaluate(() => ({ ...Module.zenovar.times }));
  assert.ok(seen.bells - before.bells >= 59000, `${seen.bells - before.bells} refused keys rang`);
  assert.equal(seen.tones - before.tones, 1, "a batch of refused keys sounded more than one tone");
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test("axe-core finds nothing moderate or worse on the page, at the title and at a chart", async () => {
  const axe = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
  const page = await freshPage(undefined, server.url + ExampleQuery + "&plot=1");
  for (const moment of ["title", "chart"]) {
    if (moment === "chart") await exampleChart(page);
    else await new Promise(resolve => setTimeout(resolve, 300));
    await page.addScriptTag({ path: axe });
    const found = await page.evaluate(async () => (await axe.run(document, { resultTypes: ["violations"] })).violations
      .filter(v => ["moderate", "serious", "critical"].includes(v.impact))
      .map(v => `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(" ")).join(", ")}`));
    assert.deepEqual(found, [], `at the ${moment}`);
  }
  await page.browserContext().close();
});
