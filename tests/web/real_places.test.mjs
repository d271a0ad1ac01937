// "Real places" on the page: over a chart drawn from the address's values, the button shows the
// chart tool's --sky both chart of the same values pixel for pixel; any key or the button again
// brings the program's own chart back (the tool's chart without --sky), the program still
// waiting at DONE; the screen text says which is shown; a fractional day, which --sky both
// refuses, or a day the calendar lacks, leaves the button off with the reason in its title;
// the night's play and the real places end each other; the button is reached by Tab
// and is a finger's height on a phone.
// Usage: node --test real_places.test.mjs   with ZENOVAR_CHART set to the native zenovar-chart.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import { endPageTests, nativeChartBits, readBitmap, startPageTests, waitFor } from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const work = mkdtempSync(join(tmpdir(), "zenovar-real-places-"));

let server;
let browser;

// Values with decimals, so that the page's chart must take them as typed (not as their floats)
// to draw the tool's chart: 1985 March 1, 21.3 h UT, 74.3 degrees west, 40.7 north (near New
// York), facing south, the stars plotted.
const Address = "year=1985&month=3&day=1&hour=21.3&west=74.3&lat=40.7&facing=S&plot=2";
const Arguments = ["--year", "1985", "--month", "3", "--day", "1", "--hour", "21.3", "--west-longitude", "74.3",
                   "--latitude", "40.7", "--horizon", "S", "--option", "2"];

const differing = (a, b) => {
  let count = Math.abs(a.length - b.length);
  for (let i = 0; i < Math.min(a.length, b.length); ++i) if (a[i] !== b[i]) ++count;
  return count;
};
const screenText = page => page.$eval("#screen-text", e => e.innerText);
const activeId = page => page.evaluate(() => document.activeElement && document.activeElement.id);

async function chartPage(address, viewport = { width: 1000, height: 800 }) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  await page.setViewport(viewport);
  await page.goto(server.url + "index.html?" + address);
  const text = await waitFor(() => screenText(page), t => t.includes("DONE"), 30000);
  assert.ok(text.includes("DONE"), text);
  return page;
}

async function expectCanvas(page, expected, what) {
  const seen = await waitFor(() => readBitmap(page), bits => bits === expected);
  assert.equal(differing(expected, seen), 0, what);
}

before(async () => {
  ({ server, browser } = await startPageTests(nativeChart, work));
});

after(async () => {
  await endPageTests(work, { server, browser });
});

