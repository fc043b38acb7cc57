// Which display a program would use, and whether it can be reached, before Qt is asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/ui/DisplayCheck.h"

using namespace zarn;

namespace {

// Sets variables for one case (none: unset) and puts the old values back afterwards.
class Variables {
 public:
  explicit Variables(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      Set(name, value);
    }
  }
  ~Variables() {
    for (const auto& [name, value] : saved_) Set(name, value);
  }

 private:
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DisplayCheck, NamesTheDisplayThatCannotBeReached) {
  const struct {
    std::optional<std::string> platform, display, wayland;
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, {}, "no display (DISPLAY is not set)"},
      {std::nullopt, ":64999", std::nullopt, {}, "the display :64999 cannot be reached"},
      {"xcb", "", std::nullopt, {}, "no display (DISPLAY is not set)"},
      {std::nullopt, std::nullopt, std::nullopt, {"-display", ":64998"}, "the display :64998 cannot be reached"},
      {"xcb;wayland", ":64999", "/nonexistent/wayland-9", {}, "the display :64999 cannot be reached"},
      {"wayland", ":64999", "/nonexistent/wayland-9", {}, "the Wayland display /nonexistent/wayland-9 cannot be reached"},
      // Control characters in a name are shown escaped, not sent to the terminal.
      {std::nullopt, ":64999\x1b[2J", std::nullopt, {}, "the display :64999\\x1B[2J cannot be reached"},
      {"wayland", ":64999", "/nonexistent/way\nland", {}, "the Wayland display /nonexistent/way\\x0Aland cannot be reached"},
      // Platforms that need no display, chosen in the environment or on the command line.
      {"offscreen", std::nullopt, std::nullopt, {}, ""},
      {"xcb;offscreen", ":64999", std::nullopt, {}, ""},
      {"xcb", ":64999", std::nullopt, {"-platform", "offscreen"}, ""},
      {"minimal:enable_fonts", std::nullopt, std::nullopt, {}, ""},
  };
  for (const auto& c : cases) {
    const Variables variables({{"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display},
                               {"WAYLAND_DISPLAY", c.wayland}, {"XDG_SESSION_TYPE", std::nullopt}});
    std::vector<std::string> args = {"program"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    EXPECT_EQ(DisplayProblem(static_cast<int>(argv.size()), argv.data()), c.problem)
        << c.platform.value_or("-") << " " << c.display.value_or("-");
  }
}

}  // namespace
