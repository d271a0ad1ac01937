// The page's three budgets, measured in Debian's chromium on loopback (a benchmark, not a test):
// from opening the page to the title on the canvas (500 ms), from the dialogue's last Enter to
// the chart on the canvas with the shipped catalogue (50 ms), and all the page loads (2 MB).
// Each run opens the page afresh; the figures are the median and the worst of the runs.
//   tools/web --build-only && node bench/browser_bench.mjs [runs]
import { launchBrowser, startServer } from "../tests/web/page_driver.mjs";

const runs = Number(process.argv[2] || 7);
const server = await startServer();
const browser = await launchBrowser();
const results = [];
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();  // no cache between runs
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 1000 });
    await page.goto(server.url, { waitUntil: "load" });
    const frames = () => page.evaluate(() => Module.zenovar.times.frames.length);
    const waitFrames = async n => { while ((await frames()) < n) await new Promise(r => setTimeout(r, 5)); };
    await waitFrames(1);
    const title = await page.evaluate(() => Module.zenovar.times.frames[0].at);
    await page.keyboard.press("x");
    for (const answer of ["1985", "3", "1", "22", "80", "40", "s"]) {
      await page.keyboard.type(answer);
      await page.keyboard.press("Enter");
    }
    await page.keyboard.type("2");
    const before = await frames();
    await page.keyboard.press("Enter");
    // The chart is shown once complete, when the program waits for the key after DONE.
    const chart = await page.evaluate(async before => {
      const times = Module.zenovar.times;
      while (times.frames.length <= before) await new Promise(r => setTimeout(r, 1));
      const shown = times.frames[times.frames.length - 1];
      await new Promise(r => requestAnimationFrame(() => r()));
      return { put: shown.at - shown.afterKey, painted: performance.now() - shown.afterKey };
    }, before);
    const bytes = await page.evaluate(() => {
      const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
      return entries.reduce((sum, e) => sum + e.encodedBodySize, 0);
    });
    results.push({ title, chart: chart.put, painted: chart.painted, bytes });
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = values => Math.max(...values);
const line = (what, values, unit, digits) =>
  console.log(`${what}: median ${median(values).toFixed(digits)} ${unit}, worst ${worst(values).toFixed(digits)} ${unit}`);
console.log(`${runs} runs`);
line("page opened to title on the canvas", results.map(r => r.title), "ms", 0);
line("last Enter to chart on the canvas", results.map(r => r.chart), "ms", 1);
line("last Enter to the next animation frame after it", results.map(r => r.painted), "ms", 1);
line("everything the page loads", results.map(r => r.bytes / 1e6), "MB", 3);
