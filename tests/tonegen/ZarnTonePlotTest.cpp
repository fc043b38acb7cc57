// zarn-tone --plot: the picture is read back and its curve compared with the tone's samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include <QImage>

#include "app/zarn_tone/TonePlotLayout.h"
#include "app/zarn_tone/ToneTrace.h"
#include "tests/fakes/FakeSoundOutput.h"
#include "tests/fakes/TempFolder.h"
#include "tests/tonegen/ZarnToneRun.h"
#include "tonegen/ToneGen.h"

using namespace zarn;

namespace {

const QRgb kCurve = 0xFF000000 | kTonePlotCurveRgb;

// The first channel's 16-bit samples of the tone's image, from -1 to 1.
std::vector<double> Samples(const TToneGen& tone) {
  const std::uint8_t* data = tone.GetDataBuffer() + 44;
  const int frameSize = tone.Stereo() ? 4 : 2;
  std::vector<double> samples;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(TraceOf(tone).samples.size()); ++i) {
    samples.push_back(static_cast<std::int16_t>(data[i * frameSize] | (data[i * frameSize + 1] << 8)) / 32767.0);
  }
  return samples;
}

class ZarnTonePlot : public ::testing::Test {
 protected:
  void SetUp() override { InstallSoundOutput(&sound); }
  void TearDown() override { InstallSoundOutput(nullptr); }

  // Runs the command with args and --plot; the tone is set up the same way for comparison.
  QImage Plot(const std::string& args, const std::function<void(TToneGen&)>& setUp, bool envelope) {
    const std::string file = folder.Dir() + "tone.png";
    const ZarnToneResult r = RunZarnTone(args + " --plot " + file, folder.Dir());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    setUp(tone);
    EXPECT_TRUE(envelope ? tone.PrepareADSR() : tone.Prepare());
    return QImage(QString::fromStdString(file));
  }

  // Each column of a dense panel runs from its highest to its lowest frame, joined to the
  // column before: those rows are the curve's, and no row beyond the joined range.
  static void ExpectColumns(const QImage& image, const TonePlotPanel& p, const std::vector<double>& s) {
    for (int c = 0; c < p.width; ++c) {
      const std::int64_t a = p.first + c * p.count / p.width, b = p.first + (c + 1) * p.count / p.width;
      const auto [lo, hi] = std::minmax_element(s.begin() + a, s.begin() + b);
      const auto [joinedLo, joinedHi] = std::minmax_element(s.begin() + std::max(a - 1, p.first), s.begin() + b);
      const int x = p.left + c;
      ASSERT_EQ(image.pixel(x, p.RowOf(*hi)), kCurve) << "column " << c;
      ASSERT_EQ(image.pixel(x, p.RowOf(*lo)), kCurve) << "column " << c;
      for (int y = p.top; y < p.top + p.height; ++y) {
        if (y < p.RowOf(*joinedHi) || y > p.RowOf(*joinedLo)) {
          ASSERT_NE(image.pixel(x, y), kCurve) << x << "," << y;
        }
      }
    }
  }

  // Fewer frames than columns: each frame is a point of the curve.
  static void ExpectPoints(const QImage& image, const TonePlotPanel& p, const std::vector<double>& s) {
    for (std::int64_t i = p.first; i < p.first + p.count; ++i)
      ASSERT_EQ(image.pixel(p.ColumnOf(i), p.RowOf(s[i])), kCurve) << "frame " << i;
  }

  // The plot area's own colour in column x, away from the curve and the grid.
  static QRgb Background(const QImage& image, const TonePlotPanel& p, int x) {
    std::set<int> grid;
    for (int k = -2; k <= 2; ++k) grid.insert(p.RowOf(k / 2.0));
    for (int y = p.top + 1; y < p.top + p.height - 1; ++y) {
      const bool clear = !grid.count(y) && !grid.count(y - 1) && !grid.count(y + 1);
      if (clear && image.pixel(x, y) != kCurve && image.pixel(x, y - 1) != kCurve && image.pixel(x, y + 1) != kCurve)
        return image.pixel(x, y);
    }
    return 0;
  }

  FakeSoundOutput sound;
  TempFolder folder;
  TToneGen tone{nullptr};
};

TEST_F(ZarnTonePlot, ShortToneIsOnePanelWithEverySample) {
  const QImage image = Plot("--frequency 500 --waveform square --duration 10 --quality lo", [](TToneGen& t) {
    t.SetFrequency(500);
    t.SetWaveform(TTGWave::tgSquare);
    t.SetDuration(10);
    t.SetQuality(TTGQuality::tgLoQ);
  }, false);
  const TonePlotLayout layout = LayOutTonePlot(TraceOf(tone));
  ASSERT_EQ(layout.panels.size(), 1u);
  ASSERT_EQ(image.size(), QSize(layout.width, layout.height));
  const TonePlotPanel& p = layout.panels[0];
  EXPECT_EQ(p.count, 441);
  ExpectPoints(image, p, Samples(tone));
  // A full square wave touches the top and the bottom of the plot area.
  EXPECT_EQ(image.pixel(p.ColumnOf(5), p.top + p.height - 1), kCurve);
  EXPECT_EQ(image.pixel(p.ColumnOf(66), p.top), kCurve);
  // Without an envelope the plot area has one colour.
  EXPECT_EQ(Background(image, p, p.ColumnOf(22)), Background(image, p, p.ColumnOf(286)));
}

TEST_F(ZarnTonePlot, LongToneWithEnvelopeShowsItsPhasesAndItsFirstPeriods) {
  const QImage image = Plot("--waveform triangle --stereo --envelope", [](TToneGen& t) {
    t.SetWaveform(TTGWave::tgTriangle);
    t.SetStereo(true);
  }, true);
  const ToneTrace trace = TraceOf(tone);
  const TonePlotLayout layout = LayOutTonePlot(trace);
  ASSERT_EQ(layout.panels.size(), 2u);
  ASSERT_EQ(image.size(), QSize(layout.width, layout.height));
  const std::vector<double> s = Samples(tone);
  const TonePlotPanel& whole = layout.panels[0];
  EXPECT_EQ(whole.count, 9600);
  ExpectColumns(image, whole, s);
  const TonePlotPanel& zoom = layout.panels[1];
  EXPECT_EQ(zoom.count, 873);  // four periods of 440 Hz at 96000 samples per second
  ExpectPoints(image, zoom, s);

  // Each phase of the envelope has its own colour behind the curve.
  ASSERT_EQ(trace.phases.size(), 5u);
  std::set<QRgb> colours;
  for (const ToneTrace::Span& phase : trace.phases) {
    const int x = whole.left + static_cast<int>((phase.first + phase.count / 2) * whole.width / whole.count);
    colours.insert(Background(image, whole, x));
  }
  EXPECT_EQ(colours.size(), 5u);
}

}  // namespace
