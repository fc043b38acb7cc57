"""Looking at the launcher's screen cell by cell: where a cell is, and what colours it shows."""
import os
import stat

from harness import cell_size, wait_until

COLUMNS, ROWS = 110, 30


def rgb(colour):
    """A colour as the program writes it (0x00BBGGRR) in the screenshot's (r, g, b)."""
    return (colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)


WHITE, BLACK, GREY = rgb(0xFFFFFF), rgb(0x000000), rgb(0xA3A3A3)
DARK_BLUE, GREEN, YELLOW, DARK_ORANGE = rgb(0xA00000), rgb(0x2EB700), rgb(0x55FFFF), rgb(0x0050B0)


def add_program(folder, name, marker="marker"):
    """A tiny program: a script that writes the folder it runs in into the marker file."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write('#!/bin/sh\npwd > "%s.tmp" && mv "%s.tmp" "%s"\n' % (marker, marker, marker))
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


class Cells:
    """The window's cell grid: cell (column, row), 1-based, in screen pixels."""

    def __init__(self, session, window):
        self.window = window
        self.width, self.height = cell_size(os.path.join(session.folder, "ZARN.TTF"))

    def centre(self, column, row):
        return (self.window.x + (column - 1) * self.width + self.width // 2,
                self.window.y + (row - 1) * self.height + self.height // 2)

    def colours(self, image, row, first, last=None):
        """The colours of the cells first..last of the row, glyph edges included."""
        last = last or first
        x = self.window.x + (first - 1) * self.width
        return image.colours(x, self.window.y + (row - 1) * self.height,
                             (last - first + 1) * self.width, self.height)

    def background(self, image, row, column):
        """The colour of a blank cell (its inside, away from neighbouring glyphs)."""
        counts = image.colours(self.window.x + (column - 1) * self.width + 2,
                               self.window.y + (row - 1) * self.height + 1, self.width - 4, self.height - 2)
        return max(counts, key=counts.get)

    def wait_for_menu(self, session, what="the menu to be painted"):
        """The first screenshot with the menu painted: the level-1 heading's white bar beside
        the black gap between the columns. A window mapped but not yet painted shows the white
        root through it, so white alone is no proof of a paint."""
        def painted():
            image = session.screenshot()
            return image if (self.background(image, 2, 33) == WHITE
                             and self.background(image, 2, 36) == BLACK) else None
        return wait_until(painted, 10, what)


def shows(counts, colour, share=0.0):
    """Whether the colour is in the counted pixels, at least at the given share of them."""
    total = sum(counts.values())
    return counts.get(colour, 0) > max(0, share * total)
