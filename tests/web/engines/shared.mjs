// What every engine's driver does the same way: the bells a page starts, recorded as samples on
// the audio clock's timeline (what a sound card would be given), the canvas read back and pointed
// at, and the browser found on PATH.
import fs from 'node:fs';

// With HANOI_WEB_SCREEN_READER=1 the browser opens its window on DISPLAY, its accessibility on,
// for a screen reader on the session bus (test_web_orca.py); otherwise it is headless.
export const forScreenReader = process.env.HANOI_WEB_SCREEN_READER === '1';

// Runs in the page before its own scripts (or, where an engine has no way to do that, before the
// first key): every buffer the page starts is handed to `report` with its rate and timing.
export function recordBellsScript(report) {
  return `(() => {
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when, ...rest) {
      const buffer = this.buffer;
      if (buffer) {
        ${report}({ rate: buffer.sampleRate, samples: Array.from(buffer.getChannelData(0)),
                    when: when || 0, now: this.context.currentTime });
      }
      return start.call(this, when, ...rest);
    };
  })();`;
}

// Appends each bell given to the returned function to `file` as mono signed 16-bit samples.
export function bellRecorder(file) {
  fs.writeFileSync(file, Buffer.alloc(0));
  let end = null;  // the sample after the last one written
  return (bell) => {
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

// The full path of the first of `names` on PATH.
export function onPath(names) {
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const path = `${folder}/${name}`;
      try {
        fs.accessSync(path, fs.constants.X_OK);
        return path;
      } catch (error) {
        // not here
      }
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH`);
}

// The canvas's pixels as a PNG in `file`. `evaluate` gives an expression's value in the page;
// `loaded` waits for the page to load, for a page that was going to another (reloading, say),
// whose canvas is the new page's.
export async function grabCanvas(file, evaluate, loaded) {
  const expression = "document.getElementById('picture').toDataURL('image/png')";
  let url;
  try {
    url = await evaluate(expression);
  } catch (error) {
    await loaded();
    url = await evaluate(expression);
  }
  fs.writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// An expression for the page: where it shows the middle of the picture's point (x, y), in CSS
// pixels of the viewport. The canvas's box is the picture at whatever scale the page gives it.
export function canvasPositionScript(x, y) {
  return `(() => {
    const canvas = document.getElementById('picture');
    const box = canvas.getBoundingClientRect();
    return [box.left + (${Number(x)} + 0.5) * box.width / canvas.width,
            box.top + (${Number(y)} + 0.5) * box.height / canvas.height];
  })()`;
}
