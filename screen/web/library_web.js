// The web backend's imports (WebBackend.cpp, WebStartUp.cpp). Each passes its call to the
// page's script (page.js), which owns the canvas, the keys, the sound and the dialogs.
mergeInto(LibraryManager.library, {
  // `numbers` is the page's numbers of the program (page.js), written as JSON.
  hanoi_web_start: function(program, width, height, numbers, keypadInputs, keypadLabels, keypadSize,
                            keyCapacity, bell, bellSamples, sampleRate, maxQueuedMs, faultHead,
                            faultTail) {
    const keypad = [];
    for (let i = 0; i < keypadSize; i++) {
      keypad.push({ kind: HEAP32[(keypadInputs >> 2) + 2 * i],
                    value: HEAP32[(keypadInputs >> 2) + 2 * i + 1],
                    label: UTF8ToString(HEAPU32[(keypadLabels >> 2) + i]) });
    }
    Module['host'].start({
      program: UTF8ToString(program),
      width: width,
      height: height,
      numbers: JSON.parse(UTF8ToString(numbers)),
      keypad: keypad,
      keyCapacity: keyCapacity,
      bell: HEAP16.slice(bell >> 1, (bell >> 1) + bellSamples),
      sampleRate: sampleRate,
      maxQueuedSeconds: maxQueuedMs / 1000,
      faultHead: UTF8ToString(faultHead),
      faultTail: UTF8ToString(faultTail),
    });
  },

  // The language of the page's texts, as an ISO 639 code in the program's memory (freed by the
  // caller).
  hanoi_web_language__deps: ['$stringToNewUTF8'],
  hanoi_web_language: function() {
    return stringToNewUTF8(Module['host'].language);
  },

  // The picture's pixels as the bytes R, G, B, A, row by row, in the program's memory; the rows
  // from `top` to before `bottom` have changed.
  hanoi_web_present: function(rgba, top, bottom) {
    Module['host'].present(HEAPU8, rgba, top, bottom);
  },

  // The oldest input's kind, its three values written to `values` (an int[3]); -1 for none.
  hanoi_web_next_input: function(values) {
    const input = Module['host'].nextInput();
    if (input === null) return -1;
    for (let i = 0; i < 3; i++) HEAP32[(values >> 2) + i] = input.values[i] | 0;
    return input.kind;
  },

  hanoi_web_wait_input__deps: ['$Asyncify'],
  hanoi_web_wait_input: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['host'].whenInput(wakeUp, milliseconds);
    });
  },

  hanoi_web_sleep__deps: ['$Asyncify'],
  hanoi_web_sleep: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['host'].sleep(milliseconds, wakeUp);
    });
  },

  // 0 the arrow, 1 the hand.
  hanoi_web_set_pointer_shape: function(shape) {
    Module['host'].setPointerShape(shape);
  },

  hanoi_web_play_tone: function() {
    Module['host'].playTone();
  },

  // The picture's words, each as lines between '\n'.
  hanoi_web_rows: function(rows) {
    Module['host'].showRows(UTF8ToString(rows));
  },

  hanoi_web_description: function(description) {
    Module['host'].showDescription(UTF8ToString(description));
  },

  hanoi_web_announce: function(news) {
    Module['host'].announce(UTF8ToString(news));
  },

  hanoi_web_show_fault: function(message) {
    Module['host'].showFault(UTF8ToString(message));
  },

  hanoi_web_finished: function(exitCode) {
    Module['host'].finished(exitCode);
  },
});
