// The program in a real browser (Debian's chromium, headless), from tools/web's server, typed
// at and read back as a person sees it: the title, the dialogue of the 1985 March 1 example,
// its chart pixel for pixel against the native chart tool's, the menu, the printed report
// byte for byte against the native tool's, a user's object file, a name never uploaded,
// hostile uploads, the break and leaving through the menu.
// Usage: node --test browser_e2e.test.mjs   with ZENOVAR_CHART set to the native zenovar-chart
// and ZENOVAR_SCREENSHOTS to a folder for the screenshots of each step.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  ExampleArguments, cellPixels, endPageTests, nativeChartBits as nativeChartBitsOf, pbmBits, readBitmap, readFont,
  readScreen, startPageTests, waitFor,
} from "./page_driver.mjs";

const nativeChart = process.env.ZENOVAR_CHART;
const shots = process.env.ZENOVAR_SCREENSHOTS || mkdtempSync(join(tmpdir(), "zenovar-shots-"));
mkdirSync(shots, { recursive: true });
const work = mkdtempSync(join(tmpdir(), "zenovar-browser-"));

const TitleRow1 = "         ***  Z E N O V A R  --  the Planetarium Simulator  ***";
const Example = ExampleArguments;
const PcYellow = [0xFF, 0xFF, 0x55];

let server;
let browser;
let page;
let glyphs;
const pageErrors = [];

// The native tool run where the shipped catalogue is its first, as the page's program has it.
function native(args) {
  const result = spawnSync(nativeChart, args, { cwd: work });
  return result;
}

const nativeChartBits = args => nativeChartBitsOf(nativeChart, work, args);

async function shot(name) {
  await page.screenshot({ path: join(shots, name + ".png") });
}

const screen = () => readScreen(page, glyphs);

async function expectRow(number, text) {
  const seen = await waitFor(screen, s => s.rows[number - 1] === text);
  if (seen.rows[number - 1] !== text) await shot("failure");
  assert.equal(seen.rows[number - 1], text, `row ${number}; the screen:\n${seen.rows.join("\n")}`);
  return seen;
}

async function rowHas(number, text) {
  const seen = await waitFor(screen, s => s.rows[number - 1].includes(text));
  assert.ok(seen.rows[number - 1].includes(text),
            `row ${number} without "${text}"; the screen:\n${seen.rows.join("\n")}`);
}

async function type(text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

async function answer(number, prompt, text) {
  await expectRow(number, prompt);
  await type(text);
}

// The whole entry of the parameters, from the year's prompt to the plot option.
async function enterExample(option, fileName) {
  await answer(5, "Year (1975-2000): ?", "1985");
  await answer(6, "Month (1-12): ?", "3");
  await answer(7, "Day (1-31): ?", "1");
  await answer(9, "Hour (0-24): ?", "22");
  await answer(11, "West Longitude (0-360): ?", "80");
  await answer(12, "Latitude (+90--90): ?", "40");
  await answer(14, "HORIZON (N-E-S-W):?", "s");
  await answer(20, "   Enter Option: ?", String(option));
  if (fileName !== undefined) await answer(21, "       enter file name:?", fileName);
}

function differing(expected, seen) {
  let count = 0;
  for (let i = 0; i < expected.length; ++i) if (expected[i] !== seen[i]) ++count;
  return count;
}

// The canvas holds exactly the expected bitmap, and the page shows it at its scale: the
// centre of every chart pixel's area on the screen has that pixel's colour.
async function expectChart(expected, name) {
  const seen = await waitFor(() => readBitmap(page), bits => bits === expected);
  await shot(name);
  assert.equal(differing(expected, seen), 0, `${name}: canvas pixels differing from the native chart`);

  const box = await (await page.$("#screen")).boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `shown at ${box.width} x ${box.height}, not 4:3`);
  const png = await page.screenshot({ encoding: "base64", clip: box });
  const wrong = await page.evaluate(async (png, expected, width, height) => {
    const image = await createImageBitmap(await (await fetch("data:image/png;base64," + png)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const scaleX = image.width / 640;
    const scaleY = image.height / 200;
    let wrong = 0;
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 640; ++x) {
        const at = (Math.floor((y + 0.5) * scaleY) * image.width + Math.floor((x + 0.5) * scaleX)) * 4;
        const white = data[at] > 200 && data[at + 1] > 200 && data[at + 2] > 200;
        const black = data[at] < 50 && data[at + 1] < 50 && data[at + 2] < 50;
        if (!(expected[y * 640 + x] === "1" ? white : black)) ++wrong;
      }
    }
    return wrong;
  }, png, expected, box.width, box.height);
  assert.equal(wrong, 0, `${name}: pixels of the page's picture differing from the native chart`);
}

