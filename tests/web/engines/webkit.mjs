// Debian's WebKitGTK: WebKitWebDriver starting MiniBrowser on an Xvfb of its own, spoken to over
// W3C WebDriver (plain HTTP). WebDriver has no script that runs before a page's own, so the
// console and the bells are recorded from the moment each page has loaded; the page's own
// errors still show, as its state and its dialog. A device-pixel ratio is GTK's own scale
// (GDK_SCALE), so only whole ratios are shown.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

import { bellRecorder, canvasPositionScript, grabCanvas, recordBellsScript } from './shared.mjs';

// No touch screen to emulate, no input method to drive, and a window no narrower than
// MiniBrowser's toolbar (447 CSS pixels). Its audio clock runs.
export const abilities = ['audio-clock'];

const MINIBROWSERS = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/libexec/webkit2gtk-4.1/MiniBrowser'];

// WebDriver's code points for the keys the tests press by name.
const KEYS = {
  Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003', Escape: '\uE00C', Space: ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D',
  ...Object.fromEntries([...Array(10).keys()].map((d) => [`Numpad${d}`, String.fromCharCode(0xE01A + d)])),
  ...Object.fromEntries([...Array(12).keys()].map((n) => [`F${n + 1}`, String.fromCharCode(0xE031 + n)])),
};

let xvfb = null;
let driver = null;
let base = null;       // the session's address
let record = null;     // where the bells go
let init = null;
let consoleLines = [];
let queue = Promise.resolve();  // one WebDriver request at a time

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

