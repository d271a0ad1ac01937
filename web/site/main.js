// The page around the program: its keys, its screen's size and text, the address, the kept
// files and the printer, uploads, the night in motion, the real places, the saved pictures, offline use; then
// the program itself, whose devices they are (web/browser_session.cpp calls Module.zenovar).
// Every module is named here, the ones the others import too, so that the browser asks for
// all of them at once rather than a level at a time.
import "./program.js";
import "./sound.js";
import "./storage.js";
import "./copying.js";
import "./layout.js";
import "./night_vision.js";
import "./night.js";
import "./real_places.js";
import "./save_picture.js";
import "./keys.js";
import "./screen_text.js";
import "./address.js";
import "./printer.js";
import "./uploads.js";
import "./offline.js";
import "./loader.js";
