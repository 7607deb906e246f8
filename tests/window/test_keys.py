"""Keys from the real keyboard: keypad digits with NumLock off and on, full-width digits, Escape; each key counts once."""

import harness
import scenarios


class KeysTest(harness.GameTest):
    def test_every_digit_key_counts_once(self):
        scenarios.every_digit_key_counts_once(self.start())


if __name__ == "__main__":
    harness.main()
