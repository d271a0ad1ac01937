// Driving the page as a person would: tools/web's server on a free loopback port, Debian's
// chromium through puppeteer-core, keys typed on the canvas, and the canvas read back (its
// text cells decoded with the page's own font, its chart as a bitmap).
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { copyFileSync, readFileSync, rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const SourceTree = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const Chromium = process.env.ZENOVAR_CHROMIUM || "/usr/bin/chromium";

// Starts `tools/web --no-build --port 0` and resolves with its address and a stop function.
export function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(join(SourceTree, "tools", "web"), ["--no-build", "--port", "0"],
                         { stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    let errors = "";
    const timer = setTimeout(() => {
      server.kill();
      reject(new Error("tools/web said no address within 20 s: " + output + errors));
    }, 20000);
    server.stdout.on("data", chunk => {
      output += chunk;
      const address = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (address) {
        clearTimeout(timer);
        resolve({
          url: address[0],
          stop: () => new Promise(done => {
            if (server.exitCode !== null) return done();
            server.once("exit", () => done());
            server.kill("SIGINT");
          }),
        });
      }
    });
    server.stderr.on("data", chunk => { errors += chunk; });
    server.on("exit", code => {
      clearTimeout(timer);
      reject(new Error(`tools/web ended (status ${code}) before serving: ${output}${errors}`));
    });
  });
}

// Root has no sandbox to drop into (CI runs as root); the test's pages are our own.
export function launchBrowser() {
  return puppeteer.launch({
    executablePath: Chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--mute-audio"],
  });
}

// What a file of page tests starts from: the native chart tool named, the shipped catalogue
// copied into the test's folder (the native tool looks there first, as the page's program
// does), the server and the browser. Resolves with { server, browser }.
export async function startPageTests(nativeChart, work) {
  assert.ok(nativeChart, "ZENOVAR_CHART must name the native zenovar-chart");
  copyFileSync(join(SourceTree, "data", "ZENOVAR.DAT"), join(work, "ZENOVAR.DAT"));
  const server = await startServer();
  try {
    return { server, browser: await launchBrowser() };
  } catch (error) {
    await server.stop();
    throw error;
  }
}

// After the file's tests: whichever of the browser and the server was started is stopped, and
// the test's folder removed.
export async function endPageTests(work, { server, browser } = {}) {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(work, { recursive: true, force: true });
}

// The page's font, from the same table the program draws with: eight row bytes to a
// character.
export function readFont() {
  const text = readFileSync(join(SourceTree, "web", "pc_font.cpp"), "utf8");
  const glyphs = [];
  for (const match of text.matchAll(/\{(0x[0-9A-F]{2}(?:, 0x[0-9A-F]{2}){7})\},\s+\/\/ (\d+)/g)) {
    glyphs.push({ rows: match[1].split(", ").map(Number), character: String.fromCharCode(Number(match[2])) });
  }
  if (glyphs.length !== 95) throw new Error(`web/pc_font.cpp: ${glyphs.length} glyphs read, not 95`);
  return glyphs;
}

// The 25 rows of text the canvas shows, with the colour of each cell's first lit pixel. A cell
// whose pixels are no glyph reads as "\u0000"; the cursor (the two bottom pixel rows lit)
// is read through.
export async function readScreen(page, glyphs) {
  return page.evaluate(glyphs => {
    const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 200).data;
    const byRows = new Map(glyphs.map(g => [g.rows.join(","), g.character]));
    const rows = [];
    const colours = [];
    for (let row = 0; row < 25; ++row) {
      let line = "";
      const lineColours = [];
      for (let column = 0; column < 80; ++column) {
        const mask = [];
        let colour = null;
        for (let y = 0; y < 8; ++y) {
          let bits = 0;
          for (let x = 0; x < 8; ++x) {
            const at = ((row * 8 + y) * 640 + column * 8 + x) * 4;
            if (data[at] || data[at + 1] || data[at + 2]) {
              bits |= 0x80 >> x;
              if (colour === null) colour = [data[at], data[at + 1], data[at + 2]];
            }
          }
          mask.push(bits);
        }
        let character = byRows.get(mask.join(","));
        if (character === undefined && mask[6] === 0xFF && mask[7] === 0xFF) {
          const under = glyphs.find(g => g.rows.slice(0, 6).join(",") === mask.slice(0, 6).join(","));
          character = under ? under.character : undefined;
        }
        line += character === undefined ? "\u0000" : character;
        lineColours.push(colour);
      }
      rows.push(line.replace(/ +$/, ""));
      colours.push(lineColours);
    }
    return { rows, colours };
  }, glyphs);
}