test("the real places are the tool's --sky both chart; a key or the button brings the chart back at DONE", async () => {
  const own = nativeChartBits(nativeChart, work, Arguments);
  const both = nativeChartBits(nativeChart, work, [...Arguments, "--sky", "both"]);
  assert.ok(differing(own, both) > 0, "the two skies' charts should differ on this date");

  const page = await chartPage(Address);
  await expectCanvas(page, own, "the program's chart stands first");
  assert.ok(await waitFor(() => page.$eval("#real-places", b => !b.disabled), on => on), "the button stays off at DONE");
  assert.equal(await page.$eval("#real-places", b => b.getAttribute("aria-pressed")), "false");

  for (const bringBack of ["a key", "the button"]) {
    await page.click("#real-places");
    await expectCanvas(page, both, `the real places (before ${bringBack}) are not the tool's --sky both chart`);
    assert.equal(await page.$eval("#real-places", b => b.getAttribute("aria-pressed")), "true");
    assert.match(await screenText(page), /^Shown: the real places/, "the screen text does not say what is shown");
    assert.equal(await activeId(page), "keys", "the keys are not given back to the program");
    // Save picture would save the program's chart under it: it waits.
    assert.ok(await waitFor(() => page.$eval("#save-svg", b => b.disabled), off => off),
              "Save picture is on over the real places");
    assert.equal(await page.$eval("#save-png", b => b.disabled), true);

    if (bringBack === "a key") await page.keyboard.press("x");
    else await page.click("#real-places");
    await expectCanvas(page, own, `the program's chart is not back after ${bringBack}`);
    assert.equal(await page.$eval("#real-places", b => b.getAttribute("aria-pressed")), "false");
    assert.doesNotMatch(await screenText(page), /Shown: the real places/);
    // The key that brought the chart back was not the program's: it still waits at DONE.
    await new Promise(resolve => setTimeout(resolve, 400));
    assert.equal(await readBitmap(page), own, `after ${bringBack}: still the chart, not the menu`);
    assert.match(await screenText(page), /DONE/);
    assert.ok(await waitFor(() => page.$eval("#save-svg", b => !b.disabled), on => on),
              `after ${bringBack}: Save picture stays off under the program's own chart`);
  }

  // Reached from the keyboard: Tab from the night's button, Enter on it.
  await page.focus("#play-night");
  await page.keyboard.press("Tab");
  assert.equal(await activeId(page), "real-places", "Tab from the night's button does not reach it");
  await page.keyboard.press("Enter");
  await expectCanvas(page, both, "Enter on the button does not show the real places");
  await page.keyboard.press("Escape");
  await expectCanvas(page, own, "Escape does not bring the chart back");

  // The program's next key leaves the chart for the menu, where the button is off.
  await page.keyboard.press("Enter");
  assert.ok(await waitFor(() => page.$eval("#real-places", b => b.disabled), off => off), "the button stays on at the menu");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a fractional day or a day the calendar lacks, refused by --sky both, leaves the button off and says why", async () => {
  // 1985 is no leap year: February 29 is no day of the calendar, which the program's own
  // entry (days 1 to 31 of any month) draws all the same.
  for (const [date, why] of [["month=3&day=1.5", /whole year, month and day/], ["month=2&day=29", /calendar/]]) {
    const [month, day] = date.split("&").map(pair => pair.split("=")[1]);
    const refused = spawnSync(nativeChart, ["--year", "1985", "--month", month, "--day", day, "--hour", "22",
                                            "--west-longitude", "80", "--latitude", "40", "--horizon", "S",
                                            "--sky", "both", "--pbm", join(work, "refused.pbm")], { cwd: work });
    assert.notEqual(refused.status, 0, `the tool was to refuse ${date} with --sky both`);
    const page = await chartPage(`year=1985&${date}&hour=22&west=80&lat=40&facing=S&plot=2`);
    const title = await waitFor(() => page.$eval("#real-places", b => b.title), t => why.test(t));
    assert.match(title, why, `${date}: the title does not say why`);
    assert.equal(await page.$eval("#real-places", b => b.disabled), true, `${date}: the button is on`);
    const before = await readBitmap(page);
    await page.$eval("#real-places", b => b.click());
    await new Promise(resolve => setTimeout(resolve, 300));
    assert.equal(await readBitmap(page), before, `${date}: the canvas changed`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test("the night and the real places take turns over the program's chart", async () => {
  const own = nativeChartBits(nativeChart, work, Arguments);
  const both = nativeChartBits(nativeChart, work, [...Arguments, "--sky", "both"]);
  const page = await chartPage(Address);
  await expectCanvas(page, own, "the program's chart stands first");
  await waitFor(() => page.$eval("#play-night", b => !b.disabled), on => on);
  await page.click("#play-night");
  await waitFor(() => readBitmap(page), bits => bits !== own);
  await page.click("#real-places");
  assert.equal(await page.$eval("#play-night", b => b.textContent), "Play the night", "the night still plays");
  await new Promise(resolve => setTimeout(resolve, 300));
  await expectCanvas(page, both, "the real places are not shown once the night stopped");
  await page.click("#play-night");
  assert.equal(await page.$eval("#real-places", b => b.getAttribute("aria-pressed")), "false");
  assert.doesNotMatch(await screenText(page), /Shown: the real places/);
  await waitFor(() => readBitmap(page), bits => bits !== both);
  await page.keyboard.press("x");
  await expectCanvas(page, own, "the program's chart is not back after the night");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("on a phone the button is at least 44 px tall", async () => {
  const page = await chartPage(Address, { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  assert.ok(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), "the phone's pointer is not coarse");
  const height = await page.$eval("#real-places", b => b.getBoundingClientRect().height);
  assert.ok(height >= 44 - 0.01, `${height} px`);
  await page.close();
});
