// The menu as a screen reader sees it: every heading and program entry an area of its own,
// in catalogue order, so that an area's index is its entry's index in MenuEntries; on the
// missing-program screen one button that returns, and the screen read out when it appears.
#pragma once

#include <functional>
#include <string>

class TMenuRodent;
namespace zarn {
class AccessibleScreen;
}

// Brings the screen's areas and focus up to date with what the window shows; the main form
// calls it after each paint.
void DescribeMenu(zarn::AccessibleScreen& screen);
// The entry that has the keyboard focus, an index into MenuEntries, or -1 for none. The
// screen reader follows it; on the missing-program screen its one button has the focus
// while an entry does.
void SetAccessibleFocus(int entry);
int AccessibleFocus();
// What a screen reader's request to focus an entry does: the keyboard's focus model installs
// its own setter here, which moves the keyboard focus and calls SetAccessibleFocus. Until one
// is installed (and for null) the request sets the screen reader's focus alone.
void SetMenuFocusRequestHandler(std::function<void(int entry)> handler);

// "Tarnby (North Fells), 1957, TB57": the entry's text and its code.
std::string AccessibleEntryName(const TMenuRodent& entry);
