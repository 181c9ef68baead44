// The page's service worker: it keeps every file of one build in the browser's cache, so that the game
// starts and plays with the network off. scripts/web/page.py writes in the build's hash and its files.
// - Installing caches all the files of this build (those the first visit loaded come from the browser's
//   own cache, not the network again) and takes over at once; the caches of other builds are deleted.
// - The page itself (a navigation) is asked of the network first, so a new build is seen on the next
//   load; without an answer in a few seconds, or offline, it comes from the cache.
// - Every other file is served from the cache; one the cache lacks goes to the network.
'use strict';
const BUILD = /*@build@*/'';
const FILES = /*@files@*/[];
const PREFIX = 'doctor-game-';
const CACHE = PREFIX + BUILD;
const PAGE_WAIT_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

function fromCache(request, options) {
  return caches.open(CACHE).then((cache) => cache.match(request, options));
}

function page(request) {
  const cached = () => fromCache('./').then((r) => r || Response.error());
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(cached()), PAGE_WAIT_MS);
    fetch(request).then((r) => {
      clearTimeout(timer);
      resolve(r.ok ? r : cached().then((c) => (c.type === 'error' ? r : c)));
    }, () => {
      clearTimeout(timer);
      resolve(cached());
    });
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(fromCache(request, { ignoreSearch: true }).then((r) => r || fetch(request)));
});
