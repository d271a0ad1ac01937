// Night vision: with it on, the whole page is red on black at a phone's size and a desktop's,
// on the title screen, under a standing chart and with a control focused; the chart's set
// pixels bright red and the text screen's colours still told apart; kept over a reload; and
// turned off, the canvas as the native tool draws it again.
// Usage: node --test night_vision.test.mjs   with ZENOVAR_CHART set to the native zenovar-chart.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { ExampleArguments, launchBrowser, nativeChartBits, readBitmap, readFont, readScreen, startServer, waitFor }
  from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const work = mkdtempSync(join(tmpdir(), "zenovar-night-"));
const TitleRow23 = "Press any key to begin . . .";
const ExampleQuery = "?year=1985&month=3&day=1&hour=22&west=80&lat=40&facing=S&plot=1";
const Phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const Desktop = { width: 1000, height: 800 };
// The most green or blue a pixel of the night look may show.
const MostGreenOrBlue = 40;

let server;
let browser;
let glyphs;

before(async () => {
  assert.ok(nativeChart, "ZENOVAR_CHART must name the native zenovar-chart");
  server = await startServer();
  browser = await launchBrowser();
  glyphs = readFont();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(work, { recursive: true, force: true });
});

async function freshPage(viewport, url = server.url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

async function expectTitle(page) {
  const seen = await waitFor(() => readScreen(page, glyphs), s => s.rows[22] === TitleRow23, 20000);
  assert.equal(seen.rows[22], TitleRow23, `the title screen:\n${seen.rows.join("\n")}`);
}

const pressed = page => page.$eval("#night-vision", b => b.getAttribute("aria-pressed"));

async function turnOn(page) {
  assert.equal(await pressed(page), "false", "night vision is off by default");
  await page.click("#night-vision");
  assert.equal(await pressed(page), "true");
}

// The page's whole picture as the browser shows it: how many pixels have green or blue above
// the limit, and the first of them.
async function greenOrBlue(page) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (png, most) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let count = 0;
    let first = null;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 1] > most || data[i + 2] > most) {
        if (first === null) first = { x: (i / 4) % image.width, y: Math.floor(i / 4 / image.width),
                                      rgb: [data[i], data[i + 1], data[i + 2]] };
        ++count;
      }
    }
    return { count, first, size: [image.width, image.height] };
  }, png, MostGreenOrBlue);
}

async function expectRedOnly(page, what) {
  const found = await greenOrBlue(page);
  assert.equal(found.count, 0, `${what}: ${found.count} pixels with green or blue, the first ${JSON.stringify(found.first)}`);
}

// The canvas's pixels as [red, green, blue] triples.
const canvasPixels = page => page.evaluate(() =>
  Array.from(document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 200).data));

// The colours of the page's parts, to compare with a page that never had night vision on.
const ownColours = page => page.evaluate(() =>
  ["body", "#bar", "#bar a", "#bar button", "#choose-files", "#keys-notice", "#screen"].map(selector => {
    const style = getComputedStyle(document.querySelector(selector));
    return [selector, style.color, style.backgroundColor, style.borderTopColor, style.boxShadow, style.filter];
  }));

// A control reached by the keyboard, so that its focus ring shows.
async function focusByKeyboard(page) {
  await page.focus("#copy-text");
  await page.keyboard.press("Tab");
  const ringed = await page.evaluate(() => document.activeElement.matches(":focus-visible") &&
                                           document.activeElement.tagName);
  assert.ok(ringed, "a control has the keyboard's focus");
}

