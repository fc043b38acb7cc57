/*
 * Keeps a table from family name to font file and answers questions about a family from that file
 * alone. RememberFontFile fills the table; FontCellOf measures through a FreeType library opened
 * for that one call, while FontFaceOf loads a QRawFont once and keeps it in the table. The table
 * has no lock, so its callers belong on one thread.
 */
#include "platform/linux/ui/FontFiles.h"

#include <fstream>
#include <iterator>

#include <QHash>

#include "platform/linux/ui/FontWarmUp.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace zarn {

namespace {

struct FontFile {
  std::string path;
  QRawFont face;  // invalid until loaded
};

QHash<QString, FontFile>& Files() {
  static QHash<QString, FontFile> files;
  return files;
}

// One FreeType library and face for the length of a measurement.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~FreeTypeFace() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face Face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

int RoundedPixels(FT_Pos pos26_6) { return static_cast<int>((pos26_6 + 32) >> 6); }

}  // namespace

QString FontFamilyInFile(const std::string& path) {
  const FreeTypeFace file(path);
  if (!file.Face() || !FT_IS_SCALABLE(file.Face()) || !file.Face()->family_name) return {};
  return QString::fromUtf8(file.Face()->family_name);
}

void RememberFontFile(const QString& family, const std::string& path) {
  // Keys are case-folded here and in each lookup. Remembering a family again replaces its path and
  // drops the loaded face, so the next drawing loads the new file.
  Files().insert(family.toCaseFolded(), {path, QRawFont()});
}

std::string FontFileOf(const QString& family) { return Files().value(family.toCaseFolded()).path; }

QByteArray FontFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return in.bad() ? QByteArray() : QByteArray::fromStdString(bytes);
}

// The face's ascender, descender and advance scaled to the size unhinted, each rounded to whole
// pixels, as Qt's font metrics give them for a face it does not hint.
std::optional<FontCell> FontCellOf(const QString& family, int pixelSize) {
  const std::string path = FontFileOf(family);
  if (path.empty() || pixelSize <= 0) return std::nullopt;
  const FreeTypeFace file(path);
  FT_Face face = file.Face();
  if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return std::nullopt;
  const FT_UInt glyph = FT_Get_Char_Index(face, 'W');
  if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
  FontCell cell;
  // The linear advance is in 16.16 pixels; dropping 10 bits makes it 26.6: 9.5 pixels is 622592,
  // which becomes 608 and rounds to 10.
  cell.Width = RoundedPixels(face->glyph->linearHoriAdvance >> 10);
  const FT_Fixed scale = face->size->metrics.y_scale;
  cell.Ascent = RoundedPixels(FT_MulFix(face->ascender, scale));
  // The descender is negative below the baseline, hence the sign. Rounding the parts apart
  // matters: 9.5 and 2.5 give 10 + 3 = 13, where their sum would give 12.
  cell.Height = cell.Ascent + RoundedPixels(FT_MulFix(-face->descender, scale));
  return cell;
}

QRawFont FontFaceOf(const QString& family, int pixelSize) {
  const auto found = Files().find(family.toCaseFolded());
  if (found == Files().end() || pixelSize <= 0) return QRawFont();
  // A load that failed leaves the face invalid, so the next call tries the file again.
  if (!found->face.isValid()) {
    FinishFontWarmUp();  // rather than read the settings a second time beside it
    found->face = QRawFont(FontFileBytes(found->path), pixelSize);
  }
  // Sizing this copy detaches it, so the face in the table keeps the size of its first load.
  QRawFont face = found->face;
  face.setPixelSize(pixelSize);
  return face;
}

}  // namespace zarn
