"""What the tests and the measuring scripts share: the positions and key scripts of the games
they play."""


def starting_pegs(disks):
    """The pegs after the disk count: sizes bottom first, the widest being 7."""
    return [list(range(7, 7 - disks, -1)), [], []]


def least_moves(disks, source=1, target=3, spare=2):
    """The least moves that carry `disks` from `source` to `target`, as (from, to) pairs."""
    if disks == 0:
        return []
    return (least_moves(disks - 1, source, spare, target) + [(source, target)]
            + least_moves(disks - 1, spare, target, source))


def move_keys(moves):
    """The keys that make `moves`: the two peg numbers of each."""
    return "".join("%d%d" % move for move in moves)


def positions(disks, moves):
    """The pegs after each of `moves`, from the starting position of `disks` disks."""
    pegs = starting_pegs(disks)
    after = []
    for source, target in moves:
        pegs[target - 1].append(pegs[source - 1].pop())
        after.append([list(peg) for peg in pegs])
    return after
