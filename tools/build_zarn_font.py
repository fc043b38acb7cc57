#!/usr/bin/python3
"""Builds ZARN.TTF: DejaVu Sans Mono renamed to the face "ZARN", every glyph one cell wide.

Usage: build_zarn_font.py SOURCE.ttf OUTPUT.ttf
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "ZARN"
# Family, unique id, full name, PostScript name, typographic family, compatible full name.
RENAMED_IDS = {1: FAMILY, 3: FAMILY, 4: FAMILY, 6: FAMILY, 16: FAMILY, 18: FAMILY}


def rename(font):
    names = font["name"]
    for record in names.names:
        if record.nameID in RENAMED_IDS:
            names.setName(RENAMED_IDS[record.nameID], record.nameID,
                          record.platformID, record.platEncID, record.langID)


def make_monospaced(font):
    """The cell screen advances by one cell per character, so every glyph must be as wide as "W"."""
    hmtx = font["hmtx"]
    cell = hmtx[font.getBestCmap()[ord("W")]][0]
    for glyph, (_, lsb) in list(hmtx.metrics.items()):
        hmtx[glyph] = (cell, lsb)
    font["hhea"].advanceWidthMax = cell
    font["OS/2"].xAvgCharWidth = cell
    font["post"].isFixedPitch = 1


def main(source, output):
    # The source's own timestamp, not the time of the build: the same source gives the same
    # font byte for byte, which the Windows installer tells its own fonts by.
    font = TTFont(source, recalcTimestamp=False)
    rename(font)
    make_monospaced(font)
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
