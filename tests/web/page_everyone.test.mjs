// The page around the program, as people other than one at a desktop keyboard meet it: a phone
// typing through its keyboard and the on-screen keys, keys after a click elsewhere, paste,
// the browser's own keys, a long read that the page and the break still answer, the break in
// a pause, the bell, the address that types a dialogue and the link that gives one, the screen
// as text, files kept across a reload and forgotten, refused uploads, working offline and a
// new build taken when online.
// Each test opens its pages in a fresh browser context (its own storage), so none depends on
// another.
// Usage: node --test page_everyone.test.mjs   with ZENOVAR_CHART set to the native zenovar-chart
// and ZENOVAR_SCREENSHOTS to a folder for the screenshots.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import {
  appendFileSync, closeSync, cpSync, mkdirSync, mkdtempSync, openSync, rmSync, utimesSync, writeFileSync, writeSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  ExampleArguments, SourceTree, endPageTests, expectScreenRow, nativeChartBits as nativeChartBitsOf, pasteText,
  readBitmap, readFont, readScreen, serveSite, startPageTests, startServer, textOf, typeLine, waitFor,
} from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const shots = process.env.ZENOVAR_SCREENSHOTS || mkdtempSync(join(tmpdir(), "zenovar-shots-"));
mkdirSync(shots, { recursive: true });
const work = mkdtempSync(join(tmpdir(), "zenovar-page-"));

const TitleRow23 = "Press any key to begin . . .";
const Example = ExampleArguments;
const ExampleAnswers = ["1985", "3", "1", "22", "80", "40", "s"];
const Phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const PhoneOnItsSide = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
const MenuPrompt = "Enter Option: ?";

let server;
let browser;
let glyphs;

const nativeChartBits = args => nativeChartBitsOf(nativeChart, work, args);

function nativeJson(args) {
  const run = spawnSync(nativeChart, [...args, "--json"], { cwd: work });
  assert.equal(run.status, 0, "native chart tool: " + run.stderr);
  return JSON.parse(run.stdout);
}

// A page of its own browser context, with the page's errors collected.
async function freshPage(viewport = { width: 1000, height: 800 }, url = server.url) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(server.url).origin,
                                    ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", error => page.errors.push(error.message));
  page.on("dialog", dialog => dialog.accept());
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

const screenOf = page => readScreen(page, glyphs);

const expectRow = (page, number, text, milliseconds) => expectScreenRow(page, glyphs, number, text, milliseconds);

async function expectAnyRow(page, text, milliseconds = 10000) {
  const seen = await waitFor(() => screenOf(page), s => s.rows.some(r => r.includes(text)), milliseconds);
  assert.ok(seen.rows.some(r => r.includes(text)), `no "${text}"; the screen:\n${seen.rows.join("\n")}`);
}

async function expectChart(page, expected, name) {
  const seen = await waitFor(() => readBitmap(page), bits => bits === expected);
  if (name) await page.screenshot({ path: join(shots, name + ".png") });
  let differing = 0;
  for (let i = 0; i < expected.length; ++i) if (expected[i] !== seen[i]) ++differing;
  assert.equal(differing, 0, `${name}: canvas pixels differing from the native chart`);
}

// Title to the plot option's prompt, typed on the desktop keyboard.
async function enterExample(page, answers = ExampleAnswers) {
  await expectRow(page, 23, TitleRow23);
  await page.keyboard.press("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  const prompts = [[5, "Year (1975-2000): ?"], [6, "Month (1-12): ?"], [7, "Day (1-31): ?"], [9, "Hour (0-24): ?"],
                   [11, "West Longitude (0-360): ?"], [12, "Latitude (+90--90): ?"], [14, "HORIZON (N-E-S-W):?"]];
  for (let i = 0; i < prompts.length; ++i) {
    await expectRow(page, ...prompts[i]);
    await typeLine(page, answers[i]);
  }
  await expectRow(page, 20, "   Enter Option: ?");
}

const activeId = page => page.evaluate(() => document.activeElement && document.activeElement.id);

async function uploadTo(page, path) {
  await (await page.$("#object-file")).uploadFile(path);
}