async function printerBytes() {
  return Buffer.from(await page.evaluate(async () => {
    const link = document.getElementById("printer-file");
    return Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer()));
  }));
}

const text = selector => page.$eval(selector, element => element.textContent);
const visible = selector => page.$eval(selector, element => !element.hidden);

async function startAgain() {
  assert.ok(await visible("#start-again"), "the page offers no new start");
  await page.click("#start-again");
  await expectRow(1, TitleRow1);
}

before(async () => {
  ({ server, browser } = await startPageTests(nativeChart, work));
  glyphs = readFont();
  page = await browser.newPage();
  page.on("pageerror", error => pageErrors.push(error.message));
  await page.setViewport({ width: 1000, height: 800 });
  await page.goto(server.url);
});

after(async () => {
  await endPageTests(work, { server, browser });
  console.log("screenshots in " + shots);
});

test("the title in its colours, the canvas taking the keys", async () => {
  const seen = await expectRow(1, TitleRow1);
  await expectRow(20, "For help with the program refer to the file ZENOVAR.DOC.");
  await expectRow(23, "Press any key to begin . . .");
  assert.deepEqual(seen.colours[0][9], PcYellow, "the title is not yellow");
  // The key prompt blinks: within a second it is seen both shown and gone.
  const gone = await waitFor(screen, s => s.rows[22] === "", 2000);
  assert.equal(gone.rows[22], "", "the key prompt does not blink");
  await expectRow(23, "Press any key to begin . . .");
  await shot("title");
  assert.equal(await page.evaluate(() => document.activeElement.id), "keys", "the keys are not the program's");
  // Focus elsewhere, then a click on the canvas takes it back.
  await page.focus("#object-file");
  assert.notEqual(await page.evaluate(() => document.activeElement.id), "keys");
  await page.click("#screen");
  assert.equal(await page.evaluate(() => document.activeElement.id), "keys", "a click on the screen does not give the program the keys");
});

test("the 1985 March 1 example through the dialogue, its chart pixel for pixel", async () => {
  await page.keyboard.press("x");
  await expectRow(1, "              Enter Parameters");
  // Keys that are not text never reach the screen; Backspace erases.
  await expectRow(5, "Year (1975-2000): ?");
  // The cursor after the prompt's "? ": the cell's two bottom pixel rows, blinking.
  const cursorOn = [0, 0, 0, 0, 0, 0, 0xFF, 0xFF].join();
  const cursorOff = [0, 0, 0, 0, 0, 0, 0, 0].join();
  for (const state of [cursorOn, cursorOff, cursorOn]) {
    const seen = await waitFor(() => cellPixels(page, 5, 21), cell => cell.join() === state, 2000);
    assert.equal(seen.join(), state, "the cursor does not blink at row 5, column 21");
  }
  await page.keyboard.type("19");
  for (const key of ["ArrowLeft", "Escape", "F2", "Delete", "Shift"]) await page.keyboard.press(key);
  await page.keyboard.type("7");
  await page.keyboard.press("Backspace");
  await expectRow(5, "Year (1975-2000): ? 19");
  await page.keyboard.type("85");
  await page.keyboard.press("Enter");
  await answer(6, "Month (1-12): ?", "3");
  await answer(7, "Day (1-31): ?", "1");
  await answer(9, "Hour (0-24): ?", "22");
  await answer(11, "West Longitude (0-360): ?", "80");
  await answer(12, "Latitude (+90--90): ?", "40");
  await answer(14, "HORIZON (N-E-S-W):?", "s");
  await answer(20, "   Enter Option: ?", "2");
  await expectChart(nativeChartBits([...Example, "--option", "2"]), "chart_option_2");
});

