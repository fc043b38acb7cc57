/*
 * Picks the dialog face by asking GDI for the candidates in order of preference, and builds fonts
 * with the first one installed. The search runs once, at the first request, and its answer holds
 * for the rest of the program.
 */
#include "platform/win32/ui/Win32DialogFont.h"

namespace zarn {

namespace {

constexpr const char* kFaces[] = {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Arimo"};

int CALLBACK FoundFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration: one match is enough.
  return 0;
}

bool HasFace(HDC screen, const char* face) {
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(wanted.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExA(screen, &wanted, &FoundFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::string FirstInstalledFace() {
  HDC screen = GetDC(nullptr);
  std::string face;
  for (const char* candidate : kFaces) {
    if (HasFace(screen, candidate)) {
      face = candidate;
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  return face;
}

}  // namespace

const std::string& DialogFontFace() {
  static const std::string face = FirstInstalledFace();
  return face;
}

// Default output precision, so that Windows takes its bitmap "MS Sans Serif" as designed
// rather than a TrueType stand-in.
HFONT MakeDialogFont(int pixelHeight) {
  // A negative height asks for the character height: 11 gives 11 pixels without the internal
  // leading.
  return CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, DialogFontFace().c_str());
}

}  // namespace zarn
