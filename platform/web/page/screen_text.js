// The screen as text for screen readers: the 25 rows in a visually hidden
// element that announces its changes politely. A row is replaced only when
// its text changes, so a reader says what is new, not the whole screen.

export class ScreenText {
  constructor(element, rows) {
    this.rows = [];
    for (let i = 0; i < rows; ++i) {
      const row = document.createElement('div');
      element.append(row);
      this.rows.push(row);
    }
  }

  // `lines`: the screen's rows as strings; trailing blanks are not read out.
  update(lines) {
    lines.forEach((line, i) => {
      const text = line.trimEnd();
      if (this.rows[i].textContent !== text) this.rows[i].textContent = text;
    });
  }
}
