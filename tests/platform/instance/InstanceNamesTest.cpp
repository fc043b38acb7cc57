// The single-instance sockets' names per user and display, and the display they are for.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/linux/instance/InstanceNames.h"

using namespace zarn;

TEST(InstanceNames, OneUserOnOneDisplaySharesThem) {
  const auto name = [](unsigned user, const char* system, const char* display) {
    return InstanceBaseName(user, {system, display});
  };
  EXPECT_EQ(name(1000, "x11", ":0"), "pomeral-multi-instance-control-1000-x11-_0");
  // One display, several spellings: the screen and a host part "unix" do not matter.
  for (const char* spelling : {":731", ":731.0", "unix:731", "unix:731.2"})
    EXPECT_EQ(name(1000, "x11", spelling), name(1000, "x11", ":731")) << spelling;
  EXPECT_EQ(name(1000, "x11", "host:10.1"), name(1000, "x11", "host:10"));
  EXPECT_NE(name(1000, "x11", "host:731"), name(1000, "x11", ":731"));

  const std::set<std::string> distinct = {
      name(1000, "x11", ":0"),       name(1000, "x11", ":1"),         name(1001, "x11", ":0"),
      name(1000, "wayland", "wayland-0"), name(1000, "wayland", "wayland-1"), name(1000, "x11", "host:0")};
  EXPECT_EQ(distinct.size(), 6u);
}

// A loopback host reaches the same server as none only where this machine runs that server;
// leading zeros in the number name the same display.
TEST(InstanceNames, LoopbackAndLeadingZerosNameTheLocalDisplay) {
  const auto runs731 = [](const std::string& number) { return number == "731"; };
  const auto x11 = [](const char* name) { return DisplayIdentity{"x11", name}; };
  for (const char* spelling : {":731", ":0731", "localhost:731", "127.0.0.1:731.0", "localhost:00731"})
    EXPECT_EQ(NormalisedDisplayName(x11(spelling), runs731), ":731") << spelling;
  for (const auto& [spelling, normal] : {std::pair{"localhost:10", "localhost:10"}, {"127.0.0.1:010", "127.0.0.1:10"},
                                         {":00", ":0"}, {"host:07", "host:7"}, {"host::0", "host::0"}})
    EXPECT_EQ(NormalisedDisplayName(x11(spelling), runs731), normal) << spelling;
}

TEST(InstanceNames, StayPlainNamesOfBoundedLength) {
  for (const std::string& display : {std::string("../../etc/x:0"), std::string(300, 'w'), std::string("a b\n")}) {
    const std::string base = InstanceBaseName(0, {"wayland", display});
    EXPECT_EQ(base.find('/'), std::string::npos) << base;
    EXPECT_EQ(base.find(' '), std::string::npos) << base;
    EXPECT_LE(base.size(), 90u) << base;
  }
  EXPECT_NE(InstanceBaseName(0, {"wayland", std::string(300, 'w')}),
            InstanceBaseName(0, {"wayland", std::string(301, 'w')}));
  EXPECT_EQ(InstanceSocketName(7, {"x11", ":3"}, 15), "pomeral-multi-instance-control-7-x11-_3-15");
  // With its leading zero byte, the longest still fits a socket address.
  EXPECT_LE(InstanceSocketName(4294967295u, {"wayland", std::string(300, 'w')}, 15).size() + 1, 107u);
}

// Read before Qt, as Qt will choose: its arguments, then QT_QPA_PLATFORM, then X11 where a
// display is named, even in a Wayland session (the launcher asks Qt for XWayland there).
TEST(InstanceNames, TheDisplayIsTheOneQtWillOpen) {
  const struct {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> variables;
    std::string system, name;
  } cases[] = {
      {{}, {{"DISPLAY", ":5"}}, "x11", ":5"},
      {{}, {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "wayland-1"}}, "x11", ":5"},
      {{}, {{"WAYLAND_DISPLAY", "wayland-1"}}, "wayland", "wayland-1"},
      {{}, {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"QT_QPA_PLATFORM", "wayland;xcb"}}, "wayland",
       "wayland-1"},
      {{}, {{"QT_QPA_PLATFORM", "wayland"}}, "wayland", "wayland-0"},
      {{}, {{"DISPLAY", ":5"}, {"QT_QPA_PLATFORM", "offscreen"}}, "offscreen", ""},
      {{"-platform", "offscreen"}, {{"DISPLAY", ":5"}}, "offscreen", ""},
      {{"--display", ":7"}, {{"DISPLAY", ":5"}}, "x11", ":7"},
      {{"-display"}, {{"DISPLAY", ":5"}}, "x11", ":5"},  // an option without its value
      {{}, {}, "x11", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"pomeral"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto display = LauncherDisplay(arguments, [&](const char* name) {
      const auto found = c.variables.find(name);
      return found == c.variables.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(display.System, c.system) << c.system << c.name;
    EXPECT_EQ(display.Name, c.name) << c.system << c.name;
  }
}
