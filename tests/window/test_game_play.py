"""Playing the real program with real keys: a solved tower, a refused and a cancelled move, undo and replay."""

import harness
import scenarios


class GamePlayTest(scenarios.GamePlayTests, harness.GameTest):
    pass


if __name__ == "__main__":
    harness.main()
