// The game's page in a browser tab, read as text: the screen model's 25 rows
// as the page exposes them, and the main screen's numbers parsed from them.
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
// scripts/web builds the shipped page here and its fast-clock twin beside it.
export const kWebDir = process.env.QUELMOTH_WEB_DIR || join(repo, 'build', 'web');
export const kFastClockDir = `${kWebDir}-fastclock`;

// Where the main screen writes each number: (column, row) of its label.
const kMainScreen = {
  money: [45, 1, 'Деньги:'],
  date: [65, 1, 'Дата:'],
  buy: [[45, 7], [45, 9], [45, 11], [45, 13], [45, 15]],
  sell: [[65, 7], [65, 9], [65, 11]],
  stock: [[45, 19], [45, 21], [45, 23], [60, 21], [60, 23]],
};

// A browser, a server for one folder of the page, and tabs on it; close()
// ends all three. A browser that cannot start fails the caller at once,
// with the browser's reason, and leaves no server behind to keep the test
// process waiting.
export async function startSite(folder, browserArgs = []) {
  const server = await serveFolder(folder);
  let browser;
  try {
    browser = await launchBrowser(browserArgs);
  } catch (error) {
    await server.close();
    throw new Error(`the browser did not start: ${error.message}`);
  }
  return {
    url: server.url,
    async open(options = {}) {
      const context = await browser.newContext({
        viewport: options.viewport || { width: 1280, height: 900 },
        deviceScaleFactor: options.deviceScaleFactor || 1,
        isMobile: options.isMobile || false,
        hasTouch: options.hasTouch || false,
        acceptDownloads: true,
      });
      if (options.initScript) await context.addInitScript(options.initScript);
      const page = await context.newPage();
      const game = new GamePage(page, server.url);
      // A blank page is the reference for what the browser costs by itself;
      // `url` is another server's page in the same browser.
      await page.goto(options.blank ? 'about:blank' : options.url || server.url);
      return game;
    },
    // The network goes away: the browser stays, the page's server ends.
    async stopServing() {
      await server.close();
    },
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

export class GamePage {
  constructor(page, url) {
    this.page = page;
    this.url = url;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // A second tab of the same browser profile: it shares the saved games.
  async newTab() {
    const page = await this.page.context().newPage();
    const tab = new GamePage(page, this.url);
    await page.goto(this.url);
    return tab;
  }

  // The line under the screen: the hint, then the page's messages.
  async status() {
    return this.page.locator('#status').textContent();
  }

  // A file from the computer through the page's upload; the message the
  // page gives about it.
  async upload(name, buffer) {
    await this.page.evaluate(() => { document.getElementById('status').textContent = ''; });
    await this.page.setInputFiles('#upload', { name, mimeType: 'application/octet-stream', buffer });
    await this.page.waitForFunction(() => document.getElementById('status').textContent !== '');
    return this.status();
  }

  // `l` and the name: the main screen again, showing `money`.
  async load(name, money) {
    await this.type(`l${name}\r`);
    await this.page.waitForFunction((m) => window.quelmoth.screenText()[0].includes(`Деньги:${m} `), money);
  }

  async screen() {
    return this.page.evaluate(() => window.quelmoth.screenText());
  }

  async row(n) {
    return (await this.screen())[n - 1] || '';
  }

  async text() {
    return (await this.screen()).join('\n');
  }

  async waitForText(text, timeout = 15000) {
    await this.page.waitForFunction((t) => window.quelmoth.screenText().join('\n').includes(t), text, { timeout });
  }

  // The intro's rain has filled the screen. Row 25 may be blank: a rain of
  // a whole number of rows ends on a scroll.
  async waitForRain(timeout = 15000) {
    await this.page.waitForFunction(() => {
      const rows = window.quelmoth.screenText();
      return rows.length === 25 && rows.slice(0, 24).every((row) => row.trim() !== '');
    }, null, { timeout });
  }

  async waitForMainScreen(timeout = 15000) {
    await this.waitForText('Товары на складе:', timeout);
  }

  // Characters are typed as key presses, "\r" as Enter and "\x1b" as Esc.
  // A character a US keyboard lacks (Cyrillic) comes as from a Russian
  // layout: a real key event with that character.
  async type(keys) {
    for (const ch of keys) {
      if (ch === '\r') await this.page.keyboard.press('Enter');
      else if (ch === '\x1b') await this.page.keyboard.press('Escape');
      else if (ch.codePointAt(0) < 0x80) await this.page.keyboard.press(ch);
      else await this.pressForeign(ch);
    }
  }

  async pressForeign(ch) {
    this.cdp ||= await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
  }

  // The main screen's money, date, prices and stock, from its text.
  async mainScreen() {
    const rows = await this.screen();
    const numberAt = ([column, row]) => {
      const rest = rows[row - 1].slice(column - 1);
      const match = /^[^:]*:(-?\d+)/.exec(rest);
      if (!match) throw new Error(`no number at (${column}, ${row}): ${rest}`);
      return Number(match[1]);
    };
    const [dc, dr, label] = kMainScreen.date;
    return {
      money: numberAt(kMainScreen.money),
      date: rows[dr - 1].slice(dc - 1 + label.length).trim(),
      buy: kMainScreen.buy.map(numberAt),
      sell: kMainScreen.sell.map(numberAt),
      stock: kMainScreen.stock.map(numberAt),
    };
  }
}

// The 14 values of a saved game in file order, as the main screen shows them.
export function savedValues(shown) {
  const values = [];
  for (let good = 0; good < 5; ++good) values.push(shown.stock[good], shown.buy[good]);
  return [...values, ...shown.sell, shown.money];
}

// A saved game file's bytes: one value a line, CR LF after each.
export function savedFile(values) {
  return Buffer.from(values.map((v) => `${v}\r\n`).join(''), 'latin1');
}
