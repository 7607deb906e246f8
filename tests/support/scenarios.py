"""The games that the window tests and the page tests both play, as functions over a Player.

A program is anything that types (type, key, prepare_to_commit and commit), shows its picture
(screenshot) and ends (wait_exit, error_output): the real program in a window (harness.Program)
and the program on a page (web_harness.WebProgram) both are. A Player joins a program to the test
that drives it: it waits for pictures, and fails the test with a saved screenshot and the
program's error output when the picture it waits for does not come. Each test starts its program
its own way, and then calls the scenarios it shares with the other kind of test.
"""

import os
import time

import bells
from common import least_moves, move_keys, positions, starting_pegs
from picture import (BOARD_AREA, START_TIMEOUT, all_of, area_difference,
                     bar_gone_complaint, message_complaint, prompt_complaint,
                     replay_bar_complaint, replaying, showing, wait_for_view)

STATE_TIMEOUT = 10.0  # seconds for a picture the program shows within a second or two
EXIT_LIMIT = 5.0      # seconds to the end of the program; only a hang is this slow
SETTLE = 0.5          # seconds for a key delivered twice to show its second effect


class Player:
    """A test's hands and eyes on a program."""

    def __init__(self, test, program):
        self.test = test
        self.program = program

    def type(self, text):
        self.program.type(text)

    def key(self, *names):
        """Keys by their xdotool names."""
        self.program.key(*names)

    def _shot_name(self, what):
        return os.path.abspath("%s_%s.png" % (self.test.id().rsplit(".", 1)[-1], what))

    def expect(self, accept, what, timeout=STATE_TIMEOUT):
        """The first view that `accept` finds no fault with; fails with a saved screenshot."""
        view, complaint = wait_for_view(self.program, accept, timeout)
        if complaint:
            shot = self._shot_name("failure")
            if view is not None:
                view.image.save(shot)
            self.test.fail("waiting for %s: %s (screenshot: %s)\n%s"
                           % (what, complaint, shot, self.program.error_output()))
        return view

    def expect_position(self, pegs, chosen=None, what=None):
        return self.expect(showing(pegs, chosen), what or "the position %s" % (pegs,))

    def expect_still(self, pegs, chosen=None, what=None):
        """The position, and still the same once a stray second key would have shown."""
        self.expect_position(pegs, chosen, what)
        time.sleep(SETTLE)
        return self.expect_position(pegs, chosen, what)

    def play(self, keys, pegs, chosen=None):
        """Types `keys` and waits for the board to show `pegs`."""
        self.type(keys)
        return self.expect_position(pegs, chosen, "%r to give %s" % (keys, pegs))

    def assert_same_area(self, before, after, area, what):
        difference = area_difference(before, after, *area)
        if difference:
            shots = []
            for name, view in (("before", before), ("after", after)):
                shots.append(self._shot_name(name))
                view.image.save(shots[-1])
            self.test.fail("%s: %s (screenshots: %s)" % (what, difference, ", ".join(shots)))

    def expect_clean_exit(self):
        """The program ends with exit code 0 and says nothing on the way."""
        self.test.assertEqual(self.program.wait_exit(EXIT_LIMIT), 0, self.program.error_output())
        self.test.assertEqual(self.program.error_output(), "")


def start_game(p, disks):
    """From a program just started to the first move prompt with `disks` disks on peg 1."""
    p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
    p.type(str(disks))
    return p.expect_position(starting_pegs(disks))


# ---------------------------------------------------------------------------------------------
# Playing: a solved tower, a refused and a cancelled move, undo and replay.

def a_move_then_quit(p):
    """From a program just started: two disks, one move, and 9; the program ends with exit code 0.
    What it said on stderr is left to the caller."""
    p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
    p.type("2")
    p.expect_position(starting_pegs(2))
    p.play("12", [[7], [6], []])
    p.type("9")
    p.test.assertEqual(p.program.wait_exit(EXIT_LIMIT), 0, p.program.error_output())


def tower_solved_in_the_least_moves(p):
    """Three disks carried to peg 3 in seven moves: the message with its praise."""
    start_game(p, 3)
    solution = least_moves(3)
    for move, pegs in zip(solution, positions(3, solution)):
        p.play(move_keys([move]), pegs)
    p.expect(all_of(showing([[], [], [7, 6, 5]]), message_complaint),
             "the tower on peg 3 and the completion message")


