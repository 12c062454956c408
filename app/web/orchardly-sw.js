// Orchardly's service worker: keeps one build of the game (page, script, program, data, manifest,
// icons) in a cache named by the build's content hash and answers from it first, so the game
// starts without a network. A new build is fetched whole and checked file by file before it
// replaces the old one (a page already running keeps what it loaded; the next start is the new
// build). Each answer names its build, so the page can tell a load that straddled two.
'use strict';
// Filled in by app/web/make_webapp.py: the build's hash and each file's SHA-256, size and type.
const BUILD = /*build*/{"hash": "unbuilt", "files": {}}/*end*/;
const PREFIX = 'orchardly-';
const CACHE = PREFIX + BUILD.hash;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file of this build from the network, checked against its hash: a server already serving
// another build makes the install fail (and try again next time), never a mixed cache.
async function fetchChecked(name) {
  // 'no-cache' revalidates: a copy the page just downloaded comes back as a 304, not twice.
  const response = await fetch(new URL(name, scope), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  const sum = hex(await crypto.subtle.digest('SHA-256', body));
  if (sum !== BUILD.files[name].sha256) throw new Error(`${name} is not this build's (another build is served)`);
  return new Response(body, { headers: { 'Content-Type': BUILD.files[name].type, 'X-Orchardly-Build': BUILD.hash } });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const name of Object.keys(BUILD.files)) {
        if (!(await cache.match(new URL(name, scope)))) await cache.put(new URL(name, scope), await fetchChecked(name));
      }
    } catch (error) {
      await caches.delete(CACHE);
      console.error('orchardly: this build was not kept: ' + error);
      throw error;
    }
    // Whole and checked: it takes over (the old build's cache goes when it does).
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && name === '') name = 'orchardly.html';
  if (!BUILD.files[name]) return;  // not the game's: the network as usual
  event.respondWith((async () => {
    const key = new URL(name, scope);  // the address without its query (?scene=...)
    const cache = await caches.open(CACHE);
    const kept = await cache.match(key);
    if (kept) return kept;
    // Only when the browser dropped the cache: this build's file, or an error (the page offers
    // to try again) rather than another build's.
    const fetched = await fetchChecked(name).catch(() => null);
    if (!fetched) return new Response('', { status: 503, statusText: 'Not this build' });
    await cache.put(key, fetched.clone());
    return fetched;
  })());
});
