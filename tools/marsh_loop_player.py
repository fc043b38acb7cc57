#!/usr/bin/python3
"""A scripted Marsh Loop player that reads only the screen and acts through the window system,
one move at a time, each a set reaction time after the screen showed what to do: the clicks a
person makes on the trains, signals and points, and the codes typed into the berth input.

As a module: Signaller(session, program, window, cells, reaction).play(deadline) plays the
shift on the screen to its end and gives the summary's window (see bench/marsh_loop_player.py
and tests/e2e/marsh_loop_shift.py). It reads the window with xwd and knows the game's colours
and where things are drawn; nothing else of the game.
"""
import os
import struct
import time

from harness import CheckFailed
from menu_cells import rgb

YELLOW, CYAN, WHITE = rgb(0x55FFFF), rgb(0xFFFF55), rgb(0xFFFFFF)
GREEN, LIGHT_RED = rgb(0x00D000), rgb(0x5151FF)
UP, DOWN = "up", "down"
MAIN, LOOP = "main", "loop"
TRAIN_COLOUR = {UP: YELLOW, DOWN: CYAN}
# Each direction's trains are numbered in the order they leave: U11, U12, ...; D21, D22, ...
CODES = {UP: ["U1%d" % n for n in range(1, 7)], DOWN: ["D2%d" % n for n in range(1, 7)]}

# Where things are on the cell grid (column, row).
PLATFORM = {UP: range(4, 8), DOWN: range(104, 108)}
SECTION = {"west": range(13, 41), "east": range(71, 99)}
FIRST, SECOND = {UP: "west", DOWN: "east"}, {UP: "east", DOWN: "west"}
AT_LOOP = {UP: range(58, 62), DOWN: range(51, 55)}
ROAD_ROW = {MAIN: 10, LOOP: 8}
POINTS = {"west": (45, 10), "east": (66, 10)}
POINTS_LEG = {"west": (46, 9), "east": (65, 9)}  # bright when they lie for the loop
ENTRY, EXIT = {UP: "west", DOWN: "east"}, {UP: "east", DOWN: "west"}
HOME = {UP: (42, 10), DOWN: (69, 10)}
LOCKED_BY = {"west": UP, "east": DOWN}  # the home signal whose route runs over the points
STARTER = {UP: (11, 10), DOWN: (100, 10)}
LOOP_STARTER = {(UP, MAIN): (63, 10), (UP, LOOP): (63, 8), (DOWN, MAIN): (48, 10), (DOWN, LOOP): (48, 8)}
ROUTE = {MAIN: (range(49, 63), 10), LOOP: (range(47, 65), 8)}


class Frame:
    """One picture of the game's window, read straight from the xwd dump."""

    def __init__(self, data, cells):
        header = struct.unpack_from(">25I", data)
        self.start, self.line, self.size = header[0] + 12 * header[19], header[12], header[11] // 8
        masks, order = header[14:17], header[7]
        self.offsets = []
        for mask in masks:
            byte = ((mask & -mask).bit_length() - 1) // 8
            self.offsets.append(byte if order == 0 else self.size - 1 - byte)
        self.data, self.cells = data, cells

    def count(self, columns, row, colour):
        """Pixels of the colour in the cells of the row."""
        found = 0
        w, h = self.cells.width, self.cells.height
        for column in columns:
            for y in range((row - 1) * h, row * h):
                base = self.start + y * self.line
                for x in range((column - 1) * w, column * w):
                    p = base + x * self.size
                    if tuple(self.data[p + o] for o in self.offsets) == colour:
                        found += 1
        return found

    def shows(self, cell, colour):
        return self.count([cell[0]], cell[1], colour) > 2