def refusal_cancel_and_undo(p):
    """A refused move and a cancel leave the board as it was; undo takes the move back."""
    start = start_game(p, 3)
    after_move = p.play("13", [[7, 6], [], [5]])
    p.play("1", [[7, 6], [], [5]], chosen=1)
    # Disk 6 onto disk 5 is refused; the destination is asked again and "0" cancels.
    p.type("3")
    p.type("0")
    cancelled = p.expect_position([[7, 6], [], [5]], what="the chosen disk back at rest")
    p.assert_same_area(after_move, cancelled, BOARD_AREA,
                       "the board after the refusal and the cancel")
    undone = p.play("6", starting_pegs(3))
    p.assert_same_area(start, undone, BOARD_AREA, "the board after undo")


def replay_held_resumed_and_cut_short(p):
    """A replay held with the space resumes with the space; Return cuts it short, and the
    position it reached becomes the game's."""
    start_game(p, 3)
    for keys, pegs in (("13", [[7, 6], [], [5]]), ("12", [[7], [6], [5]])):
        p.play(keys, pegs)
    before = p.play("32", [[7], [6, 5], []])

    # A space typed with the 5 is read at the end of move 1, however slowly the machine runs.
    held = all_of(replay_bar_complaint, showing([[7, 6], [], [5]]))
    p.type("5 ")
    p.expect(held, "the replay held at the end of move 1")
    p.type(" ")
    after = p.expect(all_of(bar_gone_complaint, showing([[7], [6, 5], []])),
                     "the end of the resumed replay")
    p.assert_same_area(before, after, BOARD_AREA, "the board after the replay")

    # Resumed with a Return right behind the space, the replay reads the Return at the end
    # of move 2, whose position becomes the game's.
    p.type("5 ")
    p.expect(held, "the replay held at the end of move 1 again")
    p.key("space", "Return")
    p.expect(all_of(bar_gone_complaint, showing([[7], [6], [5]])),
             "the replay cut short after move 2")
    # The game goes on from there.
    p.play("31", [[7, 5], [6], []])


class GamePlayTests:
    """The three games above as tests, for a test class whose start() gives a Player: the
    window's and the page's, played on the keyboard or by taps, check the same."""

    def test_a_tower_solved_in_the_least_moves_is_announced_with_praise(self):
        tower_solved_in_the_least_moves(self.start())

    def test_a_refused_move_and_a_cancel_leave_the_board_and_undo_takes_the_move_back(self):
        refusal_cancel_and_undo(self.start())

    def test_a_replay_held_with_space_resumes_and_return_cuts_it_short(self):
        replay_held_resumed_and_cut_short(self.start())


# ---------------------------------------------------------------------------------------------
# Operations 7, 8 and 9, and a replay held.

def restart_new_disk_count_and_quit(p):
    """Operation 7 gives the same board again, 8 asks for a new count, and 9 ends the program."""
    fresh = start_game(p, 3)
    p.play("13", [[7, 6], [], [5]])
    restarted = p.play("7", starting_pegs(3))
    p.assert_same_area(fresh, restarted, BOARD_AREA, "the board after operation 7")

    p.type("8")
    p.expect(all_of(prompt_complaint, showing([[], [], []])),
             "the title screen asking for the disk count")
    # A refused count is asked again; the next one is taken.
    p.type("1")
    p.type("5")
    p.expect_position(starting_pegs(5))

    p.type("9")
    p.expect_clean_exit()


def start_held_replay(p):
    """A replay of three moves, held at the end of its first: a space typed with the 5 is read
    there, however slowly the machine runs. Returns the acceptance test of the held picture."""
    start_game(p, 3)
    for keys, pegs in (("13", [[7, 6], [], [5]]), ("12", [[7], [6], [5]]),
                       ("32", [[7], [6, 5], []])):
        p.play(keys, pegs)
    p.type("5 ")
    held = all_of(replaying, showing([[7, 6], [], [5]]))
    p.expect(held, "the replay held at the end of move 1")
    return held


def held_replay_stays_held(p):
    """A held replay's picture stays as it is for longer than a replayed move takes."""
    held = start_held_replay(p)
    # A replayed move takes about a second; held, the picture stays as it is.
    time.sleep(2.0)
    p.expect(held, "the replay still held at move 1", timeout=0)


