// The page works offline: a service worker keeps its files (see
// service_worker.js). A new version is fetched on a visit while this one
// plays on; the message says that a reload brings it.

export function keepForOffline(report) {
  if (!('serviceWorker' in navigator)) return;
  const hadVersion = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadVersion) report('Загружена новая версия игры: она откроется, когда вы обновите страницу.');
  });
  // Not before the page has loaded: the game's own files come first.
  const register = () => navigator.serviceWorker.register('service_worker.js').catch(() => {});
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
