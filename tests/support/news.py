"""The news the game tells after each key, as lines: what the page's live region says and the
window's speech speaks. The same texts as the game's, full-width digits and all."""

SOURCE = ["移動する", "円盤の棒番号", "または", "操作番号を", "入力して！"]
DESTINATION = ["移動先の", "棒番号を", "入力して！", "(取消：0)"]
NOTICE = "リターンキーで中断　スペースキーで停止／再開"

FULL_WIDTH = str.maketrans("0123456789", "０１２３４５６７８９")


def completed(moves):
    """The announcement of a tower finished in `moves`, the least for its disks."""
    return "おめでとう！%d回で完成です！ 　＊＊　すばらしい　＊＊" % moves


COMPLETED = completed(3)  # two disks


def pegs(first, second, third):
    """The board in words, each peg's disks as its words have them ("円盤７、６" or "なし")."""
    return ["棒１：" + first, "棒２：" + second, "棒３：" + third]


def board(position):
    """The board in words of a position: each peg's sizes, bottom first."""
    return pegs(*("円盤" + "、".join(str(size) for size in peg).translate(FULL_WIDTH) if peg
                  else "なし" for peg in position))


def move_news(count, position):
    """After a move that brings the counter to `count`: the counter, the prompt, the board."""
    return ["%d回目" % count] + SOURCE + board(position)


def count_news(disks, position):
    """After the disk count: the count, the first counter, the prompt and the board."""
    return ["円盤の数は、%d枚" % disks] + move_news(1, position)
