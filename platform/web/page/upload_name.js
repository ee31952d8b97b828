// The name a file from the computer is saved under: one the player can
// type at the game's prompt, which takes 8 characters of code page 866, and
// one that replaces no other saved game.

export const kNameLength = 8;

// `fileName`: the file's name on the computer; `bytes`: its contents;
// `typeable(ch)`: whether the prompt takes the character; `stored(name)`:
// the bytes saved under a name, or null. The answer:
//   { name }                    save it under `name`
//   { name, same: true }        it is saved under `name` already
//   { refused: true }           every name it could take is in use
// and, to explain a name other than the file's: `replaced` (characters the
// prompt cannot take became "_"), `cut` (the name was longer than 8), and
// `taken` (the name another saved game has).
export function uploadName(fileName, bytes, typeable, stored) {
  const characters = [...fileName.normalize('NFC')];
  const usable = characters.map((ch) => (typeable(ch) ? ch : '_'));
  const notes = {};
  if (usable.some((ch, i) => ch !== characters[i])) notes.replaced = true;
  if (usable.length > kNameLength) notes.cut = true;
  const name = usable.slice(0, kNameLength).join('') || '_';
  // The name, then the name cut short with ~1, ~2 ... ~99 behind it, as DOS
  // made short names: the first that is free or holds this very file.
  for (let n = 0; n < 100; ++n) {
    const suffix = n === 0 ? '' : `~${n}`;
    const candidate = [...name].slice(0, kNameLength - suffix.length).join('') + suffix;
    const there = stored(candidate);
    if (n > 0) notes.taken = name;
    if (there === bytes) return { name: candidate, same: true, ...notes };
    if (there === null) return { name: candidate, ...notes };
  }
  return { refused: true, taken: name };
}
