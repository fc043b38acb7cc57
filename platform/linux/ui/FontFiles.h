// The font files this program registered, by family: a face known to come from a file is
// measured and loaded straight from it, without matching it against every font of the system.
#pragma once

#include <optional>
#include <string>

#include <QByteArray>
#include <QRawFont>
#include <QString>

namespace zarn {

// A monospaced face's cell at a pixel size: what each character advances, and the ascent and
// descent, each rounded to whole pixels as Qt's font metrics give them.
struct FontCell {
  int Width = 0;
  int Ascent = 0;
  int Height = 0;  // ascent and descent
};

// Paths are the system's bytes, as they came: a folder's name need not be UTF-8, and a
// conversion to text on the way would name another file.

// The family a font file names; empty when the file is not a font FreeType can read.
// Reading a file this way needs none of the system's font settings.
QString FontFamilyInFile(const std::string& path);

void RememberFontFile(const QString& family, const std::string& path);
// The file a family was registered from; empty when none was.
std::string FontFileOf(const QString& family);
// The whole of a font file; empty when it cannot be read.
QByteArray FontFileBytes(const std::string& path);
// The cell of the family's file at the given size, measured on 'W'; nothing when the family
// has no file, or the file no such glyph.
std::optional<FontCell> FontCellOf(const QString& family, int pixelSize);
// The family's face loaded from its file at the given size, for drawing; invalid when it
// cannot be. The first load reads the system's font settings, so it waits until drawing.
QRawFont FontFaceOf(const QString& family, int pixelSize);

}  // namespace zarn
