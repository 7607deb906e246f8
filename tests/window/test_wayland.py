"""The real program on a Wayland compositor without X: the picture as on X11, under the menu entry's app id, keys, fullscreen and the ways it ends.

    test_wayland.py PROGRAM APP_ID [unittest options]
"""

import os
import signal
import subprocess
import sys
import unittest

import harness
import scenarios
import weston
from picture import (BLACK, PLANE_HEIGHT, PLANE_WIDTH, START_TIMEOUT, all_of, prompt_complaint,
                     showing, title_screen_complaint)

# From the command line: the executable, and the name of the menu entry its window belongs to.
PROGRAM = None
APP_ID = None

# The title screen once its disk-count prompt is up: nothing more comes until a key.
TITLE_SCREEN = all_of(title_screen_complaint, prompt_complaint)
WHOLE_PLANE = (0, 0, PLANE_WIDTH - 1, PLANE_HEIGHT - 1)


def fullscreen_complaint(window, height):
    """None when the picture is shown twice its size between black bands above and below, on
    an output `height` pixels high. Weston 10 centres a fullscreen window by the bounds of all
    its surfaces, libdecor's shadow among them, so the window may stand some pixels to the
    side: rows are read across the part of `window` (x1, y1, x2, y2) on the screen."""
    def accept(view):
        if (view.scale_y, view.top) != (2.0, (height - 2 * PLANE_HEIGHT) // 2):
            return "the picture is %.2f times as high, from row %d" % (view.scale_y, view.top)
        left, right = max(window[0], 0), min(window[2], view.image.width)
        bottom = view.top + 2 * PLANE_HEIGHT
        # The bands' inner rows and their middles, clear of the pointer at the screen's top.
        for y in (view.top // 2, view.top - 1, bottom, (bottom + height) // 2):
            colours = set(view.image.crop((left, y, right, y + 1)).getdata())
            if colours != {BLACK}:
                return "row %d of the screen shows %s, not black alone" % (y, sorted(colours))
        return None
    return accept


def windowed(view):
    return None if view.top != 0 and view.scale_y == 2.0 else "the picture is not windowed"


class WaylandTest(unittest.TestCase):
    def start(self):
        """The program on its own Weston; its Player."""
        self.server = self.enterContext(weston.Weston())
        self.game = self.enterContext(weston.Program(self.server, PROGRAM))
        self.game.wait_for_window()
        return scenarios.Player(self, self.game)

    def test_the_title_screen_pixel_for_pixel_as_on_x11_under_the_entry_s_app_id_then_close(self):
        with harness.XServer() as server, harness.Program(server, PROGRAM) as program:
            program.wait_for_window()
            on_x11 = scenarios.Player(self, program).expect(TITLE_SCREEN, "the title screen on X11",
                                                            timeout=START_TIMEOUT)
        p = self.start()
        view = p.expect(TITLE_SCREEN, "the title screen", timeout=START_TIMEOUT)
        # Every pixel of every glyph and box: the same size, letterbox and crisp scaling.
        self.assertEqual((view.scale_x, view.scale_y), (2.0, 2.0))
        p.assert_same_area(on_x11, view, WHOLE_PLANE, "the title screen against X11's")
        title, app_id, _ = self.game.toplevel()
        self.assertEqual((title, app_id), ("hanoi", APP_ID))
        self.game.close_window()
        p.expect_clean_exit()

    def test_restart_new_disk_count_and_quit(self):
        scenarios.restart_new_disk_count_and_quit(self.start())

    def test_a_move_fullscreen_and_back(self):
        p = self.start()
        before = scenarios.start_game(p, 3)
        position = [[7, 6], [], [5]]
        p.play("13", position)
        p.key("F11")
        _, _, window = self.game.toplevel()
        p.expect(fullscreen_complaint(window, self.server.height), "the picture fullscreen")
        p.key("F11")
        after = p.expect(all_of(windowed, showing(position)), "the window at its size again")
        self.assertEqual((after.scale_x, after.left), (2.0, before.left))

    def test_stop_signal_while_waiting_for_a_key_exits_with_code_0(self):
        p = self.start()
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        self.game.signal(signal.SIGTERM)
        p.expect_clean_exit()

    def test_with_both_displays_the_window_opens_on_x11(self):
        server = self.enterContext(weston.Weston())
        env = server.env()
        env["DISPLAY"] = server.display
        env["SDL_AUDIODRIVER"] = "dummy"
        with subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) as game:
            try:
                server.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^hanoi$",
                           timeout=START_TIMEOUT)
                self.assertEqual(server.views(game.pid), [])
            finally:
                game.kill()

    def test_without_a_way_to_show_the_picture_says_so_in_one_line_naming_the_display(self):
        server = self.enterContext(weston.Weston())
        for case, changes in [("no compositor there", {"WAYLAND_DISPLAY": "wayland-nothing-here"}),
                              # EGL, through which every renderer draws on Wayland, is missing.
                              ("no renderer", {"SDL_VIDEO_EGL_DRIVER": "/nonexistent/libEGL.so.1"})]:
            with self.subTest(case=case):
                env = server.env()
                env.update(changes)
                env["SDL_AUDIODRIVER"] = "dummy"
                result = subprocess.run([PROGRAM], env=env, timeout=30, stdin=subprocess.DEVNULL,
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertTrue(result.stderr.startswith(
                    "hanoi: cannot open a window on display %s: " % env["WAYLAND_DISPLAY"]),
                    result.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: test_wayland.py PROGRAM APP_ID [unittest options]")
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    APP_ID = sys.argv.pop(1)
    unittest.main()