# ---------------------------------------------------------------------------------------------
# The hint and the demonstration: F1 and F2, or the page's buttons for them.

# The bells of the help's game, as typing its keys rings them: the disk-count prompt and the
# first move prompt, the destination's read and the next move prompt of each of the seven moves,
# and the two of a tower in the least moves.
HELP_BELLS = 2 + 7 * 2 + 2


def hint_twice_then_the_demonstration(p):
    """Three disks: F1 lights the disk to move and F1 again moves it, as typing 1 and 3 would;
    F2 plays the six moves left at a move every 0.9 s, to the praise of the least moves."""
    start_game(p, 3)
    p.key("F1")
    p.expect_position(starting_pegs(3), chosen=1, what="the disk the hint lit")
    p.key("F1")
    p.expect_position([[7, 6], [], [5]], what="the hint's move")
    p.key("F2")
    p.expect(all_of(showing([[], [], [7, 6, 5]]), message_complaint),
             "the demonstration's tower and its praise")


# ---------------------------------------------------------------------------------------------
# Keys: each key counts once.

def every_digit_key_counts_once(p):
    """Keypad digits with NumLock off and on, full-width digits, Escape, and keys that carry no
    character, from the disk-count prompt on."""
    p.program.prepare_to_commit("２３")
    p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
    # Each keypad digit comes as a key press and as text (xdotool turns NumLock on around
    # it); it must count once.
    p.key("KP_3")
    p.expect_still(starting_pegs(3), what="three disks from the keypad")
    # Were "1" or "3" delivered twice, the second "3" would choose the disk on peg 3.
    p.key("KP_1", "KP_3")
    p.expect_still([[7, 6], [], [5]], what="a move typed on the keypad")

    # The same with NumLock switched on by the player.
    p.key("Num_Lock")
    p.key("KP_1", "KP_2")
    p.expect_still([[7], [6], [5]], what="a move typed on the keypad, NumLock on")

    # The full-width digits of an input method are digits.
    p.program.commit("３")
    p.expect_still([[7], [6], [5]], chosen=3, what="peg 3 chosen in full-width digits")
    p.program.commit("２")
    p.expect_still([[7], [6, 5], []], what="a move typed in full-width digits")

    # Escape is a key that is not a digit: at the destination prompt it cancels.
    p.type("1")
    p.expect_position([[7], [6, 5], []], chosen=1, what="the disk on peg 1 chosen")
    p.key("Escape")
    p.expect_still([[7], [6, 5], []], what="the move cancelled by Escape")
    # Cursor keys and function keys carry no character: nothing happens at all.
    p.type("1")
    p.key("Left", "F5", "Shift_L")
    p.expect_still([[7], [6, 5], []], chosen=1, what="the disk still chosen")
    p.type("3")
    p.expect_still([[], [6, 5], [7]])


# ---------------------------------------------------------------------------------------------
# The pointer: a press at a point of the picture types the key of the place pressed. A program
# for these has press(x, y, button) at a point of the picture.

# Points in each peg's area, a move's worth of each: above the board, on the base or over the
# disks, on the label box.
PEG_POINTS = {1: [(88, 200), (30, 60), (88, 340)],
              2: [(248, 150), (200, 310), (248, 345)],
              3: [(408, 290), (500, 60), (408, 340)]}
REPLAY_LINE = (570, 325)  # "５：復元"
UNDO_LINE = (580, 341)    # "６：１つ前"
NOWHERE = (600, 60)       # beside the move counter: no place a press types a key at


def pointer_drags_a_tower(p):
    """A tower of three disks carried to peg 3 by drags from peg to peg, but for the disk count:
    a press chooses the disk and letting go over another peg moves it there. A drag of a larger
    disk onto a smaller is refused, the disk still chosen, and a click then moves it; a press let
    go over its own peg leaves the disk chosen, and a click moves it too. The praise of the least
    moves at the end says that the refusal counted no move."""
    start_game(p, 3)
    moves = least_moves(3)
    pegs = starting_pegs(3)
    for number, ((source, target), after) in enumerate(zip(moves, positions(3, moves))):
        place = number % 3
        if number == 1:
            p.program.drag(PEG_POINTS[source][place], PEG_POINTS[3][place])
            p.expect_still(pegs, chosen=source, what="disk 6 onto disk 5 refused, still chosen")
            p.program.press(*PEG_POINTS[target][place])
        elif number == 2:
            p.program.drag(PEG_POINTS[source][place], PEG_POINTS[source][(place + 1) % 3])
            p.expect_still(pegs, chosen=source, what="let go over its own peg, still chosen")
            p.program.press(*PEG_POINTS[target][place])
        else:
            p.program.drag(PEG_POINTS[source][place], PEG_POINTS[target][place])
        p.expect_still(after, what="the disk moved from peg %d to peg %d" % (source, target))
        pegs = after
    p.expect(all_of(showing(pegs), message_complaint), "the tower finished, with the praise")