// The canvas as the chart's 640 x 200 bitmap: "1" for a white pixel, "0" for black, "?" for
// any other colour (a text screen, or a chart that is not one).
export async function readBitmap(page) {
  return page.evaluate(() => {
    const data = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 200).data;
    let bits = "";
    for (let i = 0; i < data.length; i += 4) {
      const sum = data[i] + data[i + 1] + data[i + 2];
      bits += sum === 0 ? "0" : sum === 765 ? "1" : "?";
    }
    return bits;
  });
}

// A binary PBM (P4) of 640 x 200 as the same string of "0" and "1".
export function pbmBits(bytes) {
  const header = "P4\n640 200\n";
  if (bytes.subarray(0, header.length).toString("latin1") !== header) throw new Error("not a 640 x 200 P4 file");
  let bits = "";
  for (const byte of bytes.subarray(header.length)) bits += byte.toString(2).padStart(8, "0");
  if (bits.length !== 640 * 200) throw new Error(`PBM holds ${bits.length} pixels, not 128000`);
  return bits;
}

// Polls `probe` every 50 ms until `accept` takes its result or the time is up; returns the last
// result either way, so the caller's assertion shows what was there.
export async function waitFor(probe, accept, milliseconds = 10000) {
  const until = Date.now() + milliseconds;
  let seen = await probe();
  while (!accept(seen) && Date.now() < until) {
    await new Promise(resolve => setTimeout(resolve, 50));
    seen = await probe();
  }
  return seen;
}

// Waits until row `number` (1-based) of the screen reads `text`, and fails showing the whole
// screen if it does not within the time.
export async function expectScreenRow(page, glyphs, number, text, milliseconds = 10000) {
  const seen = await waitFor(() => readScreen(page, glyphs), s => s.rows[number - 1] === text, milliseconds);
  assert.equal(seen.rows[number - 1], text, `row ${number}; the screen:\n${seen.rows.join("\n")}`);
}

// Types the text and then Enter on the focused page.
export async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

// Pastes the text into the page's key field, as the browser does when the user pastes.
export function pasteText(page, text) {
  return page.evaluate(text => {
    const data = new DataTransfer();
    data.setData("text/plain", text);
    document.getElementById("keys").dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true,
                                                                               cancelable: true }));
  }, text);
}

// The text of the element the selector finds.
export const textOf = (page, selector) => page.$eval(selector, element => element.textContent);

// A site of the test's own (a copy of the build's, which the test may change as a new build
// would) served by the same server tools/web runs, on a free loopback port.
export function serveSite(folder) {
  return new Promise((resolve, reject) => {
    const served = spawn("python3", [join(SourceTree, "web", "serve.py"), folder, "0"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    served.stdout.on("data", chunk => {
      const address = String(chunk).match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (address) resolve({ url: address[0], stop: () => served.kill("SIGINT") });
    });
    served.on("exit", code => reject(new Error("the copy's server ended: " + code)));
  });
}

// The lit pixels of one text cell (1-based row and column), a byte to a pixel row.
export async function cellPixels(page, row, column) {
  return page.evaluate((row, column) => {
    const data = document.getElementById("screen").getContext("2d")
      .getImageData((column - 1) * 8, (row - 1) * 8, 8, 8).data;
    const rows = [];
    for (let y = 0; y < 8; ++y) {
      let bits = 0;
      for (let x = 0; x < 8; ++x) {
        const at = (y * 8 + x) * 4;
        if (data[at] || data[at + 1] || data[at + 2]) bits |= 0x80 >> x;
      }
      rows.push(bits);
    }
    return rows;
  }, row, column);
}

// The 1985 March 1 example (22 h UT, 80 W, 40 N, facing south) as the chart tool's arguments.
export const ExampleArguments = ["--year", "1985", "--month", "3", "--day", "1", "--hour", "22",
                                 "--west-longitude", "80", "--latitude", "40", "--horizon", "S"];

// The native chart tool's chart for `args` as the bits of its PBM, run in `folder` so that the
// shipped catalogue is found first, as the page's program finds it.
export function nativeChartBits(chartTool, folder, args) {
  const picture = join(folder, "native.pbm");
  const run = spawnSync(chartTool, [...args, "--pbm", picture], { cwd: folder });
  if (run.status !== 0) throw new Error("native chart tool: " + run.stderr);
  return pbmBits(readFileSync(picture));
}
