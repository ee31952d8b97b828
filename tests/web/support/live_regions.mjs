// What a screen reader hears: every text that goes into a live region
// (aria-live, or the roles status and alert) once the page has loaded, in
// order, as the page's own list window.heard; window.heardWith beside it
// holds each with the screen's rows as the game held them at that moment.
export function recordLiveRegions() {
  window.heard = [];
  window.heardWith = [];
  const live = (node) => {
    const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    return element && element.closest('[aria-live]:not([aria-live="off"]), [role="status"], [role="alert"]');
  };
  const hear = (text) => {
    if (text.trim() === '') return;
    window.heard.push(text);
    window.heardWith.push({ text, screen: window.quelmoth ? window.quelmoth.screenText() : [] });
  };
  window.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((mutations) => {
      for (const mutation of mutations) {
        if (!live(mutation.target)) continue;
        if (mutation.type === 'characterData') hear(mutation.target.data);
        for (const node of mutation.addedNodes) hear(node.textContent);
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
}

// Everything heard since the last call.
export async function heardSince(page) {
  return page.evaluate(() => window.heard.splice(0));
}
