// "Save picture" on the page: the standing chart's SVG is, byte for byte, the chart tool's
// --svg-aspect of that chart (the program of the page draws it from the same strokes), its PNG
// the pixels of the tool's --png-aspect, both offered under the chart's date, hour and place;
// at the menu, where no chart stands, the buttons are off.
// Usage: node --test save_picture.test.mjs   with ZENOVAR_CHART set to the native zenovar-chart.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { ExampleArguments, endPageTests, startPageTests, waitFor } from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const work = mkdtempSync(join(tmpdir(), "zenovar-save-"));

let server;
let browser;

function native(args) {
  const run = spawnSync(nativeChart, [...args, "--json"], { cwd: work, maxBuffer: 64 << 20 });
  assert.equal(run.status, 0, "native chart tool: " + run.stderr);
}

// A page of its own browser context, whose downloads land in `folder`.
async function pageSavingInto(folder, url) {
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath: folder } });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.setViewport({ width: 1000, height: 800 });
  await page.goto(url);
  return page;
}

// The file once it is there whole (chromium writes a .crdownload first and renames it).
async function downloaded(folder, name) {
  const path = join(folder, name);
  await waitFor(() => existsSync(path), there => there, 15000);
  assert.ok(existsSync(path), `no ${name} among ${readdirSync(folder).join(", ")}`);
  return readFileSync(path);
}

// The pixels of a PNG as the page decodes it: "1" for white, "0" for black, "?" otherwise.
async function pngBits(page, bytes) {
  return page.evaluate(async base64 => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let bits = `${image.width}x${image.height}:`;
    for (let i = 0; i < data.length; i += 4) {
      const sum = data[i] + data[i + 1] + data[i + 2];
      bits += sum === 0 ? "0" : sum === 765 ? "1" : "?";
    }
    return bits;
  }, bytes.toString("base64"));
}

const enabled = (page, id) => page.$eval("#" + id, button => !button.disabled);

before(async () => {
  ({ server, browser } = await startPageTests(nativeChart, work));
});

after(async () => {
  await endPageTests(work, { server, browser });
});

test("the standing chart saved as SVG and PNG is the chart tool's 4:3 picture, named after the chart", async () => {
  for (const option of ["1", "2"]) {
    const folder = mkdtempSync(join(work, "downloads-"));
    const args = [...ExampleArguments, "--option", option];
    const nativeSvg = join(folder, "native.svg");
    const nativePng = join(folder, "native.png");
    native([...args, "--svg-aspect", nativeSvg, "--png-aspect", nativePng]);

    const page = await pageSavingInto(folder,
      server.url + `index.html?year=1985&month=3&day=1&hour=22&west=80&lat=40&facing=S&plot=${option}`);
    const text = await waitFor(() => page.$eval("#screen-text", e => e.innerText), t => t.includes("DONE"), 30000);
    assert.ok(text.includes("DONE"), text);
    assert.ok(await waitFor(() => enabled(page, "save-svg"), on => on), "Save picture's SVG stays off at DONE");

    // 1985 March 1, 22 h UT, 80 degrees west, 40 north, facing south.
    const name = "zenovar-1985-3-1-22h-UT-80W-40N-S";
    await page.click("#save-svg");
    const svg = await downloaded(folder, name + ".svg");
    assert.ok(svg.equals(readFileSync(nativeSvg)), `option ${option}: the page's SVG is not the tool's --svg-aspect`);

    await page.click("#save-png");
    const png = await downloaded(folder, name + ".png");
    const [saved, expected] = [await pngBits(page, png), await pngBits(page, readFileSync(nativePng))];
    assert.ok(expected.startsWith("640x480:"), expected.slice(0, 20));
    assert.equal(saved.slice(0, 8), expected.slice(0, 8));
    let differing = 0;
    for (let i = 0; i < expected.length; ++i) if (saved[i] !== expected[i]) ++differing;
    assert.equal(differing, 0, `option ${option}: ${differing} pixels of the page's PNG differ from --png-aspect`);

    // The key after DONE leaves the chart for the menu: nothing stands to be saved. The
    // buttons gave the keys back to the program's field.
    const active = await waitFor(() => page.evaluate(() => document.activeElement && document.activeElement.id),
                                 id => id === "keys");
    assert.equal(active, "keys");
    await page.keyboard.press("Enter");
    const off = await waitFor(() => enabled(page, "save-svg"), on => !on);
    assert.ok(!off, "Save picture stays on at the menu: " + await page.$eval("#screen-text", e => e.innerText));
    assert.equal(await enabled(page, "save-png"), false);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  }
});