test("#play-night plays the night from the chart's instant, and a key brings the chart back", async () => {
  const chart = nativeChartBits([...Example, "--option", "2"]);
  assert.equal(await readBitmap(page), chart, "the chart stands before the play");
  assert.equal(await page.$eval("#play-night", button => button.disabled), false, "the button while a chart stands");
  await page.click("#play-night");
  // A frame of the night is the chart tool's own chart of its instant: 15 minutes on, and
  // 3 hours on, past midnight (1985 March 2, 1 h).
  const place = Example.slice(Example.indexOf("--west-longitude"));
  for (const [day, hour] of [["1", "22.25"], ["2", "1"]]) {
    const expected = nativeChartBits(["--year", "1985", "--month", "3", "--day", day, "--hour", hour, ...place,
                                      "--option", "2"]);
    const seen = await waitFor(() => readBitmap(page), bits => bits === expected);
    assert.equal(differing(expected, seen), 0, `the night's frame of March ${day}, ${hour} h`);
  }
  await shot("night_playing");
  await page.keyboard.press("x");
  const back = await waitFor(() => readBitmap(page), bits => bits === chart);
  assert.equal(differing(chart, back), 0, "the chart back as it was");
  // The key that stopped the play was not the program's: it still waits at DONE.
  await new Promise(resolve => setTimeout(resolve, 400));
  assert.equal(await readBitmap(page), chart, "still the chart, not the menu");
});

test("the menu after the chart", async () => {
  await page.keyboard.press("x");
  await expectRow(1, "Z E N O V A R  --  Planetarium Options:");
  await expectRow(2, "---------------------------------------");
  await expectRow(4, "1 = Change Year");
  await expectRow(20, "12 = Exit to DOS");
  await expectRow(22, "Enter Option: ?");
  await shot("menu");
});

test("option 9: the report in the printer's file, its link's bytes the native report's", async () => {
  assert.equal(await text("#printer-count"), "no reports");
  await type("9");
  const count = await waitFor(() => text("#printer-count"), t => t === "1 report");
  assert.equal(count, "1 report");
  const reportFile = join(work, "native.prn");
  const run = native([...Example, "--option", "2", "--report", reportFile]);
  assert.equal(run.status, 0, String(run.stderr));
  const expected = readFileSync(reportFile);
  const seen = await printerBytes();
  assert.ok(seen.equals(expected), `printer link bytes differ from the native report:\n${seen}\n---\n${expected}`);
  assert.ok(seen.includes("\r\n"), "the report's lines end without carriage returns");
  assert.equal(await page.$eval("#printer-file", a => a.getAttribute("download")), "ZENOVAR.PRN");
  // A second report is appended.
  await expectRow(22, "Enter Option: ?");
  await type("9");
  assert.equal(await waitFor(() => text("#printer-count"), t => t === "2 reports"), "2 reports");
  assert.ok((await printerBytes()).equals(Buffer.concat([expected, expected])), "the second report is not appended");
});

test("an uploaded object file, named at the prompt in another letter case, and its chart", async () => {
  const objects = join(work, "MyStars.dat");
  writeFileSync(objects, "3.2,0,12,0,1\r\n4.1,0,25,0,7\r\n2.6,0,-5,0,12\r\n5,0,2,0,20\r\n999,0,0,0,0\r\n");
  await (await page.$("#object-file")).uploadFile(objects);
  assert.equal(await waitFor(() => text("#object-status"), t => t.includes("MyStars.dat is there")),
               "MyStars.dat is there (68 bytes).");
  await page.focus("#screen");
  await expectRow(22, "Enter Option: ?");
  await type("11");
  await enterExample(3, "MYSTARS.DAT");
  const expected = nativeChartBits([...Example, "--option", "3", "--object-file", "MyStars.dat"]);
  assert.notEqual(expected, nativeChartBits([...Example, "--option", "2"]), "the objects change nothing");
  await expectChart(expected, "chart_object_file");
  await page.keyboard.press("x");
  await expectRow(22, "Enter Option: ?");
});

