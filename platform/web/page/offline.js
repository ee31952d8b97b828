// The page works offline: a service worker keeps its files (see
// service_worker.js). A new version is fetched on a visit while this one
// plays on; the message says that a reload brings it.

export function keepForOffline(report) {
  if (!('serviceWorker' in navigator)) return;
  const hadVersion = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadVersion) report('Загружена новая версия игры: она откроется, когда вы обновите страницу.');
  });
  // Not before the page has loaded: the game's own files come first. Each
  // visit asks for the worker anew, so that a new build is found at once.
  const register = () => navigator.serviceWorker.register('service_worker.js')
    .then((registration) => registration.update())
    .catch(() => {});
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });
}
