// Debian's Chromium through playwright-core: every command of the driver.
import { chromium } from 'playwright-core';

import { readerCommands } from '../reader.mjs';

import {
  bellRecorder, canvasPositionScript, forScreenReader, grabCanvas, onPath, recordBellsScript,
} from './shared.mjs';

const CHROMIUM_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let browser = null;
let context = null;
let page = null;
let touchScreen = false;
const DRAG_STEPS = 5; // the moves of a drag on its way
const consoleLines = [];

// What the page tests may ask of it beyond the common commands.
export const abilities = ['touch', 'small-windows', 'insert', 'compose', 'offline', 'metrics',
  'audio-clock', 'reader'];

export const commands = {
  async open({ url, width = 1280, height = 800, scale = 1, touch = false, bells = null,
                init = null, language = 'ja-JP' }) {
    touchScreen = Boolean(touch);
    browser = await chromium.launch({
      executablePath: onPath(['chromium', 'chromium-browser']), headless: !forScreenReader,
      args: forScreenReader ? [...CHROMIUM_ARGS, '--force-renderer-accessibility'] : CHROMIUM_ARGS,
    });
    context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
      locale: language,
    });
    if (bells) {
      const record = bellRecorder(bells);
      await context.exposeBinding('__hanoiBell', (_source, bell) => record(bell));
      await context.addInitScript({ content: recordBellsScript('window.__hanoiBell') });
    }
    if (init) await context.addInitScript({ content: init });
    page = await context.newPage();
    page.on('console', (message) => consoleLines.push({ type: message.type(), text: message.text() }));
    page.on('pageerror', (error) => consoleLines.push({ type: 'pageerror', text: String(error) }));
    await page.goto(url, { waitUntil: 'load' });
  },
  async press({ keys }) {
    for (const key of keys) await page.keyboard.press(key, { delay: 10 });
  },
  async insert({ text }) {
    await page.keyboard.insertText(text);
  },
  async compose({ text }) {
    const session = await context.newCDPSession(page);
    await session.send('Input.imeSetComposition', { text, selectionStart: text.length,
                                                    selectionEnd: text.length });
    await session.send('Input.insertText', { text });
    await session.detach();
  },
  async tap({ key, selector }) {
    const button = page.locator(selector ?? `#keypad button[data-key="${Number(key)}"]`);
    if (touchScreen) {
      await button.tap();
    } else {
      await button.click();
    }
  },
  async click({ selector }) {
    await page.locator(selector).click();
  },
  async point({ x, y, button = 'primary' }) {
    const [left, top] = await page.evaluate(canvasPositionScript(x, y));
    if (touchScreen) {
      await page.touchscreen.tap(left, top);
    } else {
      await page.mouse.click(left, top, { button: button === 'secondary' ? 'right' : 'left' });
    }
  },
  async drag({ from, to }) {
    const [x1, y1] = await page.evaluate(canvasPositionScript(...from));
    const [x2, y2] = await page.evaluate(canvasPositionScript(...to));
    if (touchScreen) {
      const session = await context.newCDPSession(page);
      const touch = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
      await touch('touchStart', [{ x: x1, y: y1 }]);
      for (let step = 1; step <= DRAG_STEPS; step++) {
        await touch('touchMove', [{ x: x1 + (x2 - x1) * step / DRAG_STEPS,
                                    y: y1 + (y2 - y1) * step / DRAG_STEPS }]);
      }
      await touch('touchEnd', []);
      await session.detach();
    } else {
      await page.mouse.move(x1, y1);
      await page.mouse.down();
      await page.mouse.move(x2, y2, { steps: DRAG_STEPS });
      await page.mouse.up();
    }
  },
  async hover({ x, y }) {
    const [left, top] = await page.evaluate(canvasPositionScript(x, y));
    await page.mouse.move(left, top);
  },
  async grab({ file }) {
    await grabCanvas(file, (expression) => page.evaluate(expression), () => page.waitForLoadState('load'));
  },
  async screenshot({ file }) {
    await page.screenshot({ path: file });
  },
  async eval({ expression }) {
    return page.evaluate(expression);
  },
  async offline({ value }) {
    await context.setOffline(Boolean(value));
  },
  async reload() {
    await page.reload({ waitUntil: 'load' });
  },
  async metrics() {
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const { metrics } = await session.send('Performance.getMetrics');
    await session.detach();
    return Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
  },
  async console() {
    return consoleLines;
  },
  async close() {
    if (browser) await browser.close();
    browser = null;
  },
  ...readerCommands(() => page),
};