before(async () => {
  ({ server, browser } = await startPageTests(nativeChart, work));
  glyphs = readFont();
});

after(async () => {
  await endPageTests(work, { server, browser });
  console.log("screenshots in " + shots);
});

test("a phone: a tap opens the field, its keyboard's text and the on-screen Enter type a whole session", async () => {
  const page = await freshPage(Phone);
  await expectRow(page, 23, TitleRow23);
  // Portrait: the screen takes the window's width at 4:3, at the top; the keys below it.
  const screen = await (await page.$("#screen")).boundingBox();
  assert.equal(Math.round(screen.width), Phone.width, "the screen does not take the phone's width");
  assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.02);
  const enter = await (await page.$('[data-key="Enter"]')).boundingBox();
  assert.ok(enter.y >= screen.y + screen.height - 1 && enter.y + enter.height <= Phone.height,
            "the on-screen Enter is not below the screen, within the window");
  for (const key of ["Enter", "Backspace", "Break"]) {
    assert.ok(await page.$eval(`[data-key="${key}"]`, b => getComputedStyle(b).display !== "none"), key + " not shown");
  }
  await page.screenshot({ path: join(shots, "phone_portrait_title.png") });

  await page.tap("#screen");
  assert.equal(await activeId(page), "keys", "a tap on the screen gives the editable field no focus");
  assert.equal(await page.$eval("#keys", f => f.tagName), "TEXTAREA");
  const client = await page.createCDPSession();
  // A phone keyboard's text: no key codes, only the text, as an input method commits it.
  const insert = text => client.send("Input.insertText", { text });
  const tapEnter = async () => {
    await page.tap('[data-key="Enter"]');
    assert.equal(await activeId(page), "keys", "the on-screen Enter took the focus from the field");
  };
  await insert("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  await insert("19");
  await insert("7");
  await page.tap('[data-key="Backspace"]');
  await insert("85");
  await expectRow(page, 5, "Year (1975-2000): ? 1985");
  assert.equal(await page.$eval("#keys", f => f.value), "", "the field keeps what it collected");
  await tapEnter();
  for (const [row, prompt, text] of [[6, "Month (1-12): ?", "3"], [7, "Day (1-31): ?", "1"], [9, "Hour (0-24): ?", "22"],
                                     [11, "West Longitude (0-360): ?", "80"], [12, "Latitude (+90--90): ?", "40"],
                                     [14, "HORIZON (N-E-S-W):?", "s"], [20, "   Enter Option: ?", "2"]]) {
    await expectRow(page, row, prompt);
    await insert(text);
    await tapEnter();
  }
  await expectChart(page, nativeChartBits([...Example, "--option", "2"]), "phone_portrait_chart");
  await page.setViewport(PhoneOnItsSide);
  await waitFor(async () => (await page.$("#screen")).boundingBox(),
                box => Math.round(box.height) === PhoneOnItsSide.height);
  const side = await (await page.$("#screen")).boundingBox();
  assert.equal(Math.round(side.height), PhoneOnItsSide.height, "on its side the screen does not take the height");
  await page.screenshot({ path: join(shots, "phone_landscape_chart.png") });
  await page.setViewport(Phone);
  // A keydown with no key of its own, as a phone keyboard sends with its text, types nothing.
  await page.keyboard.press("x");
  await expectRow(page, 22, MenuPrompt);
  await client.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Unidentified", windowsVirtualKeyCode: 229 });
  await client.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Unidentified", windowsVirtualKeyCode: 229 });
  await insert("12");
  await tapEnter();
  await expectRow(page, 23, "STOP at address 0103:000C");
  await page.screenshot({ path: join(shots, "phone_portrait_stop.png") });
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test("after a click on the bar, the link or a cancelled chooser, keys reach the program; Escape comes back", async () => {
  const page = await freshPage();
  await expectRow(page, 23, TitleRow23);
  await page.keyboard.press("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  // A click on the bar's text and on the margin beside the screen.
  await page.mouse.click(5, 795);
  await page.keyboard.type("19");
  await page.mouse.click(2, 2);
  await page.keyboard.type("8");
  // The printer's link clicked: the keys come back to the program, Enter starts no download.
  const downloads = [];
  page.on("request", request => { if (request.url().startsWith("blob:")) downloads.push(request.url()); });
  await page.click("#printer-file");
  await waitFor(() => activeId(page), id => id === "keys", 2000);
  await page.keyboard.type("5");
  await expectRow(page, 5, "Year (1975-2000): ? 1985");
  const downloadsBefore = downloads.length;
  // A control reached with Tab keeps the keys, and says so; Escape gives them back.
  await page.focus("#copy-text");
  assert.equal(await page.$eval("#keys-notice", n => n.hidden), false, "no notice that the keys are away");
  await page.keyboard.press("Escape");
  assert.equal(await activeId(page), "keys", "Escape does not give the keys back");
  assert.equal(await page.$eval("#keys-notice", n => n.hidden), true);
  await page.keyboard.press("Backspace");
  await page.keyboard.type("5");
  await page.keyboard.press("Enter");
  await expectRow(page, 6, "Month (1-12): ?");
  assert.equal(downloads.length, downloadsBefore, "Enter started another download");
  // The chooser opened by a click and cancelled.
  await page.evaluate(() => {
    document.getElementById("object-file").focus();
    document.getElementById("object-file").dispatchEvent(new Event("cancel"));
  });
  assert.equal(await activeId(page), "keys", "a cancelled chooser keeps the focus");
  await typeLine(page, "3");
  await expectRow(page, 7, "Day (1-31): ?");
  // The on-screen Break, clicked: the break, with the keys still the program's.
  await page.click('[data-key="Break"]');
  await expectRow(page, 8, "*Break*");
  assert.equal(await activeId(page), "keys");
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test("a paste types its text: a whole dialogue draws its chart, and a long line rings once", async () => {
  const page = await freshPage();
  await expectRow(page, 23, TitleRow23);
  const paste = text => pasteText(page, text);
  await page.keyboard.press("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  // Line ends of every kind, and characters no key types (dropped).
  await paste("1985\r\n3\r1\n2\u00E92\n80\r\n40\ns\r\n2\n");
  await expectChart(page, nativeChartBits([...Example, "--option", "2"]), "pasted_dialogue");
  await page.keyboard.press("x");
  await expectRow(page, 22, MenuPrompt);
  // 300 characters where 255 fit: each refused key rings, one tone sounds.
  const before = await page.evaluate(() => ({ ...Module.zenovar.times }));
  await paste("1".repeat(300));
  await waitFor(() => page.evaluate(() => Module.zenovar.times.bells), bells => bells > before.bells + 10);
  await new Promise(resolve => setTimeout(resolve, 150));
  const seen = await page.evaluate(() => ({ ...Module.zenovar.times }));
  assert.ok(seen.bells - before.bells >= 40, `${seen.bells - before.bells} refused keys rang`);
  assert.equal(seen.tones - before.tones, 1, "a burst of refused keys sounded more than one tone");
  assert.ok(seen.frames.length <= 64, "the timing record grows");
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test("Alt and Meta keys are the browser's, never typed", async () => {
  const page = await freshPage();
  await expectRow(page, 23, TitleRow23);
  await page.keyboard.press("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  const prevented = [];
  await page.exposeFunction("noteKey", (key, was) => prevented.push([key, was]));
  await page.evaluate(() => window.addEventListener("keydown", e => window.noteKey(e.key, e.defaultPrevented)));
  for (const modifier of ["Alt", "Meta"]) {
    await page.keyboard.down(modifier);
    await page.keyboard.press("1");
    await page.keyboard.press("d");
    await page.keyboard.up(modifier);
  }
  await waitFor(async () => prevented.length, n => n >= 6);
  const withModifier = prevented.filter(([key]) => !["Alt", "Meta"].includes(key));
  assert.ok(withModifier.length === 4 && withModifier.every(([, was]) => !was), JSON.stringify(prevented));
  await page.keyboard.type("1985");
  await expectRow(page, 5, "Year (1975-2000): ? 1985");
  assert.ok(prevented.filter(([key]) => key === "9").every(([, was]) => was), "a typed key's default was kept");
  await page.browserContext().close();
});

test("a 200 MB object file without its end: the page answers, and Ctrl-C ends the read at once", async () => {
  const big = join(work, "ENDLESS.DAT");
  const descriptor = openSync(big, "w");
  const block = Buffer.from("1,".repeat(512 * 1024));
  for (let written = 0; written < 200 * 1024 * 1024; written += block.length) writeSync(descriptor, block);
  closeSync(descriptor);
  const page = await freshPage();
  await uploadTo(page, big);
  assert.match(await waitFor(() => textOf(page, "#object-status"), t => t.includes("is there"), 60000), /ENDLESS.DAT is there/);
  rmSync(big);
  await page.focus("#keys");
  await enterExample(page);
  await typeLine(page, "3");
  await expectRow(page, 21, "       enter file name:?");
  await typeLine(page, "ENDLESS.DAT");
  // The read goes on (no DONE for seconds); meanwhile each question to the page is answered.
  await new Promise(resolve => setTimeout(resolve, 300));
  let slowest = 0;
  for (let i = 0; i < 10; ++i) {
    const asked = Date.now();
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => resolve())));
    slowest = Math.max(slowest, Date.now() - asked);
  }
  assert.ok(slowest < 250, `the page took ${slowest} ms to answer during the read`);
  assert.ok(!(await screenOf(page)).rows.some(r => r.includes("at address")), "the read ended before the break");
  const broken = Date.now();
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  await waitFor(() => textOf(page, "#run-status"), t => t === "The program has stopped.", 5000);
  const took = Date.now() - broken;
  assert.ok(took < 1000, `the break took ${took} ms to end the read`);
  await expectAnyRow(page, "*Break*", 1000);
  await page.browserContext().close();
});

test("Ctrl-C during the range error's pause acts at once", async () => {
  const page = await freshPage();
  await expectRow(page, 23, TitleRow23);
  await page.keyboard.press("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  await typeLine(page, "1970");
  await expectRow(page, 1, "              INPUT OUT OF RANGE");
  const broken = Date.now();
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  await expectAnyRow(page, "*Break*", 2000);
  const took = Date.now() - broken;
  assert.ok(took < 400, `the break waited ${took} ms for the pause`);
  await page.browserContext().close();
});

test("the address types the dialogue; its link, opened in a fresh browser, draws the same chart", async () => {
  const expected = nativeChartBits([...Example, "--option", "2"]);
  const page = await freshPage(undefined,
    server.url + "index.html?year=1985&month=3&day=1&hour=22&west=80&lat=40&facing=S&plot=2");
  await expectChart(page, expected, "address_chart");
  // The chart's words and the bodies on it, their direction and height worked out here from
  // the native tool's right ascensions and declinations.
  const json = nativeJson(Example);
  const latitude = 40 * Math.PI / 180;
  const onChart = [];
  for (const body of json.bodies) {
    let hourAngle = json.localSiderealTime - body.rightAscension;
    if (hourAngle < 0) hourAngle += 24;
    const h = hourAngle * 15 * Math.PI / 180;
    const d = body.declination * Math.PI / 180;
    const altitude = Math.asin(Math.sin(d) * Math.sin(latitude) + Math.cos(d) * Math.cos(latitude) * Math.cos(h));
    let azimuth = Math.acos((Math.sin(d) - Math.sin(altitude) * Math.sin(latitude)) /
                            (Math.cos(altitude) * Math.cos(latitude))) * 180 / Math.PI;
    if (Math.sin(h) > 0) azimuth = 360 - azimuth;
    const degrees = altitude * 180 / Math.PI;
    if (degrees >= 1 && azimuth > 90 && azimuth < 270) onChart.push([body.name, azimuth, degrees]);
  }
  assert.ok(onChart.some(([name]) => name === "Moon"), "the derivation puts no Moon on the chart");
  const text = await waitFor(() => page.$eval("#screen-text", e => e.innerText), t => t.includes("DONE"));
  assert.ok(text.includes("DONE") && text.includes("LST 3.643262"), text);
  for (const [name, azimuth, altitude] of onChart) {
    const line = text.split("\n").find(l => l.startsWith(name + ": "));
    assert.ok(line, `${name} missing from the screen's text:\n${text}`);
    const [, az, alt] = line.match(/azimuth (\d+), altitude (\d+)/).map(Number);
    assert.ok(Math.abs(az - azimuth) <= 0.5 + 1e-3 && Math.abs(alt - altitude) <= 0.5 + 1e-3, `${line}: ${azimuth}, ${altitude}`);
  }
  assert.equal(text.split("\n").filter(l => /: azimuth/.test(l)).length, onChart.length, text);
  const link = await page.$eval("#share-link", a => a.href);
  assert.ok(new URL(link).searchParams.get("plot") === "2", link);
  await page.browserContext().close();

  // Answers typed as a person would, two of them with decimals, one with a sign: the link carries them.
  const typed = await freshPage();
  await enterExample(typed, ["1985", "3", "1", "22.5", "2.35", "-33.5", "s"]);
  await typeLine(typed, "1");
  await waitFor(() => readBitmap(typed), bits => !bits.includes("?"));
  const shared = await waitFor(() => typed.$eval("#share-link", a => a.href), h => h.includes("plot="));
  assert.equal(new URL(shared).search, "?year=1985&month=3&day=1&hour=22.5&west=2.35&lat=-33.5&facing=S&plot=1");
  await typed.browserContext().close();
  const fresh = await freshPage(undefined, shared);
  await expectChart(fresh, nativeChartBits(["--year", "1985", "--month", "3", "--day", "1", "--hour", "22.5",
    "--west-longitude", "2.35", "--latitude", "-33.5", "--horizon", "S", "--option", "1"]), "shared_link_chart");
  await fresh.browserContext().close();

  // A refused value shows the program's message; a missing one leaves its question to the person.
  const refused = await freshPage(undefined, server.url + "?year=1985&month=13&day=1");
  await expectRow(refused, 1, "              INPUT OUT OF RANGE");
  await expectRow(refused, 2, "Month (1-12): ?");
  await typeLine(refused, "3");
  await expectRow(refused, 3, "Day (1-31): ?");
  await new Promise(resolve => setTimeout(resolve, 300));
  await expectRow(refused, 3, "Day (1-31): ?", 0);
  await refused.browserContext().close();
  const missing = await freshPage(undefined, server.url + "?year=1985&month=3");
  await expectRow(missing, 7, "Day (1-31): ?");
  await typeLine(missing, "1");
  await expectRow(missing, 9, "Hour (0-24): ?");
  await missing.browserContext().close();
});

test("the screen as text at the menu, in a polite live region", async () => {
  const page = await freshPage();
  await enterExample(page);
  await typeLine(page, "1");
  await waitFor(() => readBitmap(page), bits => !bits.includes("?"));
  await page.keyboard.press("x");
  await expectRow(page, 22, MenuPrompt);
  const text = await waitFor(() => page.$eval("#screen-text", e => e.innerText), t => t.includes("12 = Exit to DOS"));
  const lines = text.split("\n");
  assert.equal(lines[0], "Z E N O V A R  --  Planetarium Options:");
  assert.ok(lines.includes("12 = Exit to DOS") && lines.includes(MenuPrompt), text);
  assert.equal(await page.$eval("#screen-text", e => e.getAttribute("aria-live")), "polite");
  // Blinking changes no text: in a second of blinks the region's lines are not rewritten.
  const changes = await page.evaluate(() => new Promise(resolve => {
    let count = 0;
    const watch = new MutationObserver(records => { count += records.length; });
    watch.observe(document.getElementById("screen-text"), { childList: true, subtree: true, characterData: true });
    setTimeout(() => { watch.disconnect(); resolve(count); }, 1000);
  }));
  assert.equal(changes, 0, "the screen's text changes as the screen blinks");
  // "Copy text" puts those lines, all 25, on the clipboard.
  await page.click("#copy-text");
  const copied = await waitFor(() => page.evaluate(() => navigator.clipboard.readText()), t => t.includes("12 = Exit"));
  const rows = await page.$eval("#screen-text", e => [...e.children].map(line => line.textContent));
  assert.equal(rows.length, 25);
  assert.equal(copied, rows.join("\n") + "\n");
  await page.click("#copy-link");
  const link = await waitFor(() => page.evaluate(() => navigator.clipboard.readText()), t => t.startsWith("http"));
  assert.equal(link, await page.$eval("#share-link", a => a.href), "Copy link copies another address");
  await page.browserContext().close();
});

test("the printer's file and an upload are kept across a reload, and forgotten by #forget", async () => {
  const objects = join(work, "MyStars.dat");
  writeFileSync(objects, "3.2,0,12,0,1\r\n4.1,0,25,0,7\r\n2.6,0,-5,0,12\r\n5,0,2,0,20\r\n999,0,0,0,0\r\n");
  const page = await freshPage();
  await expectRow(page, 23, TitleRow23);
  await uploadTo(page, objects);
  await waitFor(() => textOf(page, "#object-status"), t => t.includes("is there"));
  await page.focus("#keys");
  await enterExample(page);
  await typeLine(page, "3");
  await expectRow(page, 21, "       enter file name:?");
  await typeLine(page, "MYSTARS.DAT");
  const expected = nativeChartBits([...Example, "--option", "3", "--object-file", "MyStars.dat"]);
  await expectChart(page, expected);
  const shared = await waitFor(() => page.$eval("#share-link", a => a.href), h => h.includes("file="));
  assert.equal(new URL(shared).searchParams.get("file"), "MYSTARS.DAT");
  await page.keyboard.press("x");
  await typeLine(page, "9");
  await waitFor(() => textOf(page, "#printer-count"), t => t === "1 report");
  const printed = await page.evaluate(async () => Array.from(new Uint8Array(await (await fetch(
    document.getElementById("printer-file").href)).arrayBuffer())));
  assert.ok(printed.length > 100);
  await waitFor(() => textOf(page, "#kept"), t => t.includes("2 files"));

  await page.reload();
  await expectRow(page, 23, TitleRow23);
  assert.equal(await textOf(page, "#printer-count"), "1 report");
  assert.match(await textOf(page, "#uploads"), /MyStars\.dat/);
  assert.match(await textOf(page, "#kept"), /2 files/);
  const again = await page.evaluate(async () => Array.from(new Uint8Array(await (await fetch(
    document.getElementById("printer-file").href)).arrayBuffer())));
  assert.deepEqual(again, printed, "the printer's file after the reload is not the one printed");
  // The link to the chart finds the kept upload.
  const linked = await page.browserContext().newPage();
  await linked.goto(shared);
  await expectChart(linked, expected, "shared_link_with_upload");
  await linked.close();

  await page.click("#forget");
  await waitFor(() => textOf(page, "#kept"), t => t.startsWith("Nothing kept"));
  assert.equal(await textOf(page, "#uploads"), "");
  await page.reload();
  await expectRow(page, 23, TitleRow23);
  assert.equal(await textOf(page, "#printer-count"), "no reports");
  assert.equal(await textOf(page, "#uploads"), "");
  assert.match(await textOf(page, "#kept"), /^Nothing kept/);
  await page.browserContext().close();
});

test("uploads that cannot be used are refused at once, saying why", async () => {
  const page = await freshPage();
  await expectRow(page, 23, TitleRow23);
  await page.evaluate(() => {
    const files = new DataTransfer();
    for (const name of ["ZENOVAR.DAT", "stars,2.dat", "\u00E9toiles.dat"]) files.items.add(new File(["999,0,0,0,0\r\n"], name));
    const input = document.getElementById("object-file");
    input.files = files.files;
    input.dispatchEvent(new Event("change"));
  });
  const status = await waitFor(() => textOf(page, "#object-status"), t => t.split("refused").length === 4);
  assert.match(status, /ZENOVAR\.DAT refused: that is the star catalogue/);
  assert.match(status, /a name with a comma cannot be typed at the prompt/);
  assert.match(status, /plain ASCII/);
  assert.equal(await textOf(page, "#uploads"), "");
  // Too large to hold: refused before a byte is read.
  await page.evaluate(() => {
    const huge = new File([""], "HUGE.DAT");
    Object.defineProperty(huge, "size", { value: 1.5 * 1024 * 1024 * 1024 });
    const input = document.getElementById("object-file");
    Object.defineProperty(input, "files", { value: [huge], configurable: true });
    input.dispatchEvent(new Event("change"));
  });
  assert.match(await waitFor(() => textOf(page, "#object-status"), t => t.includes("HUGE")),
               /HUGE\.DAT refused: it is larger than 1 GiB/);
  // The catalogue is still the shipped one: option 2 draws the native chart.
  await page.focus("#keys");
  await enterExample(page);
  await typeLine(page, "2");
  await expectChart(page, nativeChartBits([...Example, "--option", "2"]));
  await page.browserContext().close();
});

test("offline: the page opens from what the service worker kept, with an icon and a manifest", async () => {
  const own = await startServer();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const missing = [];
  page.on("response", response => { if (response.status() === 404) missing.push(response.url()); });
  await page.goto(own.url);
  await expectRow(page, 23, TitleRow23);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(() => page.evaluate(() => !!navigator.serviceWorker.controller), c => c);
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector("link[rel=manifest]").href)).json());
  assert.ok(manifest.icons.length > 0 && manifest.name.startsWith("ZENOVAR"));
  assert.equal(await page.evaluate(async () => (await fetch("icon.svg")).status), 200);
  assert.deepEqual(missing, [], "requests that found nothing");
  await own.stop();
  await page.reload();
  await expectRow(page, 23, TitleRow23);
  await page.keyboard.press("x");
  await expectRow(page, 5, "Year (1975-2000): ?");
  await context.close();
});

test("a new build is taken on the next visit online, and kept for offline use", async () => {
  const site = join(work, "site");
  cpSync(join(SourceTree, "build-web", "site"), site, { recursive: true });
  const own = await serveSite(site);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(own.url);
  await expectRow(page, 23, TitleRow23);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(() => page.evaluate(() => !!navigator.serviceWorker.controller), c => c);
  const documentation = () => page.evaluate(async () => (await fetch("ZENOVAR.DOC")).text());
  assert.ok(!(await documentation()).includes("A NEW BUILD"));
  appendFileSync(join(site, "ZENOVAR.DOC"), "\nA NEW BUILD\n");
  // Its time a minute on, as a build's would be: the server's dates are whole seconds.
  const later = new Date(Date.now() + 60000);
  utimesSync(join(site, "ZENOVAR.DOC"), later, later);
  await page.reload();
  await expectRow(page, 23, TitleRow23);
  assert.ok((await documentation()).includes("A NEW BUILD"), "the new build's file was not taken");
  own.stop();
  await page.reload();
  await expectRow(page, 23, TitleRow23);
  assert.ok((await documentation()).includes("A NEW BUILD"), "offline, the old build's file came back");
  await context.close();
});

test("opened from a file, the page says how to serve it; full screen fills and leaves", async () => {
  const page = await freshPage(undefined, "file://" + join(SourceTree, "web", "site", "index.html"));
  assert.match(await textOf(page, "#run-status"), /tools\/web/);
  assert.deepEqual(page.errors, [], "the program was started where it cannot load");
  await page.browserContext().close();

  const shown = await freshPage(PhoneOnItsSide);
  await expectRow(shown, 23, TitleRow23);
  await shown.click("#full-screen");
  await waitFor(async () => (await (await shown.$("#screen")).boundingBox()).height, h => Math.round(h) === 390);
  const box = await (await shown.$("#screen")).boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.02, `full screen at ${box.width} x ${box.height}`);
  assert.equal(await shown.$eval("#screen", c => getComputedStyle(c).imageRendering), "pixelated");
  await shown.keyboard.press("Escape");
  await shown.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await waitFor(() => shown.evaluate(() => !document.fullscreenElement && !document.body.classList.contains("filling")),
                left => left);
  assert.ok(await shown.evaluate(() => !document.fullscreenElement && !document.body.classList.contains("filling")));
  // A desktop window (puppeteer opens the page again for it).
  await shown.setViewport({ width: 1280, height: 900 });
  await expectRow(shown, 1, "         ***  Z E N O V A R  --  the Planetarium Simulator  ***");
  await shown.screenshot({ path: join(shots, "desktop_title.png") });
  await shown.browserContext().close();
});
