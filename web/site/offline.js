// Working offline: the site's files kept by a service worker (service-worker.js), which asks
// the network first, so a new build is taken as soon as it is there.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("service-worker.js").catch(() => { /* works online all the same */ });
}
