// The bar of saved games under the screen: a download link and a delete
// button for each, and the button that stores a file from the computer.

import { bytesToString, kWhyNotStored, onOtherTabsChange, readSaved, removeSaved, savedNames, storeSaved, stringToBytes } from './saved_store.js';
import { uploadName } from './upload_name.js';

// A saved game is at most 112 bytes and the game reads no more than 64 KiB of a
// file; the browser's storage holds about 5 MiB for the whole page. A file
// up to this size is kept whole, so that its download gives it back as it
// was; a larger one is refused before it is read.
export const kUploadLimit = 5000000;
const kUploadLimitText = '5 000 000 байт';

// `elements`: the list, the upload button and its file input; `typeable(ch)`
// whether the game's prompt takes a character (null until the game has
// said); `report(message)`; `focusGame()`.
export class FileBar {
  constructor({ list, uploadButton, upload }, { typeable, report, focusGame }) {
    this.list = list;
    this.upload = upload;
    this.typeable = typeable;
    this.report = report;
    this.focusGame = focusGame;
    this.urls = new Map();  // link -> the object URL it points to
    uploadButton.addEventListener('click', () => upload.click());
    upload.addEventListener('change', () => this.onUpload());
    onOtherTabsChange(() => this.render());
    this.render();
  }

  // A link and a delete button for every saved game. The focus stays on
  // the same name's control when the list changes under it.
  render() {
    const focused = this.list.contains(document.activeElement) ? document.activeElement : null;
    const keep = focused && { name: focused.dataset.name, kind: focused.tagName };
    for (const url of this.urls.values()) URL.revokeObjectURL(url);
    this.urls.clear();
    this.list.replaceChildren();
    const names = savedNames();
    for (const name of names) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.download = name;
      link.textContent = name;
      link.title = `Скачать «${name}»`;
      link.dataset.name = name;
      // The bytes are read when the link is used, so that a save made
      // meanwhile in another tab is what downloads.
      for (const use of ['pointerdown', 'focus', 'contextmenu']) link.addEventListener(use, () => this.point(link, name));
      link.addEventListener('click', (event) => {
        if (!this.point(link, name)) {
          event.preventDefault();
          this.report(`Игры «${name}» больше нет.`);
          this.render();
          return;
        }
        // Give the keys back to the game once a click has started the download.
        if (event.detail > 0) setTimeout(() => this.focusGame());
      });
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.className = 'delete';
      remove.textContent = '✕';
      remove.title = `Удалить «${name}»`;
      remove.setAttribute('aria-label', remove.title);
      remove.dataset.name = name;
      // A click hands the keys back to the game; Enter on ✕ keeps the
      // keyboard in the list.
      remove.addEventListener('click', (event) => this.remove(name, item, event.detail > 0));
      item.append(link, remove);
      this.list.append(item);
    }
    if (names.length === 0) {
      const none = document.createElement('li');
      none.textContent = 'нет';
      this.list.append(none);
    }
    if (keep) {
      const again = [...this.list.querySelectorAll(keep.kind)].find((element) => element.dataset.name === keep.name);
      if (again) again.focus({ preventScroll: true });
    }
  }

  // Points the link at the file as stored now; false when it is gone.
  point(link, name) {
    const bytes = readSaved(name);
    if (bytes === null) return false;
    const old = this.urls.get(link);
    if (old) URL.revokeObjectURL(old);
    const url = URL.createObjectURL(new Blob([stringToBytes(bytes)], { type: 'application/octet-stream' }));
    this.urls.set(link, url);
    link.href = url;
    return true;
  }

  remove(name, item, byPointer) {
    if (!window.confirm(`Удалить сохранённую игру «${name}»? Её нельзя будет загрузить.`)) return;
    // The focus goes to the next game's link, or the previous one's, so
    // that the keyboard stays in the list.
    const neighbour = item.nextElementSibling || item.previousElementSibling;
    const next = neighbour && neighbour.querySelector('a');
    removeSaved(name);
    this.render();
    this.report(`Игра «${name}» удалена.`);
    const again = next && [...this.list.querySelectorAll('a')].find((link) => link.dataset.name === next.dataset.name);
    if (again && !byPointer) again.focus();
    else this.focusGame();
  }

  // A file from the computer goes into the storage under a name the
  // player can type at the game's prompt.
  async onUpload() {
    const file = this.upload.files[0];
    this.upload.value = '';
    if (!file) return;
    this.focusGame();
    if (file.size > kUploadLimit) {
      this.report(`Файл «${file.name}» больше ${kUploadLimitText}, а сохранённая игра занимает не больше 112 байт: файл не загружен.`);
      return;
    }
    const typeable = this.typeable();
    if (!typeable) {
      this.report('Игра ещё не запустилась: загрузите файл чуть позже.');
      return;
    }
    const bytes = bytesToString(new Uint8Array(await file.arrayBuffer()));
    const chosen = uploadName(file.name, bytes, typeable, readSaved);
    if (chosen.refused) {
      this.report(`Имя «${chosen.taken}» и его варианты с ~1 до ~99 заняты: удалите ненужные игры и загрузите файл снова.`);
      return;
    }
    const type = `нажмите l и введите ${chosen.name}`;
    if (chosen.same) {
      this.report(`Этот файл уже сохранён как «${chosen.name}»: ${type}`);
      return;
    }
    const failure = storeSaved(chosen.name, bytes);
    if (failure) {
      this.report(`Файл «${file.name}» не загружен: ${kWhyNotStored[failure]}.`);
      return;
    }
    this.render();
    const why = [];
    if (chosen.replaced) why.push('знаки, которых нет в игре, заменены на _');
    if (chosen.cut) why.push('игра берёт 8 знаков имени');
    if (chosen.taken) why.push(`имя «${chosen.taken}» уже у другой игры`);
    const reasons = why.length > 0 ? ` (${why.join('; ')})` : '';
    this.report(chosen.name === file.name
      ? `Файл загружен как «${chosen.name}»: ${type}`
      : `Файл «${file.name}» загружен как «${chosen.name}»${reasons}: ${type}`);
  }
}
