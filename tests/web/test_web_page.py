"""What the page adds around the program: the bell through Web Audio and its button, offline use
through the service worker, the picture's size and the keypad on screens of every shape, a
button for every key, the icons and manifest, and the fault dialog."""

import json
import os
import tempfile
import time

import web_harness
from web_harness import SiteServer, WebGameTest, WebProgram

import bells
import faults
import scenarios
from common import starting_pegs
from facts import TEXTS
from picture import (PALETTE_RGB, START_TIMEOUT, PlaneView, area_difference, prompt_complaint,
                     title_screen_complaint)
from PIL import Image


class WebBellTest(WebGameTest):
    def test_the_window_tests_bells_ring_from_the_first_key_on(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        p = self.start(audio_file=recording)
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        # The prompt's bell comes before any key: a page may not sound yet, and it is dropped.
        first, *rest = scenarios.BELL_SESSION
        self.assertEqual(first[0], None)
        time.sleep(bells.PACE)
        self.assertEqual(bells.tones(recording), [])

        scenarios.play_bell_steps(p, rest)
        count = sum(bells for _, _, bells in rest)
        bells.assert_bells(self, bells.wait_for_tones(recording, count), count)

    def test_the_sound_button_silences_the_bell_and_the_page_remembers_it(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        p = self.start(audio_file=recording)
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        self.game.command("click", selector="#sound")
        scenarios.play_bell_steps(p, [("9", None, 1)])  # a refused count rings
        self.assertEqual(bells.wait_for_tones(recording, 1), [])

        self.game.command("reload")
        p.expect(prompt_complaint, "the disk-count prompt after reloading")
        self.assertEqual(self.game.eval("document.getElementById('sound').ariaPressed"), "false")
        self.assertEqual(self.game.eval("Object.keys(localStorage)"), ["hanoi.sound"])
        self.game.command("click", selector="#sound")
        scenarios.play_bell_steps(p, [("9", None, 1)])
        self.assertEqual(len(bells.wait_for_tones(recording, 1)), 1)


class OfflineTest(WebGameTest):
    def test_after_one_visit_the_page_loads_and_plays_without_the_network(self):
        p = self.start()
        p.expect(title_screen_complaint, "the title screen", timeout=START_TIMEOUT)
        self.go_offline()
        self.game.command("reload")
        self.assertTrue(self.game.eval("navigator.serviceWorker.controller !== null"))
        p.expect(prompt_complaint, "the disk-count prompt, offline", timeout=START_TIMEOUT)
        p.type("3")
        p.expect_position(starting_pegs(3))
        p.play("13", [[7, 6], [], [5]])


def palette_only_complaint(image):
    """None when every pixel of `image` is a palette colour: scaled without smoothing."""
    colours = {colour for _, colour in image.getcolors(1 << 24)}
    strays = colours - set(PALETTE_RGB)
    return "colours outside the palette: %s" % sorted(strays)[:5] if strays else None


class LayoutTest(WebGameTest):
    # Name, the page's CSS size and device pixels to one, touch, and the picture's CSS width
    # (None: as wide as fits).
    SCREENS = [
        ("a desktop window", 1280, 800, 1, False, 640),
        ("a large desktop window", 1920, 1080, 1, False, 1280),
        ("a high-density laptop", 1440, 900, 2, False, 960),
        ("a phone held upright", 390, 844, 3, True, None),
        ("a phone on its side", 844, 390, 3, True, None),
        ("a small phone held upright", 320, 568, 2, True, None),
    ]

    GEOMETRY = """(() => {
        const box = (e) => { const r = e.getBoundingClientRect();
                             return [r.left, r.top, r.right, r.bottom]; };
        const root = document.documentElement;
        return {
          canvas: box(document.getElementById('picture')),
          controls: box(document.getElementById('controls')),
          size: [document.getElementById('picture').width, document.getElementById('picture').height],
          buttons: [...document.querySelectorAll('#keypad button, #tools button')]
                     .filter((b) => !b.hidden).map(box),
          scroll: [root.scrollWidth, root.scrollHeight, root.clientWidth, root.clientHeight],
        };
    })()"""

    def test_the_picture_and_keypad_fit_every_screen_side_by_side_and_unscrolled(self):
        for name, width, height, scale, touch, picture_width in self.SCREENS:
            with self.subTest(screen=name), SiteServer(web_harness.SITE) as site, \
                    WebProgram(site.url, width=width, height=height, scale=scale, touch=touch) as page:
                scenarios.Player(self, page).expect(title_screen_complaint, "the title screen",
                                                    timeout=START_TIMEOUT)
                if "small-windows" in page.abilities:
                    self.assertEqual(page.viewport, [width, height])
                elif page.viewport != [width, height]:
                    # The engine's smallest window is wider than the phone: there a whole
                    # multiple of a device pixel may fit, which the picture then takes.
                    width, height = page.viewport
                    multiple = min(width * scale // 640, height * scale // 400)
                    if multiple >= 2 and picture_width is None:
                        picture_width = 640 * multiple / scale
                shape = page.eval(self.GEOMETRY)
                self.assertEqual(shape["size"], [640, 400])
                scroll_width, scroll_height, client_width, client_height = shape["scroll"]
                self.assertLessEqual((scroll_width, scroll_height), (client_width, client_height))
                left, top, right, bottom = shape["canvas"]
                self.assertAlmostEqual((right - left) / (bottom - top), 640 / 400, places=2)
                if picture_width is not None:
                    self.assertAlmostEqual(right - left, picture_width, delta=1 / 32)  # layout units
                else:  # fills the width it has, or the height (what the keypad above leaves)
                    c_left, c_top, c_right, c_bottom = shape["controls"]
                    left_over = height - (c_bottom - c_top) if c_top >= bottom else height
                    self.assertTrue(right - left >= width - 20 or bottom - top >= height * 0.6
                                    or bottom - top >= left_over - 20,
                                    (shape["canvas"], shape["controls"]))
                for button in shape["buttons"]:
                    b_left, b_top, b_right, b_bottom = button
                    self.assertGreaterEqual(b_bottom - b_top, 44, button)
                    self.assertTrue(0 <= b_left and b_right <= width and 0 <= b_top
                                    and b_bottom <= height, "button %s off the screen" % button)
                    self.assertTrue(b_right <= left or b_left >= right or b_bottom <= top
                                    or b_top >= bottom, "button %s over the picture" % button)

    def test_whole_multiples_are_shown_sharp(self):
        for scale in (1, 2):
            with self.subTest(scale=scale), SiteServer(web_harness.SITE) as site, \
                    WebProgram(site.url, width=1920 // scale, height=1080 // scale,
                               scale=scale) as page:
                scenarios.Player(self, page).expect(title_screen_complaint, "the title screen",
                                                    timeout=START_TIMEOUT)
                with tempfile.NamedTemporaryFile(suffix=".png") as file:
                    page.command("screenshot", file=file.name)
                    shot = Image.open(file.name).convert("RGB")
                view = PlaneView(shot)
                self.assertEqual((view.scale_x, view.scale_y), (2.0, 2.0))
                self.assertIsNone(title_screen_complaint(view))
                box = (view.left, view.top, view.left + 1280, view.top + 800)
                self.assertIsNone(palette_only_complaint(shot.crop(box)))


class PageFilesTest(WebGameTest):
    def test_the_keypad_has_a_labelled_button_for_every_key_the_game_reads_and_for_help(self):
        self.start().expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        buttons = self.game.eval("""[...document.querySelectorAll('#keypad button')]
            .map((b) => [Number(b.dataset.key ?? -1), b.dataset.functionKey ?? '',
                         b.textContent])""")
        keys = sorted(key for key, _, _ in buttons if key >= 0)
        self.assertEqual(keys, [13, 32] + list(range(ord("0"), ord("9") + 1)))
        for key, _, label in buttons:
            self.assertTrue(label.strip(), "the button for %d has no label" % key)
        # The hint's and the demonstration's, standing for F1 and F2, in the page's words.
        self.assertEqual(sorted((name, label) for key, name, label in buttons if key < 0),
                         [("F1", "ヒント"), ("F2", "お手本")])

    def test_the_manifest_names_the_program_and_its_icons_are_the_programs_icon_scaled(self):
        with open(os.path.join(web_harness.SITE, "manifest.webmanifest"), encoding="utf-8") as file:
            manifest = json.load(file)
        self.assertEqual((manifest["name"], manifest["display"]), ("hanoi", "standalone"))
        grids = []
        for icon in manifest["icons"]:
            size = int(icon["sizes"].split("x")[0])
            self.assertEqual(icon["sizes"], "%dx%d" % (size, size))
            image = Image.open(os.path.join(web_harness.SITE, icon["src"])).convert("RGBA")
            self.assertEqual(image.size, (size, size))
            # Nearest neighbour: every pixel is the icon's pixel it falls in.
            block = size / 32
            grid = [image.getpixel((int((x + 0.5) * block), int((y + 0.5) * block)))
                    for y in range(32) for x in range(32)]
            for y in range(0, size, 7):
                for x in range(0, size, 7):
                    self.assertEqual(image.getpixel((x, y)), grid[int(y / block) * 32 + int(x / block)])
            grids.append(grid)
        self.assertEqual(sorted(int(i["sizes"].split("x")[0]) for i in manifest["icons"]), [192, 512])
        self.assertEqual(grids[0], grids[1])
        self.assertTrue({pixel[:3] for pixel in grids[0]} <= set(PALETTE_RGB))
        self.assertGreater(len(set(grids[0])), 2)


class FaultTest(WebGameTest):
    """A fault shows its message in a modal dialog and on the console, and the program stops."""

    HOW = [("t", "an exception escapes the logic"), ("x", "a trap"), ("a", "an abort")]

    def test_every_kind_of_fault_shows_the_message_and_stops_the_program(self):
        if web_harness.FAULT_SITE is None:
            self.skipTest("no --fault-site given")
        for key, how in self.HOW:
            with self.subTest(how), SiteServer(web_harness.FAULT_SITE) as site, \
                    WebProgram(site.url) as page:
                scenarios.Player(self, page).expect(faults.fault_driver_painted,
                                                    "the driver's picture", timeout=START_TIMEOUT)
                before = page.grab()
                page.type(key)
                self.assertEqual(page.wait_exit(10.0), None if key != "t" else 1)
                self.assertEqual(page.state(), "fault")
                lines = page.console()
                line = int(next(entry["text"] for entry in lines if entry["type"] == "log"))
                message = faults.fault_message(line)
                self.assertTrue(page.eval("document.getElementById('fault').open"))
                self.assertEqual(page.eval("document.getElementById('fault-text').textContent"),
                                 message.rstrip("\r\n"))
                self.assertIn(message.rstrip("\r\n"),
                              [entry["text"].rstrip("\r\n") for entry in lines
                               if entry["type"] == "error"])
                # The page keeps its title, the game's name.
                self.assertEqual(page.eval("document.title"), TEXTS["name"])
                # Stopped: keys change nothing, and nothing more is said.
                page.command("click", selector="#fault button")
                page.type("t")
                time.sleep(0.3)
                self.assertEqual(page.console(), lines)
                self.assertIsNone(area_difference(
                    PlaneView(before), PlaneView(page.grab()), 0, 0, 639, 399))
                self.assertTrue(page.eval("!document.getElementById('again').hidden"))


if __name__ == "__main__":
    web_harness.main()