test("hostile uploads are refused by name or read as the terminal reads them", async () => {
  // Names no plain file of the folder can have, made in the page as a browser may hand them.
  await page.evaluate(() => {
    const files = new DataTransfer();
    files.items.add(new File(["999,0,0,0,0\r\n"], "../ESCAPE.DAT"));
    files.items.add(new File(["999,0,0,0,0\r\n"], "ZENOVAR.PRN"));
    files.items.add(new File(["999,0,0,0,0\r\n"], ".."));
    const input = document.getElementById("object-file");
    input.files = files.files;
    input.dispatchEvent(new Event("change"));
  });
  const status = await waitFor(() => text("#object-status"), t => t.split("refused").length === 4);
  assert.equal(status.split("refused").length, 4, status);
  assert.equal((await printerBytes()).length > 0, true, "the printer's file was replaced");
  // Binary bytes and a 16 MiB file without its end record: the same outcome as natively.
  const binary = Buffer.alloc(65536);
  for (let i = 0; i < binary.length; ++i) binary[i] = (i * 7919) % 256;
  writeFileSync(join(work, "BINARY.DAT"), binary);
  writeFileSync(join(work, "ENDLESS.DAT"), "1,".repeat(8 * 1024 * 1024));
  for (const name of ["BINARY.DAT", "ENDLESS.DAT"]) {
    await (await page.$("#object-file")).uploadFile(join(work, name));
    assert.ok((await waitFor(() => text("#object-status"), t => t.startsWith(name + " is there"))).startsWith(name));
    const run = native([...Example, "--option", "3", "--object-file", name, "--pbm", join(work, "hostile.pbm")]);
    const fault = String(run.stderr).trim().replace(/^zenovar-chart: /, "");
    await page.focus("#screen");
    await expectRow(22, "Enter Option: ?");
    await type("11");
    await enterExample(3, name);
    if (run.status === 0) {
      await expectChart(pbmBits(readFileSync(join(work, "hostile.pbm"))), "chart_" + name);
      await page.keyboard.press("x");
      await expectRow(22, "Enter Option: ?");
    } else {
      assert.ok(fault.includes(" at address "), "native tool's outcome: " + fault);
      await rowHas(25, fault);
      await shot("fault_" + name);
      await startAgain();
      await page.keyboard.press("x");
      await enterExample(1);
      await waitFor(() => readBitmap(page), bits => !bits.includes("?"));
      await page.keyboard.press("x");
      await expectRow(22, "Enter Option: ?");
    }
  }
});

test("a name never uploaded: the fault report under the chart, then a new start", async () => {
  await type("11");
  await enterExample(3, "NOSUCH.DAT");
  await rowHas(25, "File not found at address 0401:0001");
  await shot("file_not_found");
  assert.equal(await text("#run-status"), "The program has stopped.");
  await startAgain();
  // The printer's file is the page's, not the run's: its reports are still there.
  assert.equal(await text("#printer-count"), "2 reports");
});

// The page's program sees only its folder: a terminal device, which emscripten would read by
// asking the page for a line, is not there.
test("a device's name typed at the prompt is a name never uploaded", async () => {
  await page.keyboard.press("x");
  await enterExample(3, "/dev/tty");
  await rowHas(25, "File not found at address 0401:0001");
  await startAgain();
});

test("a value out of range, then the break at a prompt", async () => {
  await page.keyboard.press("Enter");
  // Its message for a second's pause, then the entry from its heading again; keys typed
  // during the pause wait for the prompt.
  await answer(5, "Year (1975-2000): ?", "1970");
  await expectRow(1, "              INPUT OUT OF RANGE");
  const paused = Date.now();
  await page.keyboard.type("19");
  await expectRow(5, "Year (1975-2000): ? 19");
  assert.ok(Date.now() - paused >= 900, "the pause was shorter than a second");
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  await expectRow(6, "*Break*");
  await startAgain();
});

test("option 12 leaves the STOP line on the display and offers a new start", async () => {
  await page.keyboard.press("x");
  await enterExample(1);
  await waitFor(() => readBitmap(page), bits => !bits.includes("?"));
  await page.keyboard.press("x");
  await answer(22, "Enter Option: ?", "12");
  await expectRow(21, "Enter Option: ? 12");
  await expectRow(23, "STOP at address 0103:000C");
  await shot("stop");
  assert.equal(await text("#run-status"), "The program has ended.");
  // Keys after the end go nowhere; the screen stays.
  await page.keyboard.type("1985");
  await expectRow(23, "STOP at address 0103:000C");
  await startAgain();
  assert.deepEqual(pageErrors, [], "errors in the page");
});
