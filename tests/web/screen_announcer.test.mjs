// What the page's announcer says of a change of the screen, from rows made
// here: the rain says nothing, a number its label and heading, a typed
// character itself.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ScreenAnnouncer, describeChange, looksLikeRain, wholeScreen } from '../../platform/web/page/screen_announcer.js';

// 25 rows of 80 with `texts` as { 'column,row': text }, 1-based as the game counts.
function screen(texts) {
  const rows = Array.from({ length: 25 }, () => ' '.repeat(80));
  for (const [at, text] of Object.entries(texts)) {
    const [column, row] = at.split(',').map(Number);
    const line = rows[row - 1];
    rows[row - 1] = line.slice(0, column - 1) + text + line.slice(column - 1 + text.length);
  }
  return rows;
}

function mainScreen({ money = 1000, date = '1.1.2003', buy = [250, 310, 207, 33, 41], sell = [180, 299, 160], stock = [3, 1, 0, 12, 9] } = {}) {
  const goods = ['Пистолеты:', 'Ружья:', 'Пулемёты:', 'Элериум 115:', 'Металл:'];
  const texts = {
    '1,1': 'Quelmoth. version 1.0', '45,1': `Деньги:${money}`, '65,1': `Дата:${date}`,
    '1,5': 'Купить.(b)', '1,7': 'Продать.(s)', '45,4': 'Покупка:', '65,4': 'Продажа:', '45,17': 'Товары на складе:',
  };
  [7, 9, 11, 13, 15].forEach((row, g) => { texts[`45,${row}`] = goods[g] + buy[g]; });
  [7, 9, 11].forEach((row, w) => { texts[`65,${row}`] = goods[w] + sell[w]; });
  [[45, 19], [45, 21], [45, 23], [60, 21], [60, 23]].forEach(([column, row], g) => { texts[`${column},${row}`] = goods[g] + stock[g]; });
  return screen(texts);
}

// Rows of random codes as the intro pours them: code page 866's 32..231.
function rain(seed) {
  let state = seed;
  const next = () => { state = (state * 1103515245 + 12345) % 2 ** 31; return state; };
  const cp866High = 'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀рстуфхцч';
  const code = () => { const c = 32 + (next() % 200); return c < 128 ? String.fromCharCode(c) : cp866High[c - 128]; };
  return Array.from({ length: 25 }, () => Array.from({ length: 80 }, code).join(''));
}

test('the intro\'s rain says nothing, and the welcome after it is its line alone', () => {
  for (const seed of [1, 2, 3, 42, 1000]) {
    const announcer = new ScreenAnnouncer();
    assert.ok(looksLikeRain(rain(seed)), `seed ${seed}`);
    assert.equal(announcer.settle(rain(seed)), '', `seed ${seed}`);
    assert.equal(announcer.settle(screen({ '30,1': 'Welcome to Quelmoth!' })), 'Welcome to Quelmoth!');
  }
  assert.ok(!looksLikeRain(mainScreen()));
});

test('a changed number is said with its label and the heading above it', () => {
  const cases = [
    [{ buy: [214, 310, 207, 33, 41] }, 'Покупка, пистолеты: 214'],
    [{ sell: [180, 299, 99] }, 'Продажа, пулемёты: 99'],
    [{ stock: [3, 1, 0, 20, 9] }, 'Товары на складе, элериум 115: 20'],
    [{ stock: [3, 1, 0, 12, 10] }, 'Товары на складе, металл: 10'],
    [{ money: 487 }, 'Деньги: 487'],
    [{ date: '2.1.2003' }, 'Дата: 2.1.2003'],
    [{ money: 750, stock: [4, 1, 0, 12, 9] }, 'Деньги: 750. Товары на складе, пистолеты: 4'],
  ];
  for (const [values, said] of cases) assert.equal(describeChange(mainScreen(), mainScreen(values)), said, JSON.stringify(values));
});

test('typing at a prompt says the character typed, Backspace what it took, a new line its words', () => {
  const prompt = (typed) => screen({ '1,1': 'Что покупаем?', '1,13': `Сколько покупаем:${typed}` });
  const cases = [
    ['', '2', '2'],
    ['2', '25', '5'],
    ['25', '2', 'стёрто 5'],
  ];
  for (const [before, after, said] of cases) assert.equal(describeChange(prompt(before), prompt(after)), said, `${before} -> ${after}`);
  // A space at the end of the line shows as the cursor moving on.
  const announcer = new ScreenAnnouncer();
  announcer.settle(prompt('2'), { column: 19, row: 13 });
  assert.equal(announcer.settle(prompt('2 '), { column: 20, row: 13 }), 'пробел');
  assert.equal(announcer.settle(prompt('2 '), { column: 20, row: 13 }), '', 'a wait that changed nothing says nothing');
  const failed = screen({ '1,1': 'Что покупаем?', '1,13': 'Сколько покупаем:99', '1,14': 'Вы не можете купить столько единиц оружия!' });
  assert.equal(describeChange(prompt('99'), failed), 'Вы не можете купить столько единиц оружия!');
});

test('the main screen drawn again after a deal says what the deal changed, not the whole screen', () => {
  const announcer = new ScreenAnnouncer();
  announcer.settle(mainScreen());
  const menu = screen({ '1,1': 'Что покупаем?', '1,3': '1.Пистолеты.', '1,5': '2.Ружья.' });
  assert.equal(announcer.settle(menu), 'Что покупаем?. 1.Пистолеты.. 2.Ружья.');
  assert.equal(announcer.settle(mainScreen({ money: 500, stock: [5, 1, 0, 12, 9] })), 'Деньги: 500. Товары на складе, пистолеты: 5');
  // Back with nothing bought: where the player is, in one line.
  announcer.settle(menu);
  assert.equal(announcer.settle(mainScreen({ money: 500, stock: [5, 1, 0, 12, 9] })), 'Quelmoth. version 1.0  Деньги:500  Дата:1.1.2003');
  // The same screen unchanged says nothing more.
  assert.equal(announcer.settle(mainScreen({ money: 500, stock: [5, 1, 0, 12, 9] })), '');
});

test('the whole screen on demand is every row that holds text', () => {
  assert.equal(wholeScreen(screen({ '1,1': 'Что покупаем?', '10,3': 'a   b' })), 'Что покупаем?\na  b');
});