for (const [name, viewport] of [["phone", Phone], ["desktop", Desktop]]) {
  test(`night vision at a ${name}'s size: nothing green or blue on the title screen, a chart, a focused control`,
       async () => {
    const page = await freshPage(viewport);
    await expectTitle(page);
    if (viewport.hasTouch) {
      const box = await (await page.$("#night-vision")).boundingBox();
      assert.ok(box.height >= 44, `the control is ${box.height} px tall`);
    }
    await turnOn(page);
    await expectRedOnly(page, "title screen");
    await focusByKeyboard(page);
    await expectRedOnly(page, "title screen, a control focused");

    // A chart from its address stands until a key.
    const expected = nativeChartBits(nativeChart, work, [...ExampleArguments, "--option", "1"]);
    await page.goto(server.url + ExampleQuery);
    assert.equal(await pressed(page), "true", "night vision kept over the visit");
    const bits = await waitFor(() => canvasPixels(page), data => {
      let structure = "";
      for (let i = 0; i < data.length; i += 4) structure += data[i] > 0 ? "1" : "0";
      return structure === expected;
    }, 20000);
    let wrong = 0;
    for (let p = 0; p < 640 * 200; ++p) {
      const [red, green, blue] = bits.slice(p * 4, p * 4 + 3);
      const ok = expected[p] === "1" ? red >= 128 && green === 0 && blue === 0 : red + green + blue === 0;
      if (!ok) ++wrong;
    }
    assert.equal(wrong, 0, "the chart's set pixels red at least 128, the rest black, in the native chart's places");
    await expectRedOnly(page, "standing chart");
    await focusByKeyboard(page);
    await expectRedOnly(page, "standing chart, a control focused");
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
}

// The title screen's colours as the program paints them, then in the night look: every lit
// pixel lit, each colour one red, different colours different reds, brighter ones (by red
// 0.299, green 0.587, blue 0.114) brighter reds, and none dimmer than 80.
test("night vision keeps the text screen's colours apart, is kept over a reload, and off restores the look",
     async () => {
  const page = await freshPage(Desktop);
  await expectTitle(page);
  // The screen blinks (the cursor, the blinking words): each look is read over a second, and
  // every night picture must light exactly the pixels of one of the normal ones.
  const readings = async () => {
    const seen = [];
    for (let k = 0; k < 12; ++k) {
      seen.push(await canvasPixels(page));
      await new Promise(resolve => setTimeout(resolve, 90));
    }
    return seen;
  };
  const litOf = data => { let lit = ""; for (let i = 0; i < data.length; i += 4) lit += data[i] + data[i + 1] + data[i + 2] > 0 ? "1" : "0"; return lit; };
  const normals = await readings();
  const normalLit = new Set(normals.map(litOf));
  const colourAt = new Map();  // pixel index: its colour where any normal picture lights it
  for (const data of normals) {
    for (let i = 0; i < data.length; i += 4) if (data[i] + data[i + 1] + data[i + 2] > 0) colourAt.set(i, data.slice(i, i + 3).join(","));
  }
  await turnOn(page);
  const redOf = new Map();
  for (const night of await readings()) {
    assert.ok(normalLit.has(litOf(night)), "a night picture lighting other pixels than the normal ones");
    for (let i = 0; i < night.length; i += 4) {
      assert.ok(night[i + 1] === 0 && night[i + 2] === 0, "a canvas pixel with green or blue");
      if (night[i] === 0) continue;
      const key = colourAt.get(i);
      if (!redOf.has(key)) redOf.set(key, new Set());
      redOf.get(key).add(night[i]);
    }
  }
  assert.ok(redOf.size >= 3, `the title screen shows ${redOf.size} colours`);
  const ranked = [...redOf].map(([rgb, reds]) => {
    assert.equal(reds.size, 1, `colour ${rgb} shown as reds ${[...reds]}`);
    const [r, g, b] = rgb.split(",").map(Number);
    return { rgb, brightness: 0.299 * r + 0.587 * g + 0.114 * b, red: [...reds][0] };
  }).sort((x, y) => x.brightness - y.brightness);
  assert.ok(ranked[0].red >= 80, `the dimmest colour's red is ${ranked[0].red}`);
  for (let k = 1; k < ranked.length; ++k) {
    assert.ok(ranked[k].red > ranked[k - 1].red, `${ranked[k].rgb} not brighter than ${ranked[k - 1].rgb}`);
  }

  await page.reload();
  await expectTitle(page);
  assert.equal(await pressed(page), "true", "night vision kept over a reload");
  assert.ok(await page.evaluate(() => document.documentElement.classList.contains("night-vision")));
  const again = await canvasPixels(page);
  let coloured = 0;
  for (let i = 0; i < again.length; i += 4) if (again[i + 1] || again[i + 2]) ++coloured;
  assert.equal(coloured, 0, "after the reload, canvas pixels with green or blue");

  // Off: the chart as the native tool draws it, set pixels white, and the page's own colours.
  const expected = nativeChartBits(nativeChart, work, [...ExampleArguments, "--option", "1"]);
  await page.goto(server.url + ExampleQuery);
  await page.click("#night-vision");
  assert.equal(await pressed(page), "false");
  const seen = await waitFor(() => readBitmap(page), bits => bits === expected, 20000);
  assert.ok(seen === expected, "with night vision off, the canvas is not the native chart");
  const never = await freshPage(Desktop, server.url + ExampleQuery);
  assert.deepEqual(await ownColours(page), await ownColours(never), "the page's own colours again");
  await never.browserContext().close();
  await page.reload();
  assert.equal(await pressed(page), "false", "off is kept over a reload");
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});
