"""The news the game tells after each key, as lines: what the page's live region says and the
window's speech speaks. The program's own texts (facts.json), its digits and all."""

from facts import FACTS, TEXTS

# What a player who listens hears as the title screen shows: the game's name and what to type.
OPENING = [TEXTS["name"], TEXTS["disk_count_prompt"]]
# What the page says after operation 9: that the game has ended, and the new start's button.
ENDED = [TEXTS["page_ended"], TEXTS["page_again"]]
SOURCE = TEXTS["source_prompt"]
DESTINATION = TEXTS["destination_prompt"]
NOTICE = TEXTS["replay_notice"]

DIGITS = str.maketrans("0123456789", "".join(TEXTS["digits"]))


def completed(moves):
    """The announcement of a tower finished in `moves`, the least for its disks."""
    return TEXTS["congratulation"] + "%d" % moves + TEXTS["completed_in"] + TEXTS["praise"]


COMPLETED = completed(3)  # two disks


def _peg(number, disks):
    return TEXTS["board_peg"] + TEXTS["digits"][number] + TEXTS["board_after_peg"] + disks


def pegs(first, second, third):
    """The board in words, each peg's disks as its words have them ("円盤７、６" or "なし")."""
    return [_peg(1, first), _peg(2, second), _peg(3, third)]


def board(position):
    """The board in words of a position: each peg's sizes, bottom first."""
    return pegs(*(TEXTS["board_disks"]
                  + TEXTS["board_between_disks"].join(str(size) for size in peg).translate(DIGITS)
                  if peg else TEXTS["board_empty_peg"] for peg in position))


def move_news(count, position):
    """After a move that brings the counter to `count`: the counter, the prompt, the board."""
    return ["%d" % count + TEXTS["move_ordinal"]] + SOURCE + board(position)


def count_news(disks, position):
    """After the disk count: the count, the first counter, the prompt and the board."""
    return [TEXTS["disk_count_is"] + "%d" % disks + TEXTS["disk_unit"]] + move_news(1, position)


class News:
    """The same news in the table of texts of another language (facts.json's texts)."""

    def __init__(self, texts):
        self.texts = texts
        self.SOURCE = texts["source_prompt"]
        self.DESTINATION = texts["destination_prompt"]
        self.digits = str.maketrans("0123456789", "".join(texts["digits"]))

    def board(self, position):
        t = self.texts
        return [t["board_peg"] + t["digits"][number] + t["board_after_peg"]
                + (t["board_disks"] + t["board_between_disks"].join(
                    str(size) for size in peg).translate(self.digits)
                   if peg else t["board_empty_peg"])
                for number, peg in enumerate(position, start=1)]

    def move_news(self, count, position):
        return ["%d" % count + self.texts["move_ordinal"]] + self.SOURCE + self.board(position)

    def count_news(self, disks, position):
        t = self.texts
        return [t["disk_count_is"] + "%d" % disks + t["disk_unit"]] + self.move_news(1, position)


English = News(FACTS["texts"]["en"])
