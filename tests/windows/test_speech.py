"""The Windows window's speech under wine, through a voice of the test's own: SAPI's class SpVoice
registered in the test's wine prefix as an in-process server that writes down each Speak, its
flags and its text. F3 and a game by keys say what the Linux window says; Windows's screen-reader
flag turns speech on, before the start and while the game runs; without the class, or with a
voice that never returns, the game plays and ends as ever. What Windows is asked to say, not a
real voice."""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "window"))

import harness  # noqa: E402
from common import starting_pegs  # noqa: E402
from news import DESTINATION, OPENING, count_news, move_news  # noqa: E402
from picture import START_TIMEOUT, prompt_complaint  # noqa: E402
from scenarios import a_move_then_quit  # noqa: E402
from speech import spoken_game, type_spoken_game  # noqa: E402

VOICE = os.environ["HANOI_RECORDING_VOICE"]
FLAG = os.environ["HANOI_SCREEN_READER_FLAG"]
WINE_RUN = os.environ["HANOI_WINE_RUN"]
CLASS = r"HKLM\Software\Classes\CLSID\{96749377-3391-11D2-9EE3-00C04F797396}"
TOKENS = r"HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens"
# Two installed voices, an English one first: the game takes the one of its language.
VOICES = {"HanoiTestEnglish": "409", "HanoiTestJapanese": "411"}
# SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML: a newer news cuts short an older one.
FLAGS = 0x1 | 0x2 | 0x10
WAIT = 15.0    # seconds for words said within a fraction of one, under wine
QUIET = 1.5    # seconds in which speech that is off would have said something
SIGNAL = 1.5   # seconds for a broadcast of the flag to reach the game


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def wine(*args):
    """A Windows program run to its end in the test's prefix, while no game runs."""
    subprocess.run([WINE_RUN, *args], check=True, timeout=120, stdout=subprocess.DEVNULL)


def set_flag_while_running(on):
    """Windows's screen-reader flag set beside the running game, in its wine server."""
    env = dict(os.environ, WINEDEBUG="-all", WINEARCH="win64")
    subprocess.run(["wine", FLAG, "1" if on else "0"], env=env, check=True, timeout=60,
                   stdout=subprocess.DEVNULL)


class WindowsSpeechTest(harness.GameTest):
    def setUp(self):
        self.record = Path(self.enterContext(tempfile.TemporaryDirectory())) / "said.txt"

    def voice(self, registered=True, screen_reader=False):
        """The prefix with the test's voice registered as SpVoice, or without the class at all,
        and Windows's screen-reader flag as asked."""
        if registered:
            server = CLASS + r"\InprocServer32"
            wine("reg", "add", server, "/ve", "/d", windows_path(VOICE), "/f")
            wine("reg", "add", server, "/v", "ThreadingModel", "/d", "Both", "/f")
        else:
            subprocess.run([WINE_RUN, "reg", "delete", CLASS, "/f"], timeout=120,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for name, language in VOICES.items():
            wine("reg", "add", TOKENS + "\\" + name, "/ve", "/d", name, "/f")
            wine("reg", "add", TOKENS + "\\" + name + r"\Attributes", "/v", "Language", "/d",
                 language, "/f")
        wine(FLAG, "1" if screen_reader else "0")

    def environment(self, blocks=False):
        def env(base):
            base = dict(base)
            base["HANOI_VOICE_RECORD"] = windows_path(self.record)
            if blocks:
                base["HANOI_VOICE_BLOCKS"] = "1"
            return base
        return env

    def records(self):
        try:
            records = self.record.read_bytes().decode("utf-8").split("\x1e")[:-1]
        except FileNotFoundError:
            return []
        return [record.split("\t", 1) for record in records]

    def speaks(self):
        """Each Speak so far: its flags and its text."""
        return [(int(field), text) for field, text in self.records() if field != "voice"]

    def voices(self):
        """The id of each voice token the game chose."""
        return [text for field, text in self.records() if field == "voice"]

    def said(self):
        """The lines of every Speak so far, after checking that each cuts short the one before."""
        speaks = self.speaks()
        for flags, text in speaks:
            self.assertEqual(flags, FLAGS, text)
        return [line for _, text in speaks for line in text.split("\n")]

    def expect_said(self, lines, what):
        limit = time.monotonic() + WAIT
        while len(self.said()) < len(lines) and time.monotonic() < limit:
            time.sleep(0.05)
        self.assertEqual(self.said(), lines, "%s\n%s" % (what, self.game.error_output()))

    def test_f3_and_a_game_by_keys_say_what_the_linux_window_says(self):
        self.voice()
        p = self.start(environment=self.environment())
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        time.sleep(QUIET)
        self.assertEqual(self.speaks(), [], "before F3, with no screen reader")
        type_spoken_game(p, self.expect_said)
        # Windows names a token by its key's whole path, wine by its name alone.
        self.assertEqual([token.rsplit("\\", 1)[-1] for token in self.voices()],
                         ["HanoiTestJapanese"], "the voice of the game's language")
        p.type("9")
        p.expect_clean_exit()

    def test_the_screen_readers_flag_turns_speech_on_before_the_start_and_while_running(self):
        for before in (True, False):
            with self.subTest(before=before):
                self.record.unlink(missing_ok=True)
                self.voice(screen_reader=before)
                p = self.start(environment=self.environment())
                p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
                said = []
                if not before:
                    p.type("2")
                    p.expect_position(starting_pegs(2))
                    time.sleep(QUIET)
                    self.assertEqual(self.speaks(), [], "with the flag off")
                    set_flag_while_running(True)
                    time.sleep(SIGNAL)
                    p.play("1", starting_pegs(2), chosen=1)
                    p.play("3", [[7], [], [6]])
                    said += DESTINATION + move_news(2, [[7], [], [6]])
                else:
                    # On from the start: the game's name and what to type come first.
                    said += OPENING
                    self.expect_said(said, "at the title")
                    p.type("2")
                    said += count_news(2, starting_pegs(2))
                self.expect_said(said, "with the flag on")
                p.type("9")
                p.expect_clean_exit()

    def test_without_the_class_the_game_plays_and_ends_and_says_so_once(self):
        self.voice(registered=False)
        p = self.start(environment=self.environment())
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        p.key("F3", "F3", "F3")  # on, off, on: asked twice, told once
        a_move_then_quit(p)
        lines = self.game.error_output().splitlines()
        self.assertEqual([line for line in lines if "speech is unavailable" in line],
                         ["hanoi: speech is unavailable: Windows has no speech voice (SAPI)"],
                         lines)

    def test_a_voice_that_never_returns_holds_up_neither_the_game_nor_its_end(self):
        self.voice()
        p = self.start(environment=self.environment(blocks=True))
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        p.key("F3")
        a_move_then_quit(p)
        self.assertEqual(self.speaks()[:1], [(FLAGS, spoken_game()[0][1][0])], "asked the voice")


if __name__ == "__main__":
    harness.main()
