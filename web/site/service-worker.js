"use strict";
// Keeps the site's files so the page opens offline. Each request goes to the network first, so
// a new build is taken (and kept) on the next visit online; only when the network fails does
// the kept copy answer.
const Kept = "zenovar-site";
// Every file of the site (the page's test checks the list against the site's folder).
const SiteFiles = ["./", "index.html", "main.js", "address.js", "copying.js", "keys.js", "layout.js", "loader.js",
                   "night.js", "offline.js", "printer.js", "program.js", "real_places.js", "save_picture.js",
                   "screen_text.js", "sound.js", "storage.js", "uploads.js", "zenovar.js", "zenovar.wasm", "ZENOVAR.DAT",
                   "ZENOVAR.DOC", "manifest.webmanifest", "icon.svg", "night_vision.js", "night_vision.css"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(Kept).then(cache => cache.addAll(SiteFiles)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", event => { event.waitUntil(self.clients.claim()); });

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(Kept);
    try {
      // Asked of the server each time (a file unchanged costs a 304), never of the HTTP cache
      // alone, which would keep the old build for as long as it thinks it fresh.
      const response = await fetch(request, { cache: "no-cache" });
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      // The page's address may carry a chart's parameters; its file is the same.
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
