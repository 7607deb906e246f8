"""The fault handler in a real window: an escaped exception and a fatal signal both end in an error box."""

import time

import harness
import scenarios
from faults import FAULT_DRIVER as NAME, fault_driver_painted, fault_message
from picture import START_TIMEOUT

LIMIT = 10.0  # seconds; only a hang is this slow


class FaultHandlerTest(harness.GameTest):
    def start_driver(self, how):
        """The driver with its picture shown, told by a key to fail; its line as it reports it."""
        self.server = self.enterContext(harness.XServer())
        self.game = self.enterContext(harness.Driver(self.server, self.program, [how], NAME))
        self.game.wait_for_window()
        scenarios.Player(self, self.game).expect(fault_driver_painted, "the driver's picture",
                                                 timeout=START_TIMEOUT)
        self.game.type("x")
        deadline = time.monotonic() + LIMIT
        while not self.game.output().endswith("\n") and time.monotonic() < deadline:
            time.sleep(0.05)
        return int(self.game.output())

    def wait_for_box(self, besides):
        deadline = time.monotonic() + LIMIT
        boxes = []
        while not boxes and time.monotonic() < deadline:
            boxes = [w for w in harness.windows_named(self.server, NAME) if w not in besides]
            time.sleep(0.1)
        self.assertEqual(len(boxes), 1, "no error box titled %r" % NAME)
        return boxes[0]

    def close_box(self, box, line):
        """The box waits for the player, Return closes it, and the process ends as failed."""
        self.assertIsNone(self.game.wait_exit(0.5))
        self.server.run("xdotool", "windowfocus", "--sync", str(box))
        self.server.run("xdotool", "key", "Return")
        code = self.game.wait_exit(LIMIT)
        self.assertIsNotNone(code, "the box did not close on Return")
        self.assertNotEqual(code, 0)
        self.assertEqual(self.game.error_output(), fault_message(line))

    def test_an_exception_shows_the_message_in_a_box_owned_by_the_window(self):
        line = self.start_driver("throw")
        box = self.wait_for_box(besides=[self.game.window])
        self.assertEqual(harness.transient_for(self.server, box), self.game.window)
        self.assertEqual(self.game.error_output(), fault_message(line))
        self.close_box(box, line)

    def test_a_fatal_signal_shows_the_same_box_once_the_window_is_gone(self):
        # A signal raised, and the processor's own fault, which Windows hands on otherwise.
        for how in ("segv", "access"):
            with self.subTest(how=how):
                line = self.start_driver(how)
                box = self.wait_for_box(besides=[self.game.window])
                self.assertNotIn(self.game.window, harness.windows_named(self.server, NAME))
                self.assertIsNone(harness.transient_for(self.server, box))
                self.close_box(box, line)


if __name__ == "__main__":
    harness.main()
