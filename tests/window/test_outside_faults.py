"""What goes wrong outside the game ends it only as the player would, and holds nothing up: a
speech daemon killed or restarted mid-game, an empty speech address, a stderr whose reader has
gone, the terminal closed (SIGHUP), and a session bus that takes connections and never answers.
Each game plays on to its end (exit 0), or is ended with exit 0 by the fault, and loses nothing."""

import contextlib
import os
import signal
import tempfile

import harness
import scenarios
from common import starting_pegs
from news import DESTINATION, move_news
from picture import START_TIMEOUT, prompt_complaint
from scenarios import EXIT_LIMIT
from speech import SilentSocket, SpeechDaemon, no_spawning, normalised, speech_at

UNAVAILABLE = r"^hanoi: speech is unavailable: \S"
AFTER_MOVE = [[7], [6], []]  # two disks, the first move 1 to 2


def session_bus_at(path):
    """An environment of a program whose session bus is at the socket `path`."""
    def environment(env):
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + path
        return env
    return environment


class OutsideFaultsTest(harness.GameTest):
    def start_with(self, stack, environment, stderr=None):
        self.server = stack.enter_context(harness.XServer())
        self.game = stack.enter_context(harness.Program(self.server, self.program,
                                                        environment=environment, stderr=stderr))
        return scenarios.Player(self, self.game)

    def test_each_fault_outside_leaves_the_game_playing_or_ends_it_with_exit_0(self):
        def daemon_of(stack):
            return stack.enter_context(SpeechDaemon())

        def empty_address(stack):
            home = stack.enter_context(tempfile.TemporaryDirectory())

            def environment(env):
                env = no_spawning(env)
                env["SPEECHD_ADDRESS"] = ""
                env["XDG_RUNTIME_DIR"] = env["HOME"] = home  # no daemon of the desktop's
                return env
            return environment

        def missing_daemon(stack):
            return speech_at(os.path.join(stack.enter_context(tempfile.TemporaryDirectory()),
                                          "no.sock"))

        def silent_bus(stack):
            return session_bus_at(stack.enter_context(SilentSocket()).path)

        def closed_pipe(stack):
            read_end, write_end = os.pipe()
            os.close(read_end)
            stack.callback(os.close, write_end)
            return write_end

        # name: (environment, stderr, F3 first, the fault once the first move is made, then
        # what is checked: "plays" (the game goes on; the lines of stderr match these), "ends")
        cases = {
            "daemon killed, F3 off and on": ("daemon", None, True,
                                             lambda ctx: (ctx.kill(signal.SIGKILL),
                                                          self.game.key("F3", "F3")),
                                             ("plays", [UNAVAILABLE])),
            "daemon terminated": ("daemon", None, True,
                                  lambda ctx: ctx.kill(signal.SIGTERM), ("plays", [UNAVAILABLE])),
            "daemon restarted": ("daemon", None, True,
                                 lambda ctx: (ctx.kill(signal.SIGKILL), ctx.restart()),
                                 ("plays", [])),
            "empty speech address": (empty_address, None, True, None,
                                     ("plays", [UNAVAILABLE])),
            "stderr's reader gone": (missing_daemon, closed_pipe, True, None, ("plays", None)),
            "terminal closed": (None, None, False,
                                lambda ctx: self.game.signal(signal.SIGHUP), ("ends", None)),
            "bus that never answers": (silent_bus, None, False, None, ("plays", [])),
        }
        for name, (setup, stderr, speech, fault, (outcome, lines)) in cases.items():
            with self.subTest(name), contextlib.ExitStack() as stack:
                daemon = daemon_of(stack) if setup == "daemon" else None
                environment = daemon.env if daemon else setup(stack) if setup else None
                p = self.start_with(stack, environment,
                                    stderr=stderr(stack) if stderr else None)
                self.game.wait_for_window()
                p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
                if speech:
                    p.key("F3")
                p.type("2")
                p.expect_position(starting_pegs(2))
                p.play("12", AFTER_MOVE)
                if fault:
                    fault(daemon)
                if outcome == "ends":
                    self.assertEqual(self.game.wait_exit(EXIT_LIMIT), 0, self.game.error_output())
                    continue
                # The game goes on after the fault: the next move is made and said, and 9 quits.
                p.play("13", [[], [6], [7]])
                if name == "daemon restarted":
                    wanted = normalised(DESTINATION + move_news(3, [[], [6], [7]]))
                    self.assertEqual(daemon.wait_for(len(wanted)), wanted, self.game.error_output())
                p.type("9")
                self.assertEqual(self.game.wait_exit(EXIT_LIMIT), 0, self.game.error_output())
                if lines is not None:
                    output = self.game.error_output().splitlines()
                    self.assertEqual(len(output), len(lines), output)
                    for line, pattern in zip(output, lines):
                        self.assertRegex(line, pattern)

    def test_a_stop_while_the_bus_is_waited_for_ends_the_game_at_once_with_exit_0(self):
        bus = self.enterContext(SilentSocket())
        with contextlib.ExitStack() as stack:
            self.start_with(stack, session_bus_at(bus.path))
            self.assertTrue(bus.connected.wait(START_TIMEOUT), "the game asked the bus")
            self.game.signal(signal.SIGTERM)
            self.assertEqual(self.game.wait_exit(EXIT_LIMIT), 0, self.game.error_output())


if __name__ == "__main__":
    harness.main()
