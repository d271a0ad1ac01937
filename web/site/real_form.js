// The real sky on the page, beside the 1980s program: the form #real-form (a local date and
// time, a city of the table or the coordinates, facing, plot option) and the button
// #tonight-here draw the chart tool's --sky real chart on the screen, over whatever the
// program shows; it stands until a key, and then the program's own screen is back. The
// address ?sky=real&city=...&date=YYYY-MM-DDTHH:MM&facing=S&plot=2 (or tz=, west= and lat=
// instead of the city; neither: the date is UT) draws it as the page opens, and the share link
// gives that address for the chart shown. Local time becomes UT with the browser's own zone
// database (Intl); the chart itself comes from the page's program (app/real_web.cpp).
import { coverScreen, onRunBegins, screenCovered, takenText, uncoverScreen } from "./program.js";
import { setShareLink } from "./address.js";
import { nightPlaying, setRealNight, stopNight } from "./night.js";
import { hideRealPlaces } from "./real_places.js";
import { setShownNote } from "./screen_text.js";

const form = document.getElementById("real-form");
const box = document.getElementById("real-sky");
const dateField = document.getElementById("real-date");
const cityField = document.getElementById("real-city");
const suggestions = document.getElementById("real-cities");
const westField = document.getElementById("real-west");
const latField = document.getElementById("real-lat");
const zoneField = document.getElementById("real-tz");
const facingField = document.getElementById("real-facing");
const plotField = document.getElementById("real-plot");
const told = document.getElementById("real-told");
const tonightHere = document.getElementById("tonight-here");
const keys = document.getElementById("keys");

const Shown = "Shown: the real sky of the date and place, as the chart tool's --sky real draws it. " +
              "Any key brings the program's screen back.";

let ready = false;
onRunBegins(() => { ready = true; });

// A text for the program, in memory it frees with Module._free.
function programText(text) {
  const bytes = Module.lengthBytesUTF8(text) + 1;
  const pointer = Module._malloc(bytes);
  Module.stringToUTF8(text, pointer, bytes);
  return pointer;
}

// A city of the table: { name, zone, lat, east } (name as "Name, CC"), or { close: [...] }.
function findCity(typed) {
  const pointer = programText(typed);
  const text = takenText(Module._zenovar_real_form_city(pointer));
  Module._free(pointer);
  if (text.startsWith("?")) return { close: text.split("\n").slice(1) };
  const [name, zone, lat, east] = text.split("\t");
  return { name, zone, lat: Number(lat), east: Number(east) };
}

// The wall clock of `zone` at the instant `ms` (milliseconds since 1970 UT), read as if UT.
function wallClock(zone, ms) {
  const format = new Intl.DateTimeFormat("en-US", { timeZone: zone, hourCycle: "h23", year: "numeric",
    month: "numeric", day: "numeric", hour: "numeric", minute: "numeric", second: "numeric" });
  const part = {};
  for (const { type, value } of format.formatToParts(new Date(ms))) part[type] = Number(value);
  return Date.UTC(part.year, part.month - 1, part.day, part.hour % 24, part.minute, part.second);
}

// The UT instant of a local date and time in `zone`, or a sentence why there is none. Where
// the clocks went back, the first of the two instants.
export function universalOf(zone, year, month, day, hour, minute) {
  const wall = Date.UTC(year, month - 1, day, hour, minute);
  try { new Intl.DateTimeFormat("en-US", { timeZone: zone }); } catch (e) {
    return { refusal: `The time zone "${zone}" is not known to this browser.` };
  }
  // The offsets a day either side: the earlier instant that shows this wall clock wins.
  const candidates = [];
  for (const probe of [wall - 86400000, wall + 86400000]) {
    const instant = wall - (wallClock(zone, probe) - probe);
    if (wallClock(zone, instant) === wall && !candidates.includes(instant)) candidates.push(instant);
  }
  const direct = wall - (wallClock(zone, wall) - wall);
  if (wallClock(zone, direct) === wall && !candidates.includes(direct)) candidates.push(direct);
  if (candidates.length === 0)
    return { refusal: "That local time was skipped when the clocks went forward in " + zone + "." };
  return { ms: Math.min(...candidates) };
}

// "YYYY-MM-DDTHH:MM" read strictly.
function dateParts(text) {
  const match = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/.exec(text || "");
  if (!match) return null;
  const [year, month, day, hour, minute] = match.slice(1).map(Number);
  const check = new Date(Date.UTC(year, month - 1, day, hour, minute));
  if (check.getUTCFullYear() !== year || check.getUTCMonth() !== month - 1 || check.getUTCDate() !== day ||
      hour > 23 || minute > 59) return null;
  return { year, month, day, hour, minute };
}

