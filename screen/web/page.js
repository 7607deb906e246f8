// The page around the program: the canvas and its size, the picture's words for a screen reader,
// the keys from the keyboard, an input method and the on-page keypad, the pointer's presses,
// moves and releases on the picture, the bell, the sound and fullscreen buttons, the fault
// dialog, the button to play again, and the service worker that keeps the page for offline use.
// The program (built by Emscripten) reaches it through Module.host (library_web.js).
'use strict';

(function () {
  const script = document.currentScript;
  const program = script.dataset.program;
  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const controls = document.getElementById('controls');
  const keypad = document.getElementById('keypad');
  const typing = document.getElementById('typing');
  const soundButton = document.getElementById('sound');
  const fullscreenButton = document.getElementById('fullscreen');
  const againButton = document.getElementById('again');
  const faultDialog = document.getElementById('fault');
  const faultText = document.getElementById('fault-text');
  const rows = document.getElementById('rows');
  const board = document.getElementById('board');
  const news = document.getElementById('news');
  const languageButton = document.getElementById('language');

  // ---- The program's state as the page sees it (also read by the tests: body[data-state]).

  let running = true;      // the program may still read keys
  let faultParts = null;   // the message for a death without unwinding, around its line

  function setState(state) {
    document.body.dataset.state = state;
  }

  // Resumes the suspended program; a trap while it runs is a fault like any other.
  function resume(wakeUp) {
    try {
      wakeUp();
    } catch (error) {
      die(error);
    }
  }

  // ---- The picture.

  // The program composes the picture in the canvas's own byte order, R, G, B, A, and always in
  // the same place: the image is a view of the program's memory, and putting its changed rows
  // on the canvas copies them once. The view is made again if the memory was replaced (grown).
  let image = null;

  function present(heap, address, top, bottom) {
    if (image === null || image.data.buffer !== heap.buffer || image.data.byteOffset !== address) {
      const bytes = new Uint8ClampedArray(heap.buffer, address, canvas.width * canvas.height * 4);
      image = new ImageData(bytes, canvas.width, canvas.height);
    }
    context.putImageData(image, 0, 0, 0, top, canvas.width, bottom - top);
  }

  // The largest size that fits, in whole multiples of a device pixel while they fit. Where
  // one device pixel is too small to see (two or more to a CSS pixel) and only one multiple
  // fits, the picture fills the space instead: one times on such a phone is too small to read.
  function pictureScale(width, height) {
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(width * ratio / canvas.width, height * ratio / canvas.height);
    let multiple = Math.floor(fit);
    if (multiple < 1 || (ratio >= 2 && multiple < 2)) multiple = fit;
    return multiple / ratio;
  }

  // The keypad goes beside the picture or below it, whichever leaves the larger picture.
  function layout() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    let best = null;
    for (const arrangement of ['beside', 'below']) {
      document.body.dataset.layout = arrangement;
      const box = controls.getBoundingClientRect();
      // The gap between the picture and the controls takes its share of the room too.
      const gap = parseFloat(getComputedStyle(stage).gap) || 0;
      const scale = arrangement === 'beside'
        ? pictureScale(width - box.width - gap, height)
        : pictureScale(width, height - box.height - gap);
      if (best === null || scale > best.scale) best = { arrangement, scale };
    }
    document.body.dataset.layout = best.arrangement;
    canvas.style.width = canvas.width * best.scale + 'px';
    canvas.style.height = canvas.height * best.scale + 'px';
  }

  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  // ---- The picture's words. The canvas is hidden from a screen reader; the document has what
  // it shows instead, as the program hands it over: the text plane's rows and the board, and in
  // a live region the news after each key.

  function lineElement(tag, line) {
    const element = document.createElement(tag);
    element.textContent = line;
    return element;
  }

  function lines(text) {
    return text === '' ? [] : text.split('\n');
  }

  // One element of `tag` a line; only the lines that changed are touched.
  function showLines(parent, tag, text) {
    const wanted = lines(text);
    while (parent.children.length > wanted.length) parent.lastElementChild.remove();
    wanted.forEach((line, i) => {
      if (i === parent.children.length) parent.appendChild(lineElement(tag, line));
      else if (parent.children[i].textContent !== line) parent.children[i].textContent = line;
    });
  }

  // A piece of news is one element, its lines in reading order with a blank between them, put
  // in the region whole: a reader that says only the newest change of a region (Orca in Firefox)
  // or says its elements in any order (Orca in Chromium) says it whole and in order. The element
  // replaces the one before, so the same words told again are said again.
  function tell(text) {
    news.replaceChildren(lineElement('div', lines(text).join(' ')));
  }

  // The words go into the document after the frame that shows the picture they came with:
  // laying out their text first would hold that frame up by a millisecond or two. By then the
  // rows and the board are the latest given; the news is told piece by piece, one a frame, in
  // order, each replacing the one before.
  const wordsDue = { rows: null, board: null, news: [] };
  let wordsAwaited = false;

  function putWords() {
    wordsAwaited = false;
    if (wordsDue.rows !== null) showLines(rows, 'div', wordsDue.rows);
    if (wordsDue.board !== null) showLines(board, 'li', wordsDue.board);
    wordsDue.rows = wordsDue.board = null;
    if (wordsDue.news.length > 0) tell(wordsDue.news.shift());
    if (wordsDue.news.length > 0) awaitWords();
  }

  function awaitWords() {
    if (wordsAwaited) return;
    wordsAwaited = true;
    window.requestAnimationFrame(() => setTimeout(putWords, 0));
  }

  // ---- Keys.

  // As many inputs as the program's buffer holds keys; until the program has started, every one.
  let keyCapacity = Infinity;
  const inputs = [];      // what was typed or asked for and not yet taken, oldest first
  let inputWaiter = null; // the suspended program's { wakeUp, timer }

  // The numbers the program takes its inputs in and gives the pointer's shape in, by name, as
  // it tells them at its start (WebBackend.cpp): `inputs` has each kind of input's, `buttons`
  // the pointer's primary and secondary buttons', `shapes` the arrow's and the hand's, and
  // `programKeys` the numbers of the function keys that the program asks for.
  let numbers = null;

  // An input waits under the names of its kind and its button, which the program's numbers
  // replace as it takes them: inputs come before it has started too. Each kind has three values:
  //   'typed'     a character: its code, 0, 0
  //   'function'  a function key (or a button standing for one): its number, 0, 0
  //   'press'     the pointer pressed: its button ('primary', 'secondary'), x, y
  //   'move'      the pointer moved: 0, x, y
  //   'release'   the pointer's button let go: its button, x, y
  function hand(kind, values) {
    if (!running) return;
    unlockSound();
    queue(kind, values);
  }

  function queue(kind, values) {
    if (inputs.length < keyCapacity) inputs.push({ kind, values });
    if (inputWaiter !== null) {
      const waiter = inputWaiter;
      inputWaiter = null;
      clearTimeout(waiter.timer);
      resume(waiter.wakeUp);
    }
  }

  function deliver(code) {
    hand('typed', [code, 0, 0]);
  }

  function askFunctionKey(number) {
    hand('function', [number, 0, 0]);
  }

  function deliverText(text) {
    for (const character of text) deliver(character.codePointAt(0));
  }

  // The keys without a printable character that the program reads, as their characters. Tab is
  // the page's: it takes the focus from button to button.
  const namedKeys = new Map([['Enter', 13], ['Backspace', 8], ['Escape', 27]]);
  const scrollingKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ']);
  // The function keys the program asks for, by the browser's names for them, with their
  // numbers, as its table of function keys has them (the others, the full screen's among them,
  // stay the browser's, as all of them do until the program has started).
  const functionKeys = new Map();

  function keyCode(event) {
    // The keypad's digits, whatever NumLock says.
    const keypad = /^Numpad([0-9])$/.exec(event.code);
    if (keypad) return 0x30 + Number(keypad[1]);
    if (namedKeys.has(event.key)) return namedKeys.get(event.key);
    const characters = Array.from(event.key);
    return characters.length === 1 ? characters[0].codePointAt(0) : 0;
  }

  window.addEventListener('keydown', (event) => {
    pointerOn = null;
    // The focus moves by Tab from here on, and shows where it is (body.tabbing in the page's CSS)
    // until the pointer is used again.
    if (event.key === 'Tab') document.body.classList.add('tabbing');
    if (!running || faultDialog.open || event.key === 'Tab') return;
    // Enter and the space on a button with the focus press that button, once, as on any page;
    // every other key is the game's wherever the focus is.
    if ((event.key === 'Enter' || event.key === ' ') && document.activeElement !== null &&
        document.activeElement.tagName === 'BUTTON') {
      return;
    }
    // An input method is composing: its text comes with compositionend.
    if (event.isComposing || event.keyCode === 229) return;
    // Shortcuts stay the browser's (AltGr types characters, though it may report Ctrl+Alt).
    if ((event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState('AltGraph')) {
      return;
    }
    if (functionKeys.has(event.key)) {
      event.preventDefault();
      if (!event.repeat) askFunctionKey(functionKeys.get(event.key)); // a held key asks once
      return;
    }
    const code = keyCode(event);
    // Each key is delivered once: prevented here, it gives no input event as well.
    if (code !== 0 || scrollingKeys.has(event.key)) event.preventDefault();
    if (code !== 0) deliver(code);
  }, true);

  // Text that came without a key the page could read: committed by an input method, or typed
  // on a touch keyboard that reports its keys as unidentified.
  typing.addEventListener('compositionend', (event) => {
    if (event.data) deliverText(event.data);
    emptyTyping();
  });
  typing.addEventListener('input', (event) => {
    if (event.isComposing) return;
    if (event.inputType === 'insertText' && event.data) deliverText(event.data);
    emptyTyping();
  });

  // The field holds nothing, so that a screen reader says its name alone as it takes the focus.
  // Its caret is transparent and does not blink (the page's CSS: caret-animation): a blinking
  // caret, seen or not, repaints the page twice a second while it waits.
  function emptyTyping() {
    typing.value = '';
  }

  function focusTyping() {
    if (faultDialog.open) return;
    typing.focus({ preventScroll: true });
    emptyTyping();
  }

  // A button pressed with the pointer gives the focus back to the typing field, for an input
  // method's text; one pressed from the keyboard or by a screen reader keeps it, so that Tab
  // goes on from there.
  let pointerOn = null; // the button that the pointer went down on, until it is pressed
  window.addEventListener('pointerdown', (event) => {
    document.body.classList.remove('tabbing');
    pointerOn = event.target instanceof Element ? event.target.closest('button') : null;
  }, true);

  function onPress(button, action) {
    button.addEventListener('click', () => {
      const byPointer = pointerOn === button;
      pointerOn = null;
      action();
      if (byPointer) focusTyping();
    });
  }

  // The keypad's buttons as the program gives them, in its order (Tab's order too): each types
  // its key, or asks for its function key, and its label is its name. A label of one character
  // (a digit) is shown larger.
  function makeKeypad(buttons) {
    for (const { kind, value, label } of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      const functionKey = kind === numbers.inputs.function;
      if (functionKey) {
        button.dataset.functionKey = 'F' + value;
      } else {
        button.dataset.key = String(value);
      }
      if (Array.from(label).length === 1) button.className = 'single';
      button.textContent = label;
      onPress(button, () => hand(functionKey ? 'function' : 'typed', [value, 0, 0]));
      keypad.appendChild(button);
    }
  }

  canvas.addEventListener('pointerdown', focusTyping);

  // ---- The pointer on the picture: mouse, pen and touch alike, through pointer events alone,
  // so that a touch, which also makes mouse events, gives one press and one release. One
  // pointer: a second finger on the glass is ignored.

  // The point of the picture under the event: the canvas's box is the picture at any CSS scale.
  // Off the picture, -1, -1.
  function picturePoint(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    if (!(x >= 0 && x < canvas.width && y >= 0 && y < canvas.height)) return [-1, -1];
    return [x, y];
  }

  // The primary and secondary buttons, by `button` in an event: the name of each, and its bit
  // in `buttons`.
  const pressButtons = new Map([[0, { name: 'primary', bit: 1 }], [2, { name: 'secondary', bit: 2 }]]);
  let buttonsHeld = 0; // the buttons of the pointer over the canvas, as its last event had them

  function press(name, event) {
    const [x, y] = picturePoint(event);
    hand('press', [name, x, y]);
  }

  // A release is no gesture that may start the sound.
  function release(name, event) {
    const [x, y] = picturePoint(event);
    if (running) queue('release', [name, x, y]);
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!event.isPrimary) return;
    buttonsHeld = event.buttons;
    if (!pressButtons.has(event.button)) return;
    press(pressButtons.get(event.button).name, event);
    // The canvas keeps the pointer until it is let go, so that a drag ends with its release
    // wherever that is, off the canvas too (where it types nothing).
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (error) {
      // The pointer is gone already: its release has come or will not.
    }
  });
  // A button pressed or let go while another is held comes as a move that holds one button more
  // or one less. So does every press and release after a menu's press whose release the browser
  // kept for itself (WebKitGTK).
  canvas.addEventListener('pointermove', (event) => {
    if (!event.isPrimary) return;
    const added = event.buttons & ~buttonsHeld;
    const removed = buttonsHeld & ~event.buttons;
    buttonsHeld = event.buttons;
    for (const { name, bit } of pressButtons.values()) {
      if ((removed & bit) !== 0) release(name, event);
      if ((added & bit) !== 0) press(name, event);
    }
    move(event);
  });
  canvas.addEventListener('pointerup', (event) => {
    if (!event.isPrimary) return;
    buttonsHeld = event.buttons;
    if (pressButtons.has(event.button)) release(pressButtons.get(event.button).name, event);
  });
  // The browser took the pointer for itself: the drag ends where nothing is typed.
  canvas.addEventListener('pointercancel', (event) => {
    if (!event.isPrimary) return;
    buttonsHeld = 0;
    if (running) queue('release', ['primary', -1, -1]);
  });
  // A button held down on coming over the canvas was pressed elsewhere.
  canvas.addEventListener('pointerenter', (event) => {
    if (event.isPrimary) buttonsHeld = event.buttons;
  });
  // The secondary button is the game's: no menu of the browser's over the picture.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // Moves show the hand where a press types a key. Only the latest one waiting counts, and a
  // move is no gesture that may start the sound.
  function move(event) {
    if (event.pointerType === 'touch') return; // no pointer is shown under a finger
    const [x, y] = picturePoint(event);
    if (!running) return;
    const last = inputs[inputs.length - 1];
    if (last !== undefined && last.kind === 'move') {
      last.values = [0, x, y];
    } else {
      queue('move', [0, x, y]);
    }
  }
  canvas.addEventListener('pointerleave', (event) => {
    if (event.pointerType !== 'touch' && running) queue('move', [0, -1, -1]);
  });

  function setPointerShape(shape) {
    canvas.style.cursor = shape === numbers.shapes.hand ? 'pointer' : '';
  }

  // ---- The bell.

  const soundSetting = program + '.sound';
  let soundOn = readSetting(soundSetting) !== 'off';
  let audio = null;        // the AudioContext, made at the first key or tap
  let bell = null;         // { samples, sampleRate, maxQueuedSeconds } from the program
  let bellBuffer = null;
  let bellsEnd = 0;        // when the bells queued so far will have been played

  function readSetting(name) {
    try {
      return window.localStorage.getItem(name);
    } catch (error) {
      return null;
    }
  }

  function writeSetting(name, value) {
    try {
      window.localStorage.setItem(name, value);
    } catch (error) {
      // A browser that keeps nothing forgets the setting with the page.
    }
  }

  // Browsers let a page sound only after a gesture: the context is made at the first one.
  function unlockSound() {
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType || audio !== null) return;
    audio = new AudioContextType();
    makeBellBuffer();
    quietenWhenPlayed(); // quiet until the first bell
  }

  function makeBellBuffer() {
    if (audio === null || bell === null || bellBuffer !== null) return;
    bellBuffer = audio.createBuffer(1, bell.samples.length, bell.sampleRate);
    const channel = bellBuffer.getChannelData(0);
    for (let i = 0; i < channel.length; i++) channel[i] = bell.samples[i] / 32768;
  }

  function mayPlay() {
    if (audio === null || bellBuffer === null || !soundOn) return false;
    // A context made without a gesture stays suspended: its bells would be saved up.
    const activated = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    return audio.state === 'running' || (audio.state === 'suspended' && activated);
  }

  // Bells play one after the other; beyond a second's worth waiting they are dropped.
  function playTone() {
    if (!mayPlay()) return;
    if (audio.state === 'suspended') audio.resume();
    const now = audio.currentTime;
    const start = Math.max(now, bellsEnd);
    if (start + bellBuffer.duration - now > bell.maxQueuedSeconds) return;
    const source = audio.createBufferSource();
    source.buffer = bellBuffer;
    source.connect(audio.destination);
    source.start(start);
    bellsEnd = start + bellBuffer.duration;
    quietenWhenPlayed();
  }

  // A running context keeps the audio thread busy with silence: it is suspended once the
  // bells queued have been played, and the next bell resumes it.
  const bellTail = 0.1; // seconds after the last bell
  let quieten = null;
  function quietenWhenPlayed() {
    if (quieten !== null) clearTimeout(quieten);
    const wait = (bellsEnd - audio.currentTime + bellTail) * 1000;
    quieten = setTimeout(() => {
      quieten = null;
      if (audio.currentTime >= bellsEnd) {
        audio.suspend();
      } else {
        quietenWhenPlayed(); // the context started late: its bells are still playing
      }
    }, wait);
  }

  function showSound() {
    soundButton.setAttribute('aria-pressed', String(soundOn));
    soundButton.textContent = soundButton.dataset[soundOn ? 'on' : 'off'];
  }

  onPress(soundButton, () => {
    soundOn = !soundOn;
    writeSetting(soundSetting, soundOn ? 'on' : 'off');
    showSound();
  });
  showSound();

  for (const gesture of ['pointerdown', 'keydown', 'touchend']) {
    window.addEventListener(gesture, unlockSound, true);
  }

  // ---- Fullscreen, the end, and faults.

  if (document.fullscreenEnabled) {
    onPress(fullscreenButton, () => {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        stage.requestFullscreen().catch(() => {});
      }
    });
  } else {
    fullscreenButton.hidden = true;
  }

  againButton.addEventListener('click', () => window.location.reload());

  function stop(state) {
    running = false;
    if (inputWaiter !== null) clearTimeout(inputWaiter.timer);
    inputWaiter = null;
    setState(state);
    againButton.hidden = false;
    layout();
  }

  function showFault(message) {
    faultText.textContent = message.replace(/[\r\n]+$/, '');
    if (!faultDialog.open) faultDialog.showModal();
    stop('fault');
  }

  // The program died without unwinding (a trap or an abort): the page reports it as the
  // program reports its faults, with the line of the logic's last step.
  let died = false;
  function die(what) {
    if (died || document.body.dataset.state === 'fault') return;
    died = true;
    let line = 0;
    try {
      line = Module._hanoi_running_line();
    } catch (error) {
      // Nothing of the program can run any more: the line stays unknown.
    }
    const message = faultParts !== null ? faultParts.head + line + faultParts.tail : String(what);
    console.error(message);
    showFault(message);
  }

  window.addEventListener('error', (event) => {
    if (event.error instanceof WebAssembly.RuntimeError) die(event.error);
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason instanceof WebAssembly.RuntimeError) die(event.reason);
  });

  // ---- What the program calls (library_web.js).

  // ---- The language of the page's texts and the program's, chosen before the program starts;
  // the button reloads the page in the other one.

  const languageSetting = program + '.language';
  const language = hanoiLanguage.choose(window.location.search, readSetting(languageSetting),
                                        navigator.languages);

  function showLanguage() {
    const words = hanoiLanguage.words[language];
    document.documentElement.lang = language;
    typing.setAttribute('aria-label', words.page_typing);
    document.getElementById('words').setAttribute('aria-label', words.page_words);
    board.setAttribute('aria-label', words.page_board);
    soundButton.dataset.on = words.page_sound_on;
    soundButton.dataset.off = words.page_sound_off;
    fullscreenButton.textContent = words.page_fullscreen;
    againButton.textContent = words.page_again;
    againButton.dataset.ended = words.page_ended;
    faultDialog.querySelector('button').textContent = words.page_fault_ok;
    const other = hanoiLanguage.languages.find((code) => code !== language);
    languageButton.textContent = hanoiLanguage.words[other].page_language;
    languageButton.lang = other;
    onPress(languageButton, () => {
      writeSetting(languageSetting, other);
      // The address's own choice would win over the kept one.
      const address = new URL(window.location.href);
      address.searchParams.delete('lang');
      window.location.replace(address.href);
    });
  }

  const host = {
    language,
    start(info) {
      canvas.width = info.width;
      canvas.height = info.height;
      numbers = info.numbers;
      for (const number of numbers.programKeys) functionKeys.set('F' + number, number);
      makeKeypad(info.keypad);
      keyCapacity = info.keyCapacity;
      inputs.splice(keyCapacity); // the inputs that came while it loaded that its buffer would drop
      bell = { samples: info.bell, sampleRate: info.sampleRate,
               maxQueuedSeconds: info.maxQueuedSeconds };
      makeBellBuffer();
      faultParts = { head: info.faultHead, tail: info.faultTail };
      layout();
      setState('running');
    },
    present,
    showRows(text) {
      wordsDue.rows = text;
      awaitWords();
    },
    showDescription(text) {
      wordsDue.board = text;
      awaitWords();
    },
    announce(text) {
      wordsDue.news.push(text);
      awaitWords();
    },
    // The oldest input not yet taken, in the program's numbers.
    nextInput() {
      if (inputs.length === 0) return null;
      const { kind, values: [first, x, y] } = inputs.shift();
      const button = kind === 'press' || kind === 'release';
      return { kind: numbers.inputs[kind], values: [button ? numbers.buttons[first] : first, x, y] };
    },
    // Wakes the program at the next input, or after `milliseconds` when they are not negative.
    whenInput(wakeUp, milliseconds) {
      if (inputs.length > 0 || milliseconds === 0) {
        wakeUp();
      } else if (running) {
        const timer = milliseconds > 0 ? setTimeout(() => {
          inputWaiter = null;
          resume(wakeUp);
        }, milliseconds) : null;
        inputWaiter = { wakeUp, timer };
      }
    },
    sleep(milliseconds, wakeUp) {
      setTimeout(() => resume(wakeUp), milliseconds);
    },
    playTone,
    setPointerShape,
    showFault,
    finished(exitCode) {
      document.body.dataset.exitCode = String(exitCode);
      if (document.body.dataset.state === 'fault') return;
      stop('ended');
      // A player who listens hears that the game has ended, and the button that starts it again.
      wordsDue.news.push(againButton.dataset.ended + '\n' + againButton.textContent);
      awaitWords();
    },
  };

  window.Module = {
    host,
    thisProgram: program,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: die,
  };

  showLanguage();
  showSound();
  layout();
  // The field takes the focus once the document has loaded: a screen reader that finds the focus
  // in a document still loading says so ("Loading. Please wait.") and never that it has finished.
  if (document.readyState === 'complete') {
    focusTyping();
  } else {
    window.addEventListener('load', focusTyping, { once: true });
  }

  const module = document.createElement('script');
  module.src = program + '.js';
  document.body.appendChild(module);

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
})();
