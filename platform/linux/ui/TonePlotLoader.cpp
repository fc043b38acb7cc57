/*
 * Looks up the drawing entry by name in its module, calls it, and turns failure of either step
 * into a reason.
 */
#include "platform/linux/ui/TonePlot.h"
#include "platform/linux/shell/CommandModule.h"

using namespace zarn;

std::optional<std::string> DrawTonePlot(const ToneTrace& trace, std::vector<std::uint8_t>& png) {
  std::string why;
  const auto draw = reinterpret_cast<TonePlotEntry>(CommandModuleEntry(kTonePlotModule, kTonePlotEntry, why));
  if (draw == nullptr || !draw(trace, png, why)) return why;
  return std::nullopt;
}
