// The small-window notice on a phone or tablet: its window cannot be made
// larger, so the notice says what can be done there instead.

// `columns` x `rows`: how many of the smallest cells the space holds;
// `portrait`: whether the device is held upright; `keysShown`: whether all
// the on-screen keys are out. The notice's lines.
export function phoneNotice({ columns, rows, portrait, keysShown }) {
  const lines = [`Экрану игры нужно 80x25 знаков, здесь помещается ${columns}x${rows}.`];
  if (portrait) lines.push('Поверните устройство боком.');
  if (keysShown) lines.push('Или уберите кнопки («Клавиши на экране» внизу): поле ввода, Esc, Enter и ⌫ останутся.');
  if (!portrait && !keysShown) lines.push('Откройте страницу на весь экран или закройте панели браузера.');
  return lines.join('\n');
}
