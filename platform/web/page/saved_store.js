// Saved games in the browser's storage: under this prefix and the name
// typed at the prompt, a value holds the file's bytes, one character a
// byte. Every tab of the page shares them.

const kSavePrefix = 'quelmoth-save:';

// The file's bytes as a string of one character a byte, or null when
// there is no such file or the browser refuses the storage.
export function readSaved(name) {
  if (name === '') return null;
  try {
    return window.localStorage.getItem(kSavePrefix + name);
  } catch {
    return null;
  }
}

// Stores the file; null when it is stored, else why not: 'empty' (no
// name), 'full' or 'refused' (the browser's storage). An old file stays as
// it was.
export function storeSaved(name, bytes) {
  if (name === '') return 'empty';
  try {
    window.localStorage.setItem(kSavePrefix + name, bytes);
  } catch (error) {
    return error && error.name === 'QuotaExceededError' ? 'full' : 'refused';
  }
  return null;
}

export const replaceSaved = (name, bytes) => storeSaved(name, bytes) === null;

// The reasons of storeSaved, as the page tells them.
export const kWhyNotStored = {
  empty: 'имя файла пустое',
  full: 'хранилище браузера для этой страницы заполнено (в нём около 5 МБ); удалите ненужные игры кнопкой ✕',
  refused: 'браузер не даёт этой странице хранить данные (так бывает в приватном окне или при запрете в настройках сайта)',
};

export function removeSaved(name) {
  try {
    window.localStorage.removeItem(kSavePrefix + name);
  } catch {
    // a storage the browser refuses holds nothing to remove
  }
}

// The names of all saved games, sorted.
export function savedNames() {
  const names = [];
  try {
    for (let i = 0; i < window.localStorage.length; ++i) {
      const key = window.localStorage.key(i);
      if (key.startsWith(kSavePrefix)) names.push(key.slice(kSavePrefix.length));
    }
  } catch {
    return [];
  }
  return names.sort();
}

// `changed()` whenever another tab of the page saves, deletes or clears.
export function onOtherTabsChange(changed) {
  window.addEventListener('storage', (event) => {
    if (event.key === null || event.key.startsWith(kSavePrefix)) changed();
  });
}

export const bytesToString = (bytes) => {
  let s = '';
  // In slices: a call takes only so many arguments.
  for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return s;
};

export const stringToBytes = (s) => Uint8Array.from(s, (c) => c.charCodeAt(0));
