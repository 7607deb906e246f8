// Drives one page of the browser edition in Debian's Chromium for the page tests and the
// measurements (web_harness.py): one JSON command a line on stdin, one JSON answer a line on
// stdout ({"ok": true, "value": ...} or {"ok": false, "error": "..."}).
//
//   {"op": "open", "url": U, "width": W, "height": H, "scale": DPR, "touch": B, "bells": FILE,
//    "init": JS}                                  JS runs in the page before its own scripts
//   {"op": "press", "keys": ["Numpad3", ...]}    keys as the keyboard sends them, one by one
//   {"op": "insert", "text": T}                  text without keys (a touch keyboard's)
//   {"op": "compose", "text": T}                 text composed and committed by an input method
//   {"op": "tap", "key": N}                      the on-page keypad's button for character N
//   {"op": "tap", "selector": S}                 (a tap on a touch screen, else a click)
//   {"op": "click", "selector": S}
//   {"op": "grab", "file": F}                    the canvas's pixels as a PNG
//   {"op": "screenshot", "file": F}              the page as it is seen
//   {"op": "eval", "expression": E}              E's value in the page
//   {"op": "offline", "value": B}  {"op": "reload"}  {"op": "console"}  {"op": "close"}
//   {"op": "metrics"}                            Chromium's performance metrics of the page
//
// With "bells", every bell the page starts is appended to FILE as mono signed 16-bit samples at
// the bell's own rate, placed on the audio clock's timeline: what a sound card would be given.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import readline from 'node:readline';
import { chromium } from 'playwright-core';

const CHROMIUM_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function chromiumOnPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (error) {
      // not this one
    }
  }
  throw new Error('no chromium on PATH');
}

let browser = null;
let context = null;
let page = null;
let touchScreen = false;
const consoleLines = [];

// The bells as samples on a timeline: `end` is the sample after the last one written.
function bellRecorder(file) {
  fs.writeFileSync(file, Buffer.alloc(0));
  let end = null;
  return (_source, bell) => {
    const at = Math.round(Math.max(bell.when, bell.now) * bell.rate);
    const chunks = [];
    if (end !== null && at > end) {
      // The silence between bells, as the device plays it (a long one is shortened).
      chunks.push(Buffer.alloc(2 * Math.min(at - end, bell.rate)));
    }
    const samples = Buffer.alloc(2 * bell.samples.length);
    bell.samples.forEach((value, i) => {
      samples.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(value * 32768))), 2 * i);
    });
    chunks.push(samples);
    fs.appendFileSync(file, Buffer.concat(chunks));
    end = Math.max(end ?? 0, at) + bell.samples.length;
  };
}

const recordBells = () => {
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when, ...rest) {
    const buffer = this.buffer;
    if (buffer) {
      window.__hanoiBell({ rate: buffer.sampleRate, samples: Array.from(buffer.getChannelData(0)),
                           when: when || 0, now: this.context.currentTime });
    }
    return start.call(this, when, ...rest);
  };
};

const commands = {
  async open({ url, width = 1280, height = 800, scale = 1, touch = false, bells = null,
                init = null }) {
    touchScreen = Boolean(touch);
    browser = await chromium.launch({ executablePath: chromiumOnPath(), args: CHROMIUM_ARGS });
    context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
    });
    if (bells) {
      await context.exposeBinding('__hanoiBell', bellRecorder(bells));
      await context.addInitScript(recordBells);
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
  async grab({ file }) {
    const canvas = () => document.getElementById('picture').toDataURL('image/png');
    let url;
    try {
      url = await page.evaluate(canvas);
    } catch (error) {
      // The page was going to another (reloading, say): the canvas is the new page's.
      await page.waitForLoadState('load');
      url = await page.evaluate(canvas);
    }
    fs.writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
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
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  if (!line.trim()) continue;
  let answer;
  try {
    const command = JSON.parse(line);
    const run = commands[command.op];
    if (!run) throw new Error(`no command ${command.op}`);
    answer = { ok: true, value: (await run(command)) ?? null };
  } catch (error) {
    answer = { ok: false, error: String(error && error.stack || error) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await commands.close();
