// Drives one page of the browser edition for the page tests and the measurements
// (web_harness.py): one JSON command a line on stdin, one JSON answer a line on stdout
// ({"ok": true, "value": ...} or {"ok": false, "error": "..."}). The engine is the first
// argument: chromium (the default), firefox or webkit, each Debian's own browser.
//
//   {"op": "open", "url": U, "width": W, "height": H, "scale": DPR, "touch": B, "bells": FILE,
//    "init": JS}                                  JS runs in the page before its own scripts
//   {"op": "press", "keys": ["Numpad3", ...]}    keys as the keyboard sends them, one by one
//   {"op": "insert", "text": T}                  text without keys (a touch keyboard's)
//   {"op": "compose", "text": T}                 text composed and committed by an input method
//   {"op": "tap", "key": N}                      the on-page keypad's button for character N
//   {"op": "tap", "selector": S}                 (a tap on a touch screen, else a click)
//   {"op": "click", "selector": S}
//   {"op": "point", "x": X, "y": Y, "button": B}  a press at the picture's point (X, Y): a tap
//                                                on a touch screen, else a click of button B
//                                                ("primary" or "secondary")
//   {"op": "drag", "from": [X, Y], "to": [X, Y]}  the primary button pressed at the picture's
//                                                point, moved and let go at the other (a finger
//                                                on a touch screen); a point outside the picture
//                                                lies beside it on the page
//   {"op": "hover", "x": X, "y": Y}              the mouse moved over the picture's point
//   {"op": "grab", "file": F}                    the canvas's pixels as a PNG
//   {"op": "screenshot", "file": F}              the page as it is seen
//   {"op": "eval", "expression": E}              E's value in the page
//   {"op": "offline", "value": B}  {"op": "reload"}  {"op": "console"}  {"op": "close"}
//   {"op": "metrics"}                            Chromium's performance metrics of the page
//   {"op": "engine"}                             the engine's name and what it can do
//   {"op": "aria", ...}  {"op": "axe"}           what a screen reader is given (reader.mjs)
//
// With "bells", every bell the page starts is appended to FILE as mono signed 16-bit samples at
// the bell's own rate, placed on the audio clock's timeline: what a sound card would be given.
// A command an engine cannot do at all answers {"ok": false, "error": "unsupported: ..."}.
import readline from 'node:readline';

const engine = process.argv[2] || 'chromium';
const { commands, abilities = [] } = await import(`./engines/${engine}.mjs`);

commands.engine ??= async () => ({ name: engine, abilities });

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  if (!line.trim()) continue;
  let answer;
  try {
    const command = JSON.parse(line);
    const run = commands[command.op];
    if (!run) throw new Error(`unsupported: ${engine} has no command ${command.op}`);
    answer = { ok: true, value: (await run(command)) ?? null };
  } catch (error) {
    answer = { ok: false, error: String(error && error.stack || error) };
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await commands.close();