function startXvfb(width, height) {
  return new Promise((resolve, reject) => {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width + 64}x${height + 64}x24`,
                                 '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let text = '';
    child.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve({ child, display: `:${text.trim()}` });
    });
    child.on('exit', () => reject(new Error('Xvfb did not start')));
  });
}

async function request(method, path, body) {
  const response = await fetch(base + path, {
    method, headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) {
    throw new Error(`${method} ${path}: ${answer.value?.error}: ${answer.value?.message}`);
  }
  return answer.value;
}

// Every request goes through the queue: WebDriver takes one command at a time.
function send(method, path, body) {
  const next = queue.then(() => request(method, path, body));
  queue = next.catch(() => {});
  return next;
}

// `expression`'s value in the page, awaited when it is a promise.
async function evaluate(expression) {
  const answer = await send('POST', '/execute/async', {
    script: `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (0, eval)(arguments[0])).then(
        (value) => done({ ok: true, value: value === undefined ? null : value }),
        (error) => done({ ok: false, error: String(error && error.stack || error) }));`,
    args: [expression],
  });
  if (!answer.ok) throw new Error(answer.error);
  return answer.value;
}

// What runs in each page as it has loaded: the console's lines and the bells kept for the driver.
const RECORDER = `(() => {
  if (window.__hanoiRecorded) return;
  window.__hanoiRecorded = { lines: [], bells: [] };
  for (const type of ['log', 'info', 'warn', 'error']) {
    const original = console[type];
    console[type] = (...args) => {
      window.__hanoiRecorded.lines.push({ type: type === 'warn' ? 'warning' : type, text: args.join(' ') });
      return original.apply(console, args);
    };
  }
  window.addEventListener('error', (event) => window.__hanoiRecorded.lines.push(
    { type: 'pageerror', text: String(event.error || event.message) }));
  window.addEventListener('unhandledrejection', (event) => window.__hanoiRecorded.lines.push(
    { type: 'pageerror', text: String(event.reason) }));
  ${recordBellsScript('window.__hanoiRecorded.bells.push')}
})();`;

async function settle() {
  await evaluate(`new Promise((resolve) => document.readyState === 'complete' ? resolve()
                    : window.addEventListener('load', () => resolve(), { once: true }))`);
  await evaluate(RECORDER);
  if (init) await evaluate(init);
}

// What the page has recorded since the last look.
async function collect() {
  if (base === null) return;
  const taken = await evaluate(`(() => { const r = window.__hanoiRecorded;
    if (!r) return { lines: [], bells: [] };
    const taken = { lines: r.lines, bells: r.bells }; r.lines = []; r.bells = []; return taken; })()`);
  consoleLines.push(...taken.lines);
  if (record) taken.bells.forEach(record);
}

let collector = null;

async function actions(list) {
  await send('POST', '/actions', { actions: list });
  await send('DELETE', '/actions');
}

async function elementCentre(selector) {
  const box = await evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
    .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  return box.map(Math.round);
}

async function clickAt(x, y, button = 0) {
  await actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
    { type: 'pointerMove', x, y, origin: 'viewport' }, { type: 'pointerDown', button },
    { type: 'pointerUp', button }] }]);
}

async function click(selector) {
  const [x, y] = await elementCentre(selector);
  await clickAt(x, y);
}

// The viewport's pixel that shows the picture's point (x, y).
async function canvasPixel(x, y) {
  return (await evaluate(canvasPositionScript(x, y))).map(Math.floor);
}

export const commands = {
  async open({ url, width = 1280, height = 800, scale = 1, bells = null, init: script = null,
                language = 'ja-JP', locales = null }) {
    const screen = await startXvfb(width * Math.round(scale), height * Math.round(scale));
    xvfb = screen.child;
    const port = await freePort();
    driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      stdio: 'ignore',
      // The browser asks pages for the language of its locale: `language`'s, compiled in the
      // folder `locales`.
      env: { ...process.env, DISPLAY: screen.display, GDK_SCALE: String(Math.round(scale)),
             ...(locales ? { LOCPATH: locales, LC_ALL: `${language.replace('-', '_')}.UTF-8` } : {}) },
    });
    base = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; tries++) {
      try {
        await request('GET', '/status');
        break;
      } catch (error) {
        if (tries > 100) throw error;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    }
    const binary = MINIBROWSERS.find((path) => fs.existsSync(path));
    if (!binary) throw new Error('no MiniBrowser: install libwebkit2gtk-4.1-0');
    const session = await request('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary, args: ['--automation'] } } } });
    base += `/session/${session.sessionId}`;
    await send('POST', '/timeouts', { script: 600000, pageLoad: 60000 });
    // The window's size gives the page its size: the difference is the browser's own frame.
    await send('POST', '/window/rect', { x: 0, y: 0, width, height });
    await send('POST', '/url', { url: 'about:blank' });
    const inner = await evaluate('[window.innerWidth, window.innerHeight]');
    await send('POST', '/window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    record = bells ? bellRecorder(bells) : null;
    init = script;
    await send('POST', '/url', { url });
    await settle();
    collector = setInterval(() => collect().catch(() => {}), 100);
  },
  async press({ keys }) {
    for (const key of keys) {
      // WebDriver has no NumLock; the keypad's keys give their digits whatever it says.
      if (key === 'NumLock') continue;
      const parts = key.length > 1 && key.includes('+') ? key.split('+') : [key];
      const values = parts.map((part) => KEYS[part] ?? part);
      const down = values.map((value) => ({ type: 'keyDown', value }));
      const up = values.reverse().map((value) => ({ type: 'keyUp', value }));
      await actions([{ type: 'key', id: 'keyboard', actions: [...down, { type: 'pause', duration: 10 }, ...up] }]);
    }
  },
  async tap({ key, selector }) {
    await click(selector ?? `#keypad button[data-key="${Number(key)}"]`);
  },
  async click({ selector }) {
    await click(selector);
  },
  async point({ x, y, button = 'primary' }) {
    const [left, top] = await canvasPixel(x, y);
    await clickAt(left, top, button === 'secondary' ? 2 : 0);
  },
  async drag({ from, to }) {
    const [x1, y1] = await canvasPixel(...from);
    const [x2, y2] = await canvasPixel(...to);
    await actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
      { type: 'pointerMove', x: x1, y: y1, origin: 'viewport' }, { type: 'pointerDown', button: 0 },
      { type: 'pointerMove', x: x2, y: y2, origin: 'viewport', duration: 100 },
      { type: 'pointerUp', button: 0 }] }]);
  },
  async hover({ x, y }) {
    const [left, top] = await canvasPixel(x, y);
    await actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
      { type: 'pointerMove', x: left, y: top, origin: 'viewport' }] }]);
  },
  async grab({ file }) {
    await grabCanvas(file, evaluate, settle);
  },
  async screenshot({ file }) {
    fs.writeFileSync(file, Buffer.from(await send('GET', '/screenshot'), 'base64'));
  },
  async eval({ expression }) {
    return evaluate(expression);
  },
  // The tests stop the server: the page is offline for every request it makes.
  async offline() {},
  async reload() {
    await collect();
    await send('POST', '/refresh', {});
    await settle();
  },
  async console() {
    await collect();
    return consoleLines;
  },
  async close() {
    if (collector !== null) clearInterval(collector);
    collector = null;
    if (base !== null) await send('DELETE', '').catch(() => {});
    base = null;
    driver?.kill();
    xvfb?.kill();
    driver = xvfb = null;
  },
};
