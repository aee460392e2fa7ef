// The page's service worker: keeps this build's files so the game starts and plays without a network.
// BUILD, written above this text when the site is made (tools/stamp_site.py), names every file of the
// build with the SHA-256 of its bytes, and the build's version, a hash of all of them. Each build has its
// own cache, filled only with files whose bytes match BUILD, so two builds' files are never mixed: a
// half-copied upload fails the install and the build in use stays. The page moves to a newer build only
// as it starts (see index.html), before it has loaded anything of the old one but the page itself.
'use strict';
const CACHE = 'deepshaft-' + BUILD.version;
const OURS = /^deepshaft-/;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keepBuild() {
  const cache = await caches.open(CACHE);
  for (const [name, sha256] of Object.entries(BUILD.files)) {
    // Past the browser's HTTP cache: a file it kept from the previous build must not come back.
    const response = await fetch(new Request(name, { cache: 'reload' }));
    if (!response.ok)
      throw new Error(`${name}: HTTP ${response.status}`);
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest !== sha256)
      throw new Error(`${name} on the server is not the one of build ${BUILD.version}`);
    await cache.put(name, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepBuild().catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (OURS.test(name) && name !== CACHE)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page asks a waiting build to take over when it starts (and then reloads).
self.addEventListener('message', (event) => {
  if (event.data === 'take-over')
    event.waitUntil(self.skipWaiting());
});

// This build's files come from its cache; anything else (another site, another folder) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET')
    return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!Object.prototype.hasOwnProperty.call(BUILD.files, name))
    return;
  event.respondWith((async () => {
    const kept = await caches.open(CACHE).then((cache) => cache.match(name));
    return kept || fetch(request);
  })());
});
