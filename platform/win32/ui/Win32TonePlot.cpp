/*
 * Draws a tone's samples as a labelled picture and encodes it as PNG. DrawTonePlot takes the size
 * and panels from the shared layout, lets Plotter paint the panels one after another onto a single
 * Picture, and passes the finished pixels to EncodePng. Picture owns the GDI objects and offers
 * plain drawing calls, while Plotter turns frames and levels into pixel positions. The pixels may
 * be read only after Valid has answered true and all drawing is done.
 */
#include "platform/win32/ui/Win32TonePlot.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cwctype>

#include <windows.h>

#include "app/zarn_tone/TonePlotLayout.h"
#include "platform/win32/ui/Win32PngEncoder.h"

using namespace zarn;

namespace {

// Takes red from the high byte, whereas a COLORREF keeps it in the low one: 0x102030 becomes
// RGB(16, 32, 48).
constexpr COLORREF Rgb(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kPlotArea = RGB(246, 246, 246);
constexpr COLORREF kGrid = RGB(214, 214, 214);
constexpr COLORREF kZeroLine = RGB(150, 150, 150);
constexpr COLORREF kFrame = RGB(110, 110, 110);
constexpr COLORREF kText = RGB(40, 40, 40);
constexpr COLORREF kPhaseLine = RGB(120, 120, 120);
constexpr COLORREF kCurve = Rgb(kTonePlotCurveRgb);
constexpr int kTickLength = 4;  // below the frame
constexpr int kTickGap = 3;     // between a tick's end and its label's letters
constexpr int kLabelGap = 6;    // between a level's label and the frame
// Pale tints, one per phase: attack, hold, decay, sustain, release.
constexpr COLORREF kPhaseTints[] = {RGB(253, 232, 200), RGB(226, 240, 217), RGB(252, 224, 230), RGB(222, 234, 246),
                                    RGB(238, 228, 246)};

// Widens byte by byte, which is right for ASCII only; other text would need a code page
// conversion.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The zoomed panel is named by the time its frames span, the other by the wave and the length of
// the whole tone.
std::wstring Title(const ToneTrace& t, const TonePlotPanel& p) {
  if (p.zoom)
    return Wide("The first " + std::to_string(kZoomPeriods) + " periods: 0 to " + Number(t.MsOf(p.count), 2) + " ms");
  std::string wave = PlainWaveName(t.wave);
  // The cast matters because toupper is undefined for a negative char. An empty wave name has no
  // first letter to raise.
  if (!wave.empty()) wave[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(wave[0])));
  return Wide(wave + " wave, " + std::to_string(t.frequency) + " Hz, " +
              Number(t.MsOf(static_cast<double>(t.samples.size())), 1) + " ms   (" + std::to_string(t.sampleRate) +
              " samples/s, " + std::to_string(t.bits) + " bits, " + (t.stereo ? "stereo" : "mono") +
              (t.phases.empty() ? "" : ", with envelope") + ")");
}

// A memory picture with GDI's tools selected into it.
class Picture {
 public:
  // Creating the bitmap can fail, for example for want of memory. The constructor still completes,
  // and Valid tells the caller.
  Picture(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so with the top-down order bits_ has just the layout
    // EncodePng reads.
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) oldBitmap_ = SelectObject(dc_, bitmap_);
    // A negative height asks for letters of that size, without the cell's internal leading.
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    oldFont_ = SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
    Fill({0, 0, width, height}, kBackground);
  }
  ~Picture() {
    // The original objects go back in first, because a bitmap or font should not be deleted while
    // it is selected into a device context.
    SelectObject(dc_, oldFont_);
    DeleteObject(font_);
    if (bitmap_) SelectObject(dc_, oldBitmap_), DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Valid() const { return bitmap_ && bits_; }
  const std::uint8_t* Pixels() {
    // GDI may still hold drawing calls in a batch; they must reach the bitmap before its memory is
    // read directly.
    GdiFlush();
    return static_cast<const std::uint8_t*>(bits_);
  }

  void Fill(RECT rect, COLORREF colour) {
    // The stock DC brush takes its colour from the device context, so there is no brush to create
    // or delete.
    SetDCBrushColor(dc_, colour);
    FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  void Frame(RECT rect, COLORREF colour) {
    SetDCBrushColor(dc_, colour);
    FrameRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  // Both ends drawn, as a painter's line is.
  void Line(int x1, int y1, int x2, int y2, COLORREF colour, bool dashed = false) {
    HPEN pen = CreatePen(dashed ? PS_DASH : PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, x1, y1, nullptr);
    LineTo(dc_, x2, y2);
    // LineTo stops before its end point, so a line of zero length would draw nothing. This pixel
    // completes the line and gives DrawCurve its single dots.
    SetPixel(dc_, x2, y2, colour);
    SelectObject(dc_, old);
    DeleteObject(pen);
  }
  void Text(RECT rect, const std::wstring& text, UINT format) {
    SetTextColor(dc_, kText);
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_NOPREFIX);
  }
  // Left end of its baseline at x, y.
  void TextAt(int x, int y, const std::wstring& text) {
    SetTextColor(dc_, kText);
    SetTextAlign(dc_, TA_LEFT | TA_BASELINE);
    TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
    // Back to the default alignment, which Text and TextTopLeft count on.
    SetTextAlign(dc_, TA_LEFT | TA_TOP);
  }
  // Top-left corner of its cell at x, y.
  void TextTopLeft(int x, int y, const std::wstring& text) {
    SetTextColor(dc_, kText);
    TextOutW(dc_, x, y, text.c_str(), static_cast<int>(text.size()));
  }
  int TextWidth(const std::wstring& text) { return TextSize(text).cx; }
  SIZE TextSize(const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
  }
  // The space above the tallest letters that the cell's height includes.
  int InternalLeading() {
    TEXTMETRICW metrics{};
    return GetTextMetricsW(dc_, &metrics) ? metrics.tmInternalLeading : 0;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  void* bits_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
};

// Keeps references only, so the trace and the picture must outlive it.
class Plotter {
 public:
  Plotter(const ToneTrace& trace, Picture& picture) : t_(trace), g_(picture) {}

  // The order is the stacking: phase tints cover the plot area, grid lines lie over the tints, and
  // the curve comes last so that nothing hides it.
  void Draw(const TonePlotPanel& p) {
    g_.Fill({p.left, p.top, p.left + p.width, p.top + p.height}, kPlotArea);
    DrawPhases(p);
    DrawGrid(p);
    DrawTimeAxis(p);
    g_.TextAt(p.left, p.top - 30, Title(t_, p));
    // The border is one pixel wide and drawn inside the given rectangle, so enlarging that by one
    // on every side leaves the plot area's own pixels free.
    g_.Frame({p.left - 1, p.top - 1, p.left + p.width + 1, p.top + p.height + 1}, kFrame);
    DrawCurve(p);
  }

 private:
  // Frames first to first + count, clipped to the panel, as pixel columns [from, to).
  std::pair<int, int> Columns(const TonePlotPanel& p, std::int64_t first, std::int64_t count) const {
    const std::int64_t a = std::max(first, p.first), b = std::min(first + count, p.first + p.count);
    // No overlap gives an empty range. A panel without frames ends here too, before the division
    // by its count.
    if (a >= b) return {0, 0};
    const auto x = [&](std::int64_t frame) { return p.left + static_cast<int>((frame - p.first) * p.width / p.count); };
    // At least one column, so that a very short phase stays visible. With left 60, width 600 and
    // 1200 frames from 0, frames 300 to 600 give columns 210 to 360; frame 300 alone gives 210 to
    // 210, widened to 211.
    return {x(a), std::max(x(b), x(a) + 1)};
  }

  void DrawPhases(const TonePlotPanel& p) {
    for (const ToneTrace::Span& span : t_.phases) {
      const auto [from, to] = Columns(p, span.first, span.count);
      if (from >= to) continue;
      // The tint is picked by the phase's numeric value, so the table must keep the order of that
      // enumeration.
      g_.Fill({from, p.top, to, p.top + p.height}, kPhaseTints[static_cast<int>(span.phase)]);
      // A phase that starts at the panel's left edge needs no divider, as the frame already stands
      // there.
      if (from > p.left) g_.Line(from, p.top - 4, from, p.top + p.height - 1, kPhaseLine, true);
      std::wstring name = Wide(PhaseName(span.phase));
      // A name too wide for its phase shrinks to its capital initial, and is dropped if even that
      // does not fit. A name 40 pixels wide needs a phase of 44; an initial of 9 needs 11.
      if (g_.TextWidth(name) + 4 > to - from) name = std::wstring(1, static_cast<wchar_t>(std::towupper(name[0])));
      if (g_.TextWidth(name) + 2 > to - from) continue;
      g_.Text({from, p.top - 18, to, p.top - 2}, name, DT_CENTER | DT_VCENTER);
    }
  }

  void DrawGrid(const TonePlotPanel& p) {
    // Five levels from -1 to 1 in steps of a half: i = -1 is drawn at -0.5 and labelled as minus
    // 50 %.
    for (int i = -2; i <= 2; ++i) {
      const int y = p.RowOf(i / 2.0);
      g_.Line(p.left, y, p.left + p.width - 1, y, i == 0 ? kZeroLine : kGrid);
      // A real minus sign, as the Linux picture has.
      const std::wstring label = i == 0 ? L"0" : (i < 0 ? L"\u2212" : L"") + std::to_wstring(std::abs(i) * 50) + L" %";
      // Laid out from the measured text, whatever font stands in for Arial: clear of the frame.
      const SIZE size = g_.TextSize(label);
      // Aligned to the right: with left at 60, a label 30 wide starts at 23 and ends at 53, six
      // pixels short of the frame's column 59.
      g_.TextTopLeft(p.left - 1 - kLabelGap - size.cx, y - size.cy / 2, label);
    }
  }

  void DrawTimeAxis(const TonePlotPanel& p) {
    const TimeTicks axis = TimeAxisTicks(t_, p);
    const int bottom = p.top + p.height;
    const int tickEnd = bottom + kTickLength;
    // The letters' tops, below the cell's leading, stand clear of the ticks' ends.
    const int top = tickEnd + kTickGap - g_.InternalLeading();
    int lineHeight = 0;
    for (const TimeTicks::Tick& tick : axis.ticks) {
      g_.Line(tick.x, bottom, tick.x, tickEnd, kFrame);
      const std::wstring label = Wide(Number(tick.ms, axis.decimals));
      const SIZE size = g_.TextSize(label);
      g_.TextTopLeft(tick.x - size.cx / 2, top, label);
      // The axis name goes below the tallest label; without ticks this stays 0 and the name moves
      // up.
      lineHeight = std::max(lineHeight, static_cast<int>(size.cy));
    }
    const std::wstring name = L"time (ms)";
    g_.TextTopLeft(p.left + (p.width - g_.TextWidth(name)) / 2, top + lineHeight + 2, name);
  }

  // Hard-edged, one pixel wide, so that every curve pixel is where a sample puts it.
  void DrawCurve(const TonePlotPanel& p) {
    const auto& s = t_.samples;
    if (p.count == 0) return;
    // Where frames crowd the columns, a column shows the span from its lowest to its highest
    // sample, so no peak is lost between pixels.
    if (p.Dense()) {
      for (int c = 0; c < p.width; ++c) {
        auto [a, b] = p.ColumnFrames(c);
        // A column of frames 200 to 219 also takes in frame 199. The two vertical lines then share
        // a level, and a steep curve shows no gap between them.
        if (a > p.first) --a;  // joins the column to the one before
        // Both results are dereferenced, so the range must hold at least one frame.
        const auto [lo, hi] = std::minmax_element(s.begin() + a, s.begin() + b);
        g_.Line(p.left + c, p.RowOf(*hi), p.left + c, p.RowOf(*lo), kCurve);
      }
      return;
    }
    POINT last{p.ColumnOf(p.first), p.RowOf(s[static_cast<std::size_t>(p.first)])};
    // A panel with a single frame never enters the loop below, and this dot is its whole curve.
    g_.Line(last.x, last.y, last.x, last.y, kCurve);
    for (std::int64_t i = p.first + 1; i < p.first + p.count; ++i) {
      const POINT point{p.ColumnOf(i), p.RowOf(s[static_cast<std::size_t>(i)])};
      g_.Line(last.x, last.y, point.x, point.y, kCurve);
      last = point;
    }
  }

  const ToneTrace& t_;
  Picture& g_;
};

}  // namespace

// An empty result means success; otherwise it holds the reason. png is written only once encoding
// has succeeded, so after an earlier failure it keeps its former contents.
std::optional<std::string> DrawTonePlot(const ToneTrace& trace, std::vector<std::uint8_t>& png) {
  const TonePlotLayout layout = LayOutTonePlot(trace);
  Picture picture(layout.width, layout.height);
  if (!picture.Valid()) return std::string("not enough memory for the picture");
  Plotter plotter(trace, picture);
  for (const TonePlotPanel& panel : layout.panels) plotter.Draw(panel);
  std::string why;
  if (!EncodePng(layout.width, layout.height, picture.Pixels(), png, why)) return why;
  return std::nullopt;
}
