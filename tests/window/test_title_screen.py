"""The real program opens its window on the title screen, ends cleanly, and says why when it has no display."""

import os
import signal
import sys
import subprocess
import tempfile
import unittest

import harness
import scenarios
from picture import START_TIMEOUT, title_screen_complaint

PROGRAM = None  # the executable, from the command line
EXIT_LIMIT = 5.0  # seconds; only a hang is this slow (scripts/measure.py exit measures it)

class TitleScreenTest(unittest.TestCase):
    def start(self):
        """The program on its own X server, showing the title screen."""
        server = self.enterContext(harness.XServer())
        program = self.enterContext(harness.Program(server, PROGRAM))
        program.wait_for_window()
        view = scenarios.Player(self, program).expect(title_screen_complaint, "the title screen",
                                                      timeout=START_TIMEOUT)
        return server, program, view

    def test_shows_the_title_screen_whole_multiple_and_closes_with_exit_code_0(self):
        server, program, view = self.start()
        # 1280 x 1024 holds the plane twice over: the window is 1280 x 800, centred.
        self.assertEqual((view.scale_x, view.scale_y), (2.0, 2.0))
        program.close_window()
        code = program.wait_exit(timeout=EXIT_LIMIT)
        self.assertEqual(code, 0, program.error_output())
        self.assertEqual(program.error_output(), "")

    def test_stop_signal_while_waiting_for_a_key_exits_with_code_0(self):
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=number.name):
                server, program, view = self.start()
                program.signal(number)
                code = program.wait_exit(timeout=EXIT_LIMIT)
                self.assertEqual(code, 0, program.error_output())


class NoDisplayTest(unittest.TestCase):
    def test_says_so_in_one_line_and_fails(self):
        free = next(n for n in range(500, 600)
                    if not os.path.exists("/tmp/.X11-unix/X%d" % n)
                    and not os.path.exists("/tmp/.X%d-lock" % n))
        with tempfile.TemporaryDirectory() as runtime_dir:
            for case, display in (("unset", None), ("nothing there", ":%d" % free)):
                with self.subTest(display=case):
                    env = dict(os.environ)
                    env.pop("DISPLAY", None)
                    env.pop("WAYLAND_DISPLAY", None)
                    env["XDG_RUNTIME_DIR"] = runtime_dir  # no Wayland socket in it either
                    if display is not None:
                        env["DISPLAY"] = display
                    result = subprocess.run([PROGRAM], env=env, timeout=30,
                                                    stdin=subprocess.DEVNULL,
                                                    capture_output=True, text=True)
                    self.assertNotEqual(result.returncode, 0)
                    lines = result.stderr.splitlines()
                    self.assertEqual(len(lines), 1, result.stderr)
                    self.assertTrue(lines[0].startswith("hanoi: "), lines[0])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: test_title_screen.py PROGRAM [unittest options]")
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
