// The timed status message: shown on the message row for a while as the simulation runs on,
// then blanked by the host's message timer.
#include <algorithm>
#include <cstdint>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/System.h"

namespace zarn {

namespace {

// Writes on the message row without disturbing the simulation's colours and text position:
// it may come from a tick, in the middle of the simulation's own drawing.
template <typename Draw>
void KeepingPlace(Canvas& canvas, TPoint& textPos, Draw draw) {
  const TColour pen = canvas.PenColour(), font = canvas.FontColour(), brush = canvas.BrushColour();
  const TPoint place = textPos;
  draw();
  canvas.SetPenColour(pen);
  canvas.SetFontColour(font);
  canvas.SetBrushColour(brush);
  textPos = place;
}

}  // namespace

void TSystem::ShowTimedStatusMessage(const std::string& text, int milliseconds) {
  KeepingPlace(FScreenCanvas, FTextPos, [&] {
    ClearRow(MessageRow);
    SetTextColour(clYellow);
    WriteText(text);
  });
  FMessageUntil = TheApplication().MonotonicMs() + std::max(milliseconds, 0);
  FMessageTimed = true;
  // Restarted, so that it waits for this message's time, not an earlier one's.
  if (FMessageTimer) {
    FMessageTimer->SetEnabled(false);
    FMessageTimer->SetEnabled(true);
  }
}

int TSystem::StatusMessageLeft() const {
  if (!FMessageTimed) return 0;
  const std::int64_t left = FMessageUntil - TheApplication().MonotonicMs();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

bool TSystem::ExpireStatusMessage() {
  if (!FMessageTimed || StatusMessageLeft() > 0) return false;
  FMessageTimed = false;
  KeepingPlace(FScreenCanvas, FTextPos, [&] { ClearRow(MessageRow); });
  return true;
}

}  // namespace zarn
