"""Keys from the real keyboard: keypad digits with NumLock off and on, full-width digits, Escape; each key counts once."""

import time

import harness
from harness import showing

SETTLE = 0.5  # seconds for a key delivered twice to show its second effect


class KeysTest(harness.GameTest):
    def expect_still(self, pegs, chosen=None, what=None):
        """The position, and still the same once a stray second key would have shown."""
        self.expect_position(pegs, chosen, what)
        time.sleep(SETTLE)
        return self.expect_position(pegs, chosen, what)

    def lend_keys(self, characters):
        """Keys of their own for characters that no key of a plain keyboard has."""
        self.full_width_keys = dict(zip(characters, harness.give_keys(self.server.display, characters)))

    def type_full_width(self, character):
        """A character that no key of a plain keyboard has, as an input method commits it."""
        self.game.key(self.full_width_keys[character])

    def test_every_digit_key_counts_once(self):
        self.start()
        self.lend_keys("２３")
        self.expect(harness.prompt_complaint, "the disk-count prompt", timeout=harness.WINDOW_TIMEOUT)
        # Each keypad digit comes as a key press and as text (xdotool turns NumLock on around
        # it); it must count once.
        self.game.key("KP_3")
        self.expect_still(harness.starting_pegs(3), what="three disks from the keypad")
        # Were "1" or "3" delivered twice, the second "3" would choose the disk on peg 3.
        self.game.key("KP_1", "KP_3")
        self.expect_still([[7, 6], [], [5]], what="a move typed on the keypad")

        # The same with NumLock switched on by the player.
        self.game.key("Num_Lock")
        self.game.key("KP_1", "KP_2")
        self.expect_still([[7], [6], [5]], what="a move typed on the keypad, NumLock on")

        # The full-width digits of an input method are digits.
        self.type_full_width("３")
        self.expect_still([[7], [6], [5]], chosen=3, what="peg 3 chosen in full-width digits")
        self.type_full_width("２")
        self.expect_still([[7], [6, 5], []], what="a move typed in full-width digits")

        # Escape is a key that is not a digit: at the destination prompt it cancels.
        self.game.type("1")
        self.expect_position([[7], [6, 5], []], chosen=1, what="the disk on peg 1 chosen")
        self.game.key("Escape")
        self.expect_still([[7], [6, 5], []], what="the move cancelled by Escape")
        # Cursor keys and function keys carry no character: nothing happens at all.
        self.game.type("1")
        self.game.key("Left", "F5", "Shift_L")
        self.expect_still([[7], [6, 5], []], chosen=1, what="the disk still chosen")
        self.game.type("3")
        self.expect_still([[], [6, 5], [7]])


if __name__ == "__main__":
    harness.main()
