#!/usr/bin/env python3
"""Doxygen's input filter for the kit's reference: the published headers are written with plain
// comments, and these are their documentation. A run of // lines directly above a declaration
becomes that declaration's /// (a "--- heading" stays a comment), a // after a member on its line becomes its ///<, and the
header's opening run describes the file. The comments' text is shown as written: what Doxygen
would read as a command or a tag (a backslash, @, <, >, &, #) is escaped outside `code`."""
import re
import sys

LEADING = re.compile(r"^(\s*)//(?![/!])\s?(.*)$")
# A member or enumerator, no string on the line, then its comment.
TRAILING = re.compile(r'^(\s*[^\s/#"][^"]*?[;,])(\s*)//(?![/!<])\s?(.*)$')
SPECIAL = re.compile(r"([\\@<>&#])")


def escape(text):
    parts = text.split("`")
    for i in range(0, len(parts), 2):  # outside code spans
        parts[i] = SPECIAL.sub(r"\\\1", parts[i])
    return "`".join(parts)


def convert(lines):
    out = []
    i = 0
    first = True
    while i < len(lines):
        if LEADING.match(lines[i]):
            end = i
            while end < len(lines) and LEADING.match(lines[end]):
                end += 1
            follows = lines[end].strip() if end < len(lines) else ""
            if first:
                out.append("/// \\file")
            heading = LEADING.match(lines[i])[2].startswith("---")  # a section's heading
            if first or (follows and not heading):
                for line in lines[i:end]:
                    indent, text = LEADING.match(line).groups()
                    out.append(f"{indent}/// {escape(text)}".rstrip())
            else:  # a note that stands apart from what follows it
                out.extend(lines[i:end])
            first = False
            i = end
            continue
        first = first and not lines[i].strip()
        match = TRAILING.match(lines[i])
        out.append(f"{match[1]}{match[2]}///< {escape(match[3])}" if match else lines[i])
        i += 1
    return out


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as header:
        text = header.read().split("\n")
    sys.stdout.write("\n".join(convert(text)))
