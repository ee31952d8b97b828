// Keeps the page's files for a visit without a network. Each build stamps
// its version and its files in here, so a new build is a new worker: the
// browser installs it on the next visit, it fetches that build's files
// whole into a cache of its own and drops the old one. Until then, and
// offline, every file comes from the cache of one build, never a mix.
'use strict';

// The game's version names the cache for whoever looks into the browser's
// storage; the build's own version, from the files' contents, tells one
// build from the next.
const kGameVersion = '@QUELMOTH_GAME_VERSION@';
const kVersion = '@QUELMOTH_PAGE_VERSION@';
const kFiles = [@QUELMOTH_PAGE_FILES@];
const kCachePrefix = `quelmoth ${self.registration.scope} `;
const kCache = `${kCachePrefix}${kGameVersion} ${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    // Past the browser's own cache, which may still hold the old build.
    await cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    return (await cache.match(event.request, { ignoreSearch: true })) || fetch(event.request);
  })());
});