class Line:
    """What a signaller sees on the diagram."""

    def __init__(self, frame, cells):
        cell_pixels = cells.width * cells.height
        self.trains = {name: {d for d in (UP, DOWN) if frame.count(columns, 10, TRAIN_COLOUR[d]) > 2}
                       for name, columns in SECTION.items()}
        # The roads where a train of each direction stands (two, when one overtakes another).
        self.standing = {d: [road for road in (MAIN, LOOP) if frame.count(AT_LOOP[d], ROAD_ROW[road], TRAIN_COLOUR[d]) > 2]
                         for d in (UP, DOWN)}
        self.at_loop = {d: (self.standing[d] or [None])[0] for d in (UP, DOWN)}
        self.platform = {}
        for d in (UP, DOWN):
            if frame.count(PLATFORM[d], 10, TRAIN_COLOUR[d]) > cell_pixels * 2:
                self.platform[d] = "ready"  # drawn on its colour
            elif frame.count(PLATFORM[d], 10, WHITE) > 2:
                self.platform[d] = "new"
            elif frame.count(PLATFORM[d], 10, TRAIN_COLOUR[d]) > 2:
                self.platform[d] = "waiting"
            else:
                self.platform[d] = None
        self.home_clear = {d: frame.shows(HOME[d], GREEN) for d in (UP, DOWN)}
        self.moving = {end: frame.shows(cell, LIGHT_RED) for end, cell in POINTS.items()}
        self.lie = {end: LOOP if frame.shows(cell, WHITE) or frame.shows(cell, GREEN) else MAIN
                    for end, cell in POINTS_LEG.items()}
        self.routed = {road: frame.count(columns, row, GREEN) > 2 for road, (columns, row) in ROUTE.items()}

    def road_taken(self, road):
        return self.routed[road] or any(road in roads for roads in self.standing.values())

    def heading_for_loop(self, d):
        return d in self.trains[FIRST[d]]


class Signaller:
    """The player's moves: the most pressing first, one at a time, each made `reaction` seconds
    after the screen showed what to do, as the C++ tests' scripted signaller plays them."""

    def __init__(self, session, program, window, cells, reaction):
        self.session, self.program, self.window, self.cells = session, program, window, cells
        self.reaction = reaction
        self.described = {UP: 0, DOWN: 0}
        self.moves = 0
        self.lag = []  # how long after its due time each move was made: the machine's own delay

    def look(self):
        data = self.session.x("xwd", "-id", str(self.window.id), "-silent")
        if len(data) < 100:
            return None
        return Line(Frame(data, self.cells), self.cells)

    def next_move(self, line):
        for d in (UP, DOWN):
            road = line.at_loop[d]
            if road and not line.trains[SECOND[d]]:
                move = self.set_or_clear(line, EXIT[d], road, LOOP_STARTER[(d, road)])
                if move:
                    return move
        for d in (UP, DOWN):
            if line.heading_for_loop(d) and not line.home_clear[d]:
                road = MAIN if not line.road_taken(MAIN) else LOOP if not line.road_taken(LOOP) else None
                move = road and self.set_or_clear(line, ENTRY[d], road, HOME[d])
                if move:
                    return move
        for d in (UP, DOWN):
            if line.platform[d] == "new":
                return ("describe", d)
        bound = sum(len(line.standing[d]) + line.heading_for_loop(d) for d in (UP, DOWN))
        for d in (UP, DOWN):
            if line.platform[d] == "ready" and not line.trains[FIRST[d]] and bound < 2:
                return ("click", STARTER[d])
        return None

    @staticmethod
    def set_or_clear(line, end, road, signal):
        if line.moving[end]:
            return None
        if line.lie[end] != road:
            return None if line.home_clear[LOCKED_BY[end]] else ("click", POINTS[end])
        return ("click", signal)

    def make(self, move):
        if move[0] == "click":
            self.session.click(*self.cells.centre(*move[1]))
            return
        d = move[1]
        self.session.click(*self.cells.centre(PLATFORM[d][1], 10))
        berth = self.session.wait_for_window(self.program, lambda w: w.id != self.window.id, 10, "the berth input")
        self.session.key(berth, *CODES[d][self.described[d]], "Return")
        self.described[d] += 1

    def play(self, deadline):
        pending, due = None, 0.0
        looks = 0
        while time.monotonic() < deadline:
            looks += 1
            if looks % 10 == 0:
                others = [w for w in self.session.windows(self.program) if w.id != self.window.id]
                if others:
                    return others[0]  # the summary of the shift
            if pending and time.monotonic() >= due:
                if os.environ.get("MARSHLOOP_TRACE"):  # the moves and how late each was made
                    print("%.2f late %.2f %s" % (time.monotonic(), time.monotonic() - due, pending))
                self.lag.append(time.monotonic() - due)
                self.make(pending)
                self.moves += 1
                pending = None
                continue
            if not pending:
                seen = time.monotonic()
                line = self.look()
                pending = line and self.next_move(line)
                due = seen + self.reaction
            time.sleep(0.02)
        raise CheckFailed("the shift did not end in time")