def showing_one_of(*positions_):
    """An acceptance test: the board shows one of the positions."""
    def accept(view):
        complaints = [showing(pegs)(view) for pegs in positions_]
        return None if None in complaints else "; ".join(complaints)
    return accept


def pointer_plays_a_tower(p, secondary=True):
    """A tower of two disks played with presses alone, but for the disk count: each press types
    one key (a key typed twice would choose a disk again, or move it back); a press on the menu's
    "６：１つ前" takes the last move back; a replay is cut short by a press anywhere. With
    `secondary`, the secondary button cancels a move."""
    p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
    # A press at the disk-count prompt types nothing: peg 3's digit would be three disks.
    p.program.press(*PEG_POINTS[3][0])
    p.type("2")
    p.expect_still(starting_pegs(2), what="two disks, from the keys alone")

    # Beside the board a press types nothing; the source prompt stays.
    p.program.press(*NOWHERE)
    if secondary:
        p.program.press(*PEG_POINTS[1][0])
        p.expect_still(starting_pegs(2), chosen=1, what="the disk on peg 1 chosen by a press")
        p.program.press(*NOWHERE, button="secondary")
        p.expect_still(starting_pegs(2), what="the move cancelled by the secondary button")

    moves = least_moves(2)
    pegs = starting_pegs(2)
    for place, ((source, target), after) in enumerate(zip(moves, positions(2, moves))):
        p.program.press(*PEG_POINTS[source][place])
        p.expect_still(pegs, chosen=source, what="peg %d chosen by a press" % source)
        p.program.press(*PEG_POINTS[target][place])
        p.expect_still(after, what="the disk moved to peg %d by a press" % target)
        pegs = after
    p.expect(all_of(showing(pegs), message_complaint), "the tower finished, with the praise")

    p.program.press(*UNDO_LINE)
    p.expect_still([[], [6], [7]], what="the last move taken back by a press on its menu line")
    # A third move again, so that a replay cut short ends before its last move.
    p.program.press(*PEG_POINTS[2][0])
    p.expect_position([[], [6], [7]], chosen=2)
    p.program.press(*PEG_POINTS[1][0])
    p.expect_still([[6], [], [7]])

    p.program.press(*REPLAY_LINE)
    p.expect(replaying, "the replay started by a press on its menu line")
    p.program.press(*NOWHERE)  # during a replay, Return wherever it is
    p.expect(all_of(bar_gone_complaint, showing_one_of([[7], [6], []], [[], [6], [7]])),
             "the replay cut short at its first or second move")


# ---------------------------------------------------------------------------------------------
# The bell: keys that ring it, for a test that records it (bells.py counts the tones).

# Each key, the position it leads to (None: the picture does not change), and the bells it
# rings.
BELL_SESSION = [
    (None, None, 1),                     # the disk-count prompt
    ("9", None, 1),                      # a refused count: the prompt again
    ("3", (starting_pegs(3), None), 1),  # the board, then the move prompt
    ("1", (starting_pegs(3), 1), 1),     # the destination is read
    ("3", ([[7, 6], [], [5]], None), 1),  # the move; the next move prompt
    ("2", None, 0),                      # an empty peg as source: refused in silence
    ("1", ([[7, 6], [], [5]], 1), 1),    # the destination is read
    ("3", None, 2),                      # disk 6 onto disk 5: the refusal, the read again
    ("0", ([[7, 6], [], [5]], None), 1),  # cancelled; the move prompt
]


def play_bell_steps(p, steps):
    """Types the keys of `steps` (from BELL_SESSION) a bell's length apart, each followed by the
    picture it leads to."""
    for key, position, _ in steps:
        time.sleep(bells.PACE)
        p.type(key)
        if position is not None:
            p.expect_position(*position)
