// The page's real sky: an address of the real sky draws the native chart tool's --sky real chart
// pixel for pixel (a city in its local time, a zone with coordinates, plain UT), a key brings
// the program's own screen back, and the share link gives the address back; the form draws
// the same; "Tonight here" with the browser's location and a fixed clock draws the native
// chart of that place and minute, facing south north of the equator and north south of it; a
// refused location opens the city search instead; "Play the night" over a real chart plays the
// tool's real-sky night frames from its instant and place.
// Usage: node --test real_form.test.mjs   with ZENOVAR_CHART set to the native zenovar-chart.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { SourceTree, launchBrowser, nativeChartBits, readBitmap, startServer, waitFor } from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const work = mkdtempSync(join(tmpdir(), "zenovar-real-form-"));

let server;
let browser;

const differing = (a, b) => {
  let count = Math.abs(a.length - b.length);
  for (let i = 0; i < Math.min(a.length, b.length); ++i) if (a[i] !== b[i]) ++count;
  return count;
};

// Each page in a context of its own: nothing one remembers (night vision) reaches the next.
async function openPage(address, prepare = async () => {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => { await close(); await context.close(); };
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.setViewport({ width: 1000, height: 800 });
  await prepare(page);
  await page.goto(server.url + "index.html" + address);
  return page;
}

async function expectCanvas(page, expected, what) {
  const seen = await waitFor(() => readBitmap(page), bits => bits === expected, 30000);
  assert.equal(differing(expected, seen), 0, what);
}

before(async () => {
  assert.ok(nativeChart, "ZENOVAR_CHART must name the native zenovar-chart");
  copyFileSync(join(SourceTree, "data", "ZENOVAR.DAT"), join(work, "ZENOVAR.DAT"));
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(work, { recursive: true, force: true });
});

// Each address beside the native tool's options for the same chart. July, far from Denver's
// clock changes (March and November): 21:30 MDT is 03:30 UT the next day; 104.98 W, 39.74 N is
// Denver as given by hand.
const Addresses = [
  { what: "a city in its local time",
    address: "?sky=real&city=Denver&date=2027-07-04T21:30&facing=S&plot=2",
    native: ["--city", "Denver", "--local-time", "2027-07-04 21:30", "--horizon", "S", "--option", "2"] },
  { what: "a zone with coordinates",
    address: "?sky=real&tz=America/Denver&west=104.98&lat=39.74&date=2027-07-04T21:30&facing=E&plot=2",
    native: ["--time-zone", "America/Denver", "--west-longitude", "104.98", "--latitude", "39.74",
             "--local-time", "2027-07-04 21:30", "--horizon", "E", "--option", "2"] },
  // 7 November 2027 in Denver: 01:30 comes twice (MDT, then MST); both take the first.
  { what: "an hour that came twice",
    address: "?sky=real&city=Denver&date=2027-11-07T01:30&facing=W&plot=1",
    native: ["--city", "Denver", "--local-time", "2027-11-07 01:30", "--horizon", "W", "--option", "1"] },
  { what: "coordinates in UT",
    address: "?sky=real&west=104.98&lat=39.74&date=2027-07-05T03:30&facing=S&plot=1",
    native: ["--year", "2027", "--month", "7", "--day", "5", "--hour", "3.5", "--west-longitude", "104.98",
             "--latitude", "39.74", "--horizon", "S", "--option", "1"] },
];

test("an address of the real sky draws the tool's --sky real chart; a key brings the program back", async () => {
  for (const { what, address, native } of Addresses) {
    const expected = nativeChartBits(nativeChart, work, [...native, "--sky", "real"]);
    const page = await openPage(address);
    await expectCanvas(page, expected, `${what}: the page's chart is not the tool's`);
    const link = new URL(await page.$eval("#share-link", a => a.href));
    assert.deepEqual(Object.fromEntries(link.searchParams), Object.fromEntries(new URL(server.url + address).searchParams),
                     `${what}: the share link is not the chart's address`);
    // A key: the program's screen (its text, not a chart's black and white) is back.
    await page.click("#screen");
    await page.keyboard.press("x");
    const back = await waitFor(() => readBitmap(page), bits => bits !== expected);
    assert.ok(differing(expected, back) > 0, `${what}: the chart stayed after a key`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test("the city's local time is the same instant as UT given by hand", async () => {
  // Sydney from the table: its coordinates shown by the tool's JSON, the UT worked out by hand.
  const json = JSON.parse(spawnSync(nativeChart, ["--sky", "real", "--city", "Sydney", "--local-time",
    "2027-01-20 06:15", "--horizon", "N", "--json"], { cwd: work, encoding: "utf8" }).stdout);
  assert.equal(json.universalDate, "2027-01-19");
  // East of Greenwich the tool writes the west longitude as 360 less the east one (its text line
  // shows it so).
  const west = String(360 + json.place.westLongitude);
  const lat = String(json.place.latitude);
  const byHand = nativeChartBits(nativeChart, work, ["--sky", "real", "--year", "2027", "--month", "1", "--day", "19",
    "--hour", "19.25", "--west-longitude", west, "--latitude", lat, "--horizon", "N", "--option", "2"]);
  // Summer in Sydney in January, UTC+11: 06:15 local is 19:15 UT the day before. The page's
  // chart tells the local clock on its time line (near the foot), and is the UT chart elsewhere.
  const page = await openPage("?sky=real&city=Sydney&date=2027-01-20T06:15&facing=N&plot=2");
  const seen = await waitFor(() => readBitmap(page), bits => /^[01]+$/.test(bits) && bits.includes("1"), 30000);
  const rowsDiffering = new Set();
  for (let i = 0; i < seen.length; ++i) if (seen[i] !== byHand[i]) rowsDiffering.add(Math.floor(i / 640));
  const rows = [...rowsDiffering];
  assert.ok(rows.length > 0, "the page's time line should tell the local clock, not UT");
  assert.ok(rows.every(row => row >= 176), `the charts differ above the time line, rows ${rows.join(" ")}`);
  await page.close();
});

test("Play the night plays the real sky's night from the real chart's instant; a key brings it back", async () => {
  // The zone with coordinates: 21:30 MDT (UTC-6) on 4 July is 03:30 UT on the 5th. The night's
  // frames keep UT on their time lines, as the tool's --frames do: frame 1 is 15 minutes on
  // (3.75 h), frame 12 three hours on (6.5 h), each the tool's single chart of that instant.
  const { address, native } = Addresses[1];
  const chart = nativeChartBits(nativeChart, work, [...native, "--sky", "real"]);
  const place = ["--west-longitude", "104.98", "--latitude", "39.74", "--horizon", "E", "--option", "2"];
  const page = await openPage(address);
  await expectCanvas(page, chart, "the real chart before the play");
  const enabled = await waitFor(() => page.$eval("#play-night", button => !button.disabled), on => on);
  assert.equal(enabled, true, "the button while the real chart stands");
  await page.click("#play-night");
  for (const hour of ["3.75", "6.5"]) {
    const expected = nativeChartBits(nativeChart, work, ["--sky", "real", "--year", "2027", "--month", "7", "--day", "5",
                                                         "--hour", hour, ...place]);
    assert.ok(differing(expected, chart) > 0, `${hour} h: the frame should differ from the chart`);
    const seen = await waitFor(() => readBitmap(page), bits => bits === expected, 30000);
    assert.equal(differing(expected, seen), 0, `the night's frame of ${hour} h UT`);
  }
  // A key ends the play with the real chart as it was, still standing; the next takes it away.
  await page.focus("#keys");
  await page.keyboard.press("x");
  const back = await waitFor(() => readBitmap(page), bits => bits === chart);
  assert.equal(differing(chart, back), 0, "the real chart back after the play");
  await new Promise(resolve => setTimeout(resolve, 400));
  assert.equal(differing(chart, await readBitmap(page)), 0, "the real chart should stand until the next key");
  await page.keyboard.press("x");
  const gone = await waitFor(() => readBitmap(page), bits => bits !== chart);
  assert.ok(differing(chart, gone) > 0, "the real chart stayed after the key after the play");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Addresses that draw nothing, and what the page says instead.
const Refused = [
  // 14 March 2027 in Denver: from 02:00 MST the clocks go to 03:00 MDT.
  { address: "?sky=real&city=Denver&date=2027-03-14T02:30&facing=S&plot=2", told: /skipped/ },
  { address: "?sky=real&city=Nowhereville&date=2027-07-04T21:30", told: /not in the table of cities/ },
  { address: "?sky=real&city=Denver&date=2027-07-04", told: /YYYY-MM-DDTHH:MM/ },
  { address: "?sky=real&city=Denver&date=2027-07-04T21:30&plot=3", told: /object file/ },
];

test("an address of the real sky that cannot be drawn says why and draws nothing", async () => {
  for (const { address, told } of Refused) {
    const page = await openPage(address);
    const text = await waitFor(() => page.$eval("#real-told", e => (e.hidden ? "" : e.textContent)), t => t !== "", 30000);
    assert.match(text, told, address);
    assert.equal(await page.$eval("#share-link", a => a.hidden), true, `${address}: a link to a chart never drawn`);
    await page.close();
  }
});

test("in night vision the real sky's chart is the same chart in red", async () => {
  const expected = nativeChartBits(nativeChart, work, [...Addresses[0].native, "--sky", "real"]);
  const page = await openPage(Addresses[0].address);
  await expectCanvas(page, expected, "the chart before night vision");
  await page.click("#night-vision");
  // Each set pixel full red, every other black, nothing green or blue.
  const red = () => page.evaluate(() => {
    const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 200).data;
    let bits = "";
    for (let i = 0; i < data.length; i += 4)
      bits += data[i + 1] || data[i + 2] ? "?" : data[i] === 255 ? "1" : data[i] === 0 ? "0" : "?";
    return bits;
  });
  const seen = await waitFor(red, bits => bits === expected);
  assert.equal(differing(expected, seen), 0, "the chart in night vision is not the chart in red");
  await page.close();
});

test("the form draws the chart its values ask for", async () => {
  const expected = nativeChartBits(nativeChart, work, [...Addresses[0].native, "--sky", "real"]);
  const page = await openPage("");
  await page.waitForFunction(() => document.getElementById("run-status").textContent === "Running.", { timeout: 30000 });
  await page.click("#real-sky summary");
  await page.$eval("#real-date", field => { field.value = "2027-07-04T21:30"; });
  // Clicked and typed as a visitor does: the keys stay with the form, not the program.
  await page.click("#real-city");
  await new Promise(resolve => setTimeout(resolve, 100));
  await page.keyboard.type("denver");
  assert.equal(await page.$eval("#real-city", f => f.value), "denver");
  // The table's suggestions while typing.
  const offered = await waitFor(() => page.$$eval("#real-cities option", o => o.map(e => e.value)), o => o.length > 0);
  assert.ok(offered.includes("Denver, US"), JSON.stringify(offered));
  await page.click("#real-form button[type=submit]");
  await expectCanvas(page, expected, "the form's chart is not the tool's");
  // Typing into the form leaves the chart standing; a key for the program takes it away.
  await page.focus("#real-city");
  await page.keyboard.type("x");
  assert.equal(differing(expected, await readBitmap(page)), 0, "a key typed into the form took the chart away");
  await page.focus("#keys");
  await page.keyboard.press("x");
  const back = await waitFor(() => readBitmap(page), bits => bits !== expected);
  assert.ok(differing(expected, back) > 0, "the chart stayed after a key for the program");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A fixed clock on the page's main thread: Date.now and a Date of no arguments.
const fixedClock = ms => `(() => {
  const Real = Date; const fixed = ${ms};
  class Fixed extends Real { constructor(...a) { if (a.length === 0) super(fixed); else super(...a); } }
  Fixed.now = () => fixed;
  globalThis.Date = Fixed;
})();`;

// The clock at 2027-03-10 20:45:37 UT, taken to the minute; the location to the nearest 0.01
// degree; the chart's time line on the browser's own zone's clock. Denver keeps MST (UTC-7)
// until 14 March: 13:45 local. Sydney keeps AEDT (UTC+11) until 4 April: 07:45 on the 11th.
const Places = [
  { what: "north of the equator, facing south", latitude: 39.7392, longitude: -104.9903, zone: "America/Denver", bringBack: "a typed Enter",
    native: ["--west-longitude", "104.99", "--latitude", "39.74", "--local-time", "2027-03-10 13:45", "--horizon", "S"] },
  { what: "south of the equator, facing north", latitude: -33.8688, longitude: 151.2093, zone: "Australia/Sydney", bringBack: "the on-screen Enter",
    native: ["--west-longitude", "-151.21", "--latitude", "-33.87", "--local-time", "2027-03-11 07:45", "--horizon", "N"] },
];

test("Tonight here draws the chart of the browser's place and clock", async () => {
  const clock = Date.UTC(2027, 2, 10, 20, 45, 37);
  for (const { what, latitude, longitude, zone, bringBack, native } of Places) {
    const expected = nativeChartBits(nativeChart, work, ["--sky", "real", "--time-zone", zone, "--option", "2", ...native]);
    // The same place and minute in UT (20.75 h), whose chart differs only in its time line.
    const inUT = nativeChartBits(nativeChart, work, ["--sky", "real", "--year", "2027", "--month", "3", "--day", "10",
                                                     "--hour", "20.75", "--option", "2",
                                                     ...native.filter((_, i) => i < 4 || i > 5)]);
    assert.ok(differing(expected, inUT) > 0 && differing(expected, inUT) < 2000, `${what}: the time line alone should differ`);
    const page = await openPage("", async p => {
      await p.browserContext().overridePermissions(server.url, ["geolocation"]);
      await p.setGeolocation({ latitude, longitude });
      await p.emulateTimezone(zone);
      await p.evaluateOnNewDocument(fixedClock(clock));
    });
    await page.waitForFunction(() => document.getElementById("run-status").textContent === "Running.", { timeout: 30000 });
    await page.click("#tonight-here");
    await expectCanvas(page, expected, `${what}: not the native chart of that place and minute`);
    const link = new URL(await page.$eval("#share-link", a => a.href));
    assert.equal(link.searchParams.get("tz"), zone, what);
    if (bringBack === "a typed Enter") await page.keyboard.press("Enter");
    else await page.click('[data-key="Enter"]');
    const back = await waitFor(() => readBitmap(page), bits => bits !== expected);
    assert.ok(differing(expected, back) > 0, `${what}: the chart stayed after ${bringBack}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test("a refused location opens the city search", async () => {
  const page = await openPage("", async p => {
    await p.browserContext().overridePermissions(server.url, []);
  });
  await page.waitForFunction(() => document.getElementById("run-status").textContent === "Running.", { timeout: 30000 });
  await page.click("#tonight-here");
  const opened = await waitFor(() => page.evaluate(() => ({
    open: document.getElementById("real-sky").open,
    focused: document.activeElement && document.activeElement.id,
    told: document.getElementById("real-told").textContent,
  })), s => s.open && s.focused === "real-city", 20000);
  assert.equal(opened.open, true, "the form stayed closed");
  assert.equal(opened.focused, "real-city", "the city search has not the focus");
  assert.match(opened.told, /city/i);
  await page.close();
});
