// The page's budgets, measured in Debian's chromium on loopback (a benchmark, not a test): from
// opening the page to the title on the canvas (500 ms), from the dialogue's last Enter to the
// chart on the canvas with the shipped catalogue (50 ms), from opening an address that names
// that chart to the chart (the program takes the address's answers itself), the
// page's answer (a round trip to its next animation frame) during the read of a 200 MB object
// file without its end (100 ms), and all the page loads (2 MB). Each run opens the page afresh;
// the figures are the median and the worst of the runs.
//   tools/web --build-only && node bench/browser_bench.mjs [runs]
import { closeSync, mkdtempSync, openSync, rmSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { launchBrowser, startServer } from "../tests/web/page_driver.mjs";

const runs = Number(process.argv[2] || 7);
const server = await startServer();
const browser = await launchBrowser();
const results = [];
const work = mkdtempSync(join(tmpdir(), "zenovar-bench-"));
const big = join(work, "ENDLESS.DAT");
const descriptor = openSync(big, "w");
const block = Buffer.from("1,".repeat(512 * 1024));
for (let written = 0; written < 200 * 1024 * 1024; written += block.length) writeSync(descriptor, block);
closeSync(descriptor);

const shown = page => page.evaluate(() => Module.zenovar.times.shown);
const waitShown = async (page, n) => { while ((await shown(page)) < n) await new Promise(r => setTimeout(r, 5)); };

// The chart is shown once complete, when the program waits for the key after DONE.
async function chartAfter(page, before) {
  return page.evaluate(async before => {
    const times = Module.zenovar.times;
    while (times.shown <= before) await new Promise(r => setTimeout(r, 1));
    const frame = times.frames[times.frames.length - 1];
    await new Promise(r => requestAnimationFrame(() => r()));
    return { put: frame.at - frame.afterKey, painted: performance.now() - frame.afterKey, at: frame.at };
  }, before);
}

try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();  // no cache or storage between runs
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 1000 });
    await page.goto(server.url, { waitUntil: "load" });
    await waitShown(page, 1);
    const title = await page.evaluate(() => Module.zenovar.times.first);
    await page.keyboard.press("x");
    for (const answer of ["1985", "3", "1", "22", "80", "40", "s"]) {
      await page.keyboard.type(answer);
      await page.keyboard.press("Enter");
    }
    await page.keyboard.type("2");
    const before = await shown(page);
    await page.keyboard.press("Enter");
    const chart = await chartAfter(page, before);
    const bytes = await page.evaluate(() => {
      const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
      return entries.reduce((sum, e) => sum + e.encodedBodySize, 0);
    });

    // The address naming the same chart, opened in a page of its own.
    const addressed = await context.newPage();
    await addressed.goto(server.url + "?year=1985&month=3&day=1&hour=22&west=80&lat=40&facing=S&plot=2");
    const addressChart = await addressed.evaluate(async () => {
      const times = Module.zenovar.times;
      while (times.shown === 0 ||
             !document.getElementById("screen-text").textContent.includes("DONE")) {
        await new Promise(r => setTimeout(r, 1));
      }
      const frame = times.frames[times.frames.length - 1];
      return { opened: frame.at };
    });
    await addressed.close();

    // The page's answer during a long read.
    await page.keyboard.press("x");
    await page.keyboard.type("11");
    await page.keyboard.press("Enter");
    await (await page.$("#object-file")).uploadFile(big);
    await page.waitForFunction(() => document.getElementById("object-status").textContent.includes("is there"),
                               { timeout: 60000 });
    await page.focus("#keys");
    for (const answer of ["1985", "3", "1", "22", "80", "40", "s", "3", "ENDLESS.DAT"]) {
      await page.keyboard.type(answer);
      await page.keyboard.press("Enter");
    }
    await new Promise(r => setTimeout(r, 300));
    let answer = 0;
    for (let i = 0; i < 20; ++i) {
      const asked = performance.now();
      await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r())));
      answer = Math.max(answer, performance.now() - asked);
    }
    results.push({ title, chart: chart.put, painted: chart.painted, address: addressChart.opened, answer, bytes });
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = values => Math.max(...values);
const line = (what, values, unit, digits) =>
  console.log(`${what}: median ${median(values).toFixed(digits)} ${unit}, worst ${worst(values).toFixed(digits)} ${unit}`);
console.log(`${runs} runs`);
line("page opened to title on the canvas", results.map(r => r.title), "ms", 0);
line("last Enter to chart on the canvas", results.map(r => r.chart), "ms", 1);
line("last Enter to the next animation frame after it", results.map(r => r.painted), "ms", 1);
line("address opened to its chart on the canvas", results.map(r => r.address), "ms", 0);
line("the page's answer during a 200 MB read (slowest of 20)", results.map(r => r.answer), "ms", 1);
line("everything the page loads", results.map(r => r.bytes / 1e6), "MB", 3);
