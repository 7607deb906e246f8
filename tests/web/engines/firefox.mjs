// Debian's Firefox ESR through puppeteer-core over WebDriver BiDi, with no browser of its own.
import puppeteer from 'puppeteer-core';

import {
  bellRecorder, canvasPositionScript, forScreenReader, grabCanvas, onPath, recordBellsScript,
} from './shared.mjs';

// Firefox has no touch screen to emulate over BiDi, nor a way to commit text without keys.
// Without a sound device its audio clock stands still: bells queue up to the page's limit of a
// second's worth, and later ones are dropped ('audio-clock' is missing).
export const abilities = ['small-windows'];

let browser = null;
let page = null;
const consoleLines = [];

// Playwright's names that BiDi spells otherwise; NumLock it cannot press at all, and the keypad's
// keys give their digits whatever it says.
const NAMES = { Space: ' ', NumLock: null };

// Playwright's "Control+1": modifiers held around the last key.
async function press(key) {
  const parts = key.length > 1 && key.includes('+') ? key.split('+') : [key];
  const last = NAMES[parts.at(-1)] === undefined ? parts.pop() : NAMES[parts.pop()];
  if (last === null) return;
  for (const modifier of parts) await page.keyboard.down(modifier);
  await page.keyboard.press(last, { delay: 10 });
  for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
}

export const commands = {
  async open({ url, width = 1280, height = 800, scale = 1, bells = null, init = null,
                language = 'ja-JP' }) {
    browser = await puppeteer.launch({
      browser: 'firefox', executablePath: onPath(['firefox-esr', 'firefox']),
      headless: !forScreenReader,
      extraPrefsFirefox: {
        // Nothing of the browser's own reaches for the network.
        'app.update.enabled': false, 'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false, 'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
        // Sound may start without a gesture of the browser's own, as Chromium under automation.
        'media.autoplay.default': 0,
        // The language the browser asks pages for.
        'intl.accept_languages': language,
      },
    });
    page = (await browser.pages())[0] ?? await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    if (bells) {
      const record = bellRecorder(bells);
      await page.exposeFunction('__hanoiBell', (bell) => record(bell));
      await page.evaluateOnNewDocument(recordBellsScript('window.__hanoiBell'));
    }
    if (init) await page.evaluateOnNewDocument(init);
    page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
    page.on('pageerror', (error) => consoleLines.push({ type: 'pageerror', text: String(error) }));
    await page.goto(url, { waitUntil: 'load' });
  },
  async press({ keys }) {
    for (const key of keys) await press(key);
  },
  async tap({ key, selector }) {
    await page.click(selector ?? `#keypad button[data-key="${Number(key)}"]`);
  },
  async click({ selector }) {
    await page.click(selector);
  },
  async point({ x, y, button = 'primary' }) {
    const [left, top] = await page.evaluate(canvasPositionScript(x, y));
    await page.mouse.click(left, top, { button: button === 'secondary' ? 'right' : 'left' });
  },
  async drag({ from, to }) {
    const [x1, y1] = await page.evaluate(canvasPositionScript(...from));
    const [x2, y2] = await page.evaluate(canvasPositionScript(...to));
    await page.mouse.move(x1, y1);
    await page.mouse.down();
    await page.mouse.move(x2, y2, { steps: 5 });
    await page.mouse.up();
  },
  async hover({ x, y }) {
    const [left, top] = await page.evaluate(canvasPositionScript(x, y));
    await page.mouse.move(left, top);
  },
  async grab({ file }) {
    await grabCanvas(file, (expression) => page.evaluate(expression), () => page.waitForNavigation({ waitUntil: 'load' }).catch(() => {}));
  },
  async screenshot({ file }) {
    await page.screenshot({ path: file });
  },
  async eval({ expression }) {
    return page.evaluate(expression);
  },
  // The tests stop the server: the page is offline for every request it makes.
  async offline() {},
  async reload() {
    await page.reload({ waitUntil: 'load' });
  },
  async console() {
    return consoleLines;
  },
  async close() {
    if (browser) await browser.close();
    browser = null;
  },
};
