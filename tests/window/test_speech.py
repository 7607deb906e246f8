"""The window's speech, through a speech-dispatcher daemon of the test's own: F3 turns it on and
off and says so, a game is spoken as the page's live region tells it, F4 says the board and the
prompt again; the desktop's screen reader turns it on by itself, and then the game's name and
first prompt are said as the title shows; and without a daemon, or with one that never answers,
the game plays as ever."""

import os
import tempfile
import time

import harness
from common import asking_for, starting_pegs
from news import OPENING, SOURCE, English, board, completed, count_news, move_news
from picture import START_TIMEOUT, prompt_complaint
from scenarios import a_move_then_quit
from speech import (SessionBus, SilentSocket, SpeechDaemon, normalised, speech_at,
                    type_spoken_game)

QUIET = 1.0  # seconds in which speech that is off would have said something
SIGNAL = 0.5  # seconds for the session bus to bring the game a change of the status


class SpeechTest(harness.GameTest):
    def expect_said(self, daemon, lines, what):
        """Everything said so far is `lines`, as the daemon has them."""
        wanted = normalised(lines)
        self.assertEqual(daemon.wait_for(len(wanted)), wanted,
                         "%s\n%s" % (what, self.game.error_output()))

    def test_in_english_the_same_keys_say_the_english_texts_in_english(self):
        daemon = self.enterContext(SpeechDaemon())
        p = self.start(environment=lambda env: asking_for(daemon.env(env), "en_US.UTF-8"))
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        said = ["Speech: on"]
        p.key("F3")
        self.expect_said(daemon, said, "after F3")
        p.type("3")
        said += English.count_news(3, starting_pegs(3))
        self.expect_said(daemon, said, "after the disk count")
        p.type("1")
        said += English.DESTINATION
        self.expect_said(daemon, said, "after the source")
        p.type("3")
        said += English.move_news(2, [[7, 6], [], [5]])
        self.expect_said(daemon, said, "after the move")
        p.key("F3")
        said += ["Speech: off"]
        self.expect_said(daemon, said, "after F3 again")
        languages = daemon.languages()
        self.assertTrue(languages and set(languages) == {"en"}, languages)

    def test_f3_speaks_a_game_as_the_page_tells_it_f4_says_the_board_and_f3_again_stops(self):
        daemon = self.enterContext(SpeechDaemon())
        p = self.start(environment=daemon.env)
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        said = type_spoken_game(p, lambda lines, what: self.expect_said(daemon, lines, what))

        finished = [[], [], [7, 6, 5]]
        p.key("F4")
        said += board(finished) + ["8回目", completed(7)] + SOURCE
        self.expect_said(daemon, said, "after F4")

        p.key("F3")
        said += ["音声：切"]
        self.expect_said(daemon, said, "after F3 again")
        p.type("3")
        p.expect_position(finished, chosen=3)
        p.type("0")
        p.expect_position(finished)
        p.key("F4")
        time.sleep(QUIET)
        self.assertEqual(daemon.lines(), normalised(said), "with speech off")
        self.assertEqual(set(daemon.languages()), {"ja"})
        p.type("9")
        p.expect_clean_exit()

    def test_the_desktops_screen_reader_turns_speech_on_and_off_until_f3_chooses(self):
        daemon = self.enterContext(SpeechDaemon())
        bus = self.enterContext(SessionBus())
        p = self.start(environment=lambda env: bus.env(daemon.env(env)))
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        # On from the start: the game's name and what to type, as the title screen shows.
        said = list(OPENING)
        self.expect_said(daemon, said, "at the title")
        p.type("2")
        said += count_news(2, starting_pegs(2))
        self.expect_said(daemon, said, "after the disk count")

        # The screen reader turned off, and on again, while the game runs.
        bus.set_screen_reader(False)
        time.sleep(SIGNAL)
        p.play("1", starting_pegs(2), chosen=1)
        time.sleep(QUIET)
        self.assertEqual(daemon.lines(), normalised(said), "with the screen reader off")
        bus.set_screen_reader(True)
        time.sleep(SIGNAL)
        p.play("3", [[7], [], [6]])
        said += move_news(2, [[7], [], [6]])
        self.expect_said(daemon, said, "with the screen reader on again")

        p.key("F3")
        said += ["音声：切"]
        self.expect_said(daemon, said, "after F3")
        p.type("9")
        p.expect_clean_exit()

    def test_without_a_daemon_the_game_plays_and_says_so_once_only_when_speech_is_asked_for(self):
        environment = speech_at(os.path.join(self.enterContext(tempfile.TemporaryDirectory()),
                                             "none.sock"))
        for asked in (False, True):
            with self.subTest(asked=asked):
                p = self.start(environment=environment)
                if asked:
                    p.key("F3", "F3", "F3")  # on, off, on: asked twice, told once
                a_move_then_quit(p)
                lines = self.game.error_output().splitlines()
                if asked:
                    self.assertEqual(len(lines), 1, lines)
                    self.assertRegex(lines[0], r"^hanoi: speech is unavailable: \S")
                else:
                    self.assertEqual(lines, [])

    def test_a_daemon_that_never_answers_holds_up_neither_the_game_nor_its_end(self):
        mute = self.enterContext(SilentSocket())
        p = self.start(environment=mute.env)
        p.key("F3")
        a_move_then_quit(p)
        self.assertTrue(mute.taken, "the game asked the daemon for speech")
        self.assertEqual(self.game.error_output(), "")


if __name__ == "__main__":
    harness.main()