function say(text) {
  told.textContent = text || "";
  told.hidden = !text;
}

// Draws the chart: `place` is { city } or { west, lat } (texts as typed), `ms` the UT instant,
// `zone` the place's clock for the time line (null: UT). Returns a sentence why not, or null
// once it stands.
function draw(place, ms, zone, facing, plot) {
  const at = new Date(ms);
  const texts = [place.city || "", place.west || "", place.lat || "", facing, plot].map(programText);
  // The place's clock: known (1), its date and time of day, its offset from UT in seconds.
  let local = [0, 0, 0, 0, 0, 0, 0];
  if (zone) {
    const wall = wallClock(zone, ms);
    const shown = new Date(wall);
    local = [1, shown.getUTCFullYear(), shown.getUTCMonth() + 1, shown.getUTCDate(), shown.getUTCHours(),
             shown.getUTCMinutes(), Math.round((wall - ms) / 1000)];
  }
  const view = Module._zenovar_real_form_draw(texts[0], texts[1], texts[2], at.getUTCFullYear(), at.getUTCMonth() + 1,
                                               at.getUTCDate(), at.getUTCHours(), at.getUTCMinutes(),
                                               at.getUTCSeconds(), ...local, texts[3], texts[4]);
  for (const pointer of texts) Module._free(pointer);
  const refusal = takenText(Module._zenovar_real_form_refusal(view));
  if (refusal === null) {
    stopNight();
    hideRealPlaces();
    Module._zenovar_real_form_show(view);
    setShownNote(Shown);
    // The night from this chart's instant and place, its frames' time lines in UT.
    setRealNight(() => {
      const again = [place.city || "", place.west || "", place.lat || "", facing, plot].map(programText);
      const handle = Module._zenovar_real_night_open(again[0], again[1], again[2], at.getUTCFullYear(),
                                                     at.getUTCMonth() + 1, at.getUTCDate(), at.getUTCHours(),
                                                     at.getUTCMinutes(), at.getUTCSeconds(), again[3], again[4]);
      for (const pointer of again) Module._free(pointer);
      return handle;
    });
  }
  Module._zenovar_real_form_close(view);
  return refusal;
}

// The form's values as the address writes them; null with the reason said when they cannot be.
function addressOfForm() {
  const settings = { sky: "real" };
  if (cityField.value.trim() !== "") settings.city = cityField.value.trim();
  else if (westField.value.trim() !== "" || latField.value.trim() !== "") {
    if (zoneField.value.trim() !== "") settings.tz = zoneField.value.trim();
    settings.west = westField.value.trim();
    settings.lat = latField.value.trim();
  }
  settings.date = dateField.value;
  settings.facing = facingField.value;
  settings.plot = plotField.value;
  return settings;
}

// Draws the chart an address's values (or the form's) ask for; the reason when it cannot.
function drawSettings(settings) {
  const when = dateParts(settings.date);
  if (!when) return `The date "${settings.date || ""}" is refused; accepted: YYYY-MM-DDTHH:MM, a date and a time of its day.`;
  let place;
  let zone = null;  // none: the date is UT
  if (settings.city) {
    const city = findCity(settings.city);
    if (!city.name) {
      return `"${settings.city}" is not in the table of cities` +
             (city.close.length ? "; close names: " + city.close.join("; ") : "; give the coordinates instead") + ".";
    }
    place = { city: city.name };
    zone = city.zone;
  } else if (settings.west !== undefined || settings.lat !== undefined) {
    place = { west: settings.west || "", lat: settings.lat || "" };
    if (settings.tz) zone = settings.tz;
  } else {
    return "Give a city, or the west longitude and the latitude.";
  }
  // The page's real sky has no object file to read: plot option 3 is the program's.
  if (settings.plot === "3") return "Plot option 3 reads an object file, which the real sky on this page does not; give 1 or 2.";
  const instant = zone === null ? { ms: Date.UTC(when.year, when.month - 1, when.day, when.hour, when.minute) }
                                 : universalOf(zone, when.year, when.month, when.day, when.hour, when.minute);
  if (instant.refusal) return instant.refusal;
  const refusal = draw(place, instant.ms, zone, settings.facing || "S", settings.plot || "2");
  if (refusal === null) setShareLink(settings);
  return refusal;
}

