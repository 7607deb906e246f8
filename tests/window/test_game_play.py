"""Playing the real program with real keys: a solved tower, a refused and a cancelled move, undo and replay."""

import harness
from harness import BLACK, BOARD_AREA, PALETTE_RGB, all_of, showing

START = harness.starting_pegs(3)  # [[7, 6, 5], [], []]

# The completion message: a box of colour 5 with a line of colour 7 on row 5 from column 5.
MESSAGE_BOX = (30, 70, 500, 100)
MESSAGE_ROW = (40, 83, 500, 98)
# Where the perfect verdict ("　＊＊　すばらしい　＊＊", from column 33) shows nothing, though the
# advice for too many moves would: its leading full-width blank, and the columns past its end.
PRAISE_GAPS = [(264, 83, 279, 98), (456, 83, 500, 98)]

# The replay bar and its notice, which runs over columns 8 to 51 of row 22.
REPLAY_BAR = (50, 365, 430, 385)
REPLAY_NOTICE = (64, 367, 415, 382)


def within(area, x, y):
    return area[0] <= x <= area[2] and area[1] <= y <= area[3]


def text_box_complaint(view, name, box, fill, text_area, text):
    """A box wholly in `fill` but for glyph points in `text` within `text_area`, which has some."""
    x1, y1, x2, y2 = box
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            seen = view.at(x, y)
            if seen != fill and not (within(text_area, x, y) and seen == text):
                return "the %s shows %s at (%d, %d)" % (name, seen, x, y)
    if view.count(text, *text_area) < 200:
        return "no text on the %s" % name
    return None


def message_complaint(view):
    text = PALETTE_RGB[7]
    complaint = text_box_complaint(view, "message box", MESSAGE_BOX, PALETTE_RGB[5], MESSAGE_ROW, text)
    if complaint:
        return complaint
    for gap in PRAISE_GAPS:
        if view.count(text, *gap):
            return "colour 7 within %s, where the praise has none" % (gap,)
    return None


def replay_bar_complaint(view):
    return text_box_complaint(view, "replay bar", REPLAY_BAR, PALETTE_RGB[15], REPLAY_NOTICE, BLACK)


def bar_gone_complaint(view):
    board = PALETTE_RGB[harness.BOARD_COLOUR]
    x1, y1, x2, y2 = REPLAY_BAR
    if view.count(board, *REPLAY_BAR) != (x2 - x1 + 1) * (y2 - y1 + 1):
        return "the replay bar's place is not all board colour"
    return None


class GamePlayTest(harness.GameTest):
    def test_a_tower_solved_in_the_least_moves_is_announced_with_praise(self):
        self.start_game(3)
        solution = harness.least_moves(3)
        for move, pegs in zip(solution, harness.positions(3, solution)):
            self.play(harness.move_keys([move]), pegs)
        self.expect(all_of(showing([[], [], [7, 6, 5]]), message_complaint),
                    "the tower on peg 3 and the completion message")

    def test_a_refused_move_and_a_cancel_leave_the_board_and_undo_takes_the_move_back(self):
        start = self.start_game(3)
        after_move = self.play("13", [[7, 6], [], [5]])
        self.play("1", [[7, 6], [], [5]], chosen=1)
        # Disk 6 onto disk 5 is refused; the destination is asked again and "0" cancels.
        self.game.type("3")
        self.game.type("0")
        cancelled = self.expect_position([[7, 6], [], [5]], what="the chosen disk back at rest")
        self.assert_same_area(after_move, cancelled, BOARD_AREA,
                              "the board after the refusal and the cancel")
        undone = self.play("6", START)
        self.assert_same_area(start, undone, BOARD_AREA, "the board after undo")

    def test_a_replay_held_with_space_resumes_and_return_cuts_it_short(self):
        self.start_game(3)
        for keys, pegs in (("13", [[7, 6], [], [5]]), ("12", [[7], [6], [5]])):
            self.play(keys, pegs)
        before = self.play("32", [[7], [6, 5], []])

        # A space typed with the 5 is read at the end of move 1, however slowly the machine runs.
        held = all_of(replay_bar_complaint, showing([[7, 6], [], [5]]))
        self.game.type("5 ")
        self.expect(held, "the replay held at the end of move 1")
        self.game.type(" ")
        after = self.expect(all_of(bar_gone_complaint, showing([[7], [6, 5], []])),
                            "the end of the resumed replay")
        self.assert_same_area(before, after, BOARD_AREA, "the board after the replay")

        # Resumed with a Return right behind the space, the replay reads the Return at the end
        # of move 2, whose position becomes the game's.
        self.game.type("5 ")
        self.expect(held, "the replay held at the end of move 1 again")
        self.game.key("space", "Return")
        self.expect(all_of(bar_gone_complaint, showing([[7], [6], [5]])),
                    "the replay cut short after move 2")
        # The game goes on from there.
        self.play("31", [[7, 5], [6], []])


if __name__ == "__main__":
    harness.main()