// Any key but a modifier takes the chart away; all but the break are used up. Keys typed into
// the form stay the form's and leave the chart standing, for the next one to be asked.
const Modifiers = new Set(["Control", "Shift", "Alt", "Meta", "CapsLock", "AltGraph"]);
export const keyIsForm = event => event.target instanceof Element && event.target.closest("#real-sky") !== null;
export function realFormTakesKey(event) {
  // A key while the night plays stops the play, and the chart is back.
  if (!screenCovered() || keyIsForm(event) || nightPlaying()) return false;
  if (Modifiers.has(event.key)) return true;
  hideRealSky();
  return !(event.ctrlKey && (event.key === "c" || event.key === "C"));
}

// The program's screen back; whether the real sky was shown.
export function hideRealSky() {
  if (!screenCovered()) return false;
  stopNight();
  setRealNight(null);
  uncoverScreen();
  setShownNote(null);
  return true;
}
// "Start again" is the 1980s program's, on its own screen.
document.getElementById("start-again").addEventListener("click", hideRealSky);

// The form filled from the settings, so that what is drawn is what the form shows.
function fillForm(settings) {
  dateField.value = settings.date || "";
  cityField.value = settings.city || "";
  westField.value = settings.west || "";
  latField.value = settings.lat || "";
  zoneField.value = settings.tz || "";
  facingField.value = ["N", "E", "S", "W"].includes((settings.facing || "").toUpperCase())
    ? settings.facing.toUpperCase() : "S";
  plotField.value = settings.plot === "1" ? "1" : "2";
}

form.addEventListener("submit", event => {
  event.preventDefault();
  if (!ready) return say("The page's program is still loading.");
  say(drawSettings(addressOfForm()));
  if (told.hidden) keys.focus({ preventScroll: true });
});

// Suggestions from the table while a name is typed.
cityField.addEventListener("input", () => {
  if (!ready) return;
  const pointer = programText(cityField.value);
  const text = takenText(Module._zenovar_real_form_suggestions(pointer));
  Module._free(pointer);
  suggestions.replaceChildren(...text.split("\n").filter(line => line).map(line => {
    const option = document.createElement("option");
    option.value = line.split("\t")[0];
    return option;
  }));
});

// A number to the nearest hundredth, as its shortest text.
const hundredths = value => String(Math.round(value * 100) / 100);

// The device's clock to the minute, the local date-time field's text in the browser's zone.
function localFieldText(ms) {
  const at = new Date(ms);
  const two = n => String(n).padStart(2, "0");
  return `${at.getFullYear()}-${two(at.getMonth() + 1)}-${two(at.getDate())}T${two(at.getHours())}:${two(at.getMinutes())}`;
}

tonightHere.addEventListener("click", () => {
  if (!ready) return say("The page's program is still loading.");
  // The clock read at the tap, to the minute.
  const now = Math.floor(Date.now() / 60000) * 60000;
  const searchInstead = why => {
    box.open = true;
    say(why + " Find a city instead.");
    // After the tap's own return of the keys to the program.
    setTimeout(() => cityField.focus(), 0);
  };
  if (!navigator.geolocation) return searchInstead("This browser gives no location.");
  navigator.geolocation.getCurrentPosition(position => {
    const lat = Math.round(position.coords.latitude * 100) / 100;
    const east = Math.round(position.coords.longitude * 100) / 100;
    const settings = { sky: "real", tz: Intl.DateTimeFormat().resolvedOptions().timeZone, west: hundredths(-east || 0),
                       lat: hundredths(lat), date: localFieldText(now), facing: lat < 0 ? "N" : "S", plot: "2" };
    fillForm(settings);
    const refusal = draw({ west: settings.west, lat: settings.lat }, now, settings.tz, settings.facing, settings.plot);
    if (refusal === null) {
      setShareLink(settings);
      say(null);
      keys.focus({ preventScroll: true });
    } else {
      say(refusal);
    }
  }, () => searchInstead("The location was not given."), { timeout: 20000, maximumAge: 60000 });
});

// The address's chart, once the program runs.
const asked = new URLSearchParams(location.search);
if (asked.get("sky") === "real") {
  const settings = Object.fromEntries(asked.entries());
  fillForm(settings);
  box.open = true;
  let drawn = false;
  // After the program's first turn, not from inside its start.
  onRunBegins(() => setTimeout(() => {
    if (drawn) return;
    drawn = true;
    const refusal = drawSettings(settings);
    if (refusal !== null) say(refusal);
  }, 0));
}
say(null);
