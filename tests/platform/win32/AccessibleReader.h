// A screen reader's view of a window, taken in this process: the client's IAccessible comes
// through AccessibleObjectFromWindow (WM_GETOBJECT and oleacc's marshalling, as for a reader in
// a process of its own), and the WinEvents the window raises are heard through a hook. In the
// same process a test can hold the program's fakes and keys and see each event as it is raised;
// the end-to-end test reads the real program from another process.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

class AccessibleReader {
 public:
  struct Child {
    LONG Id = 0;
    LONG Role = 0;
    LONG State = 0;
    std::string Name, Description, Value, Action;
    RECT Location{};  // screen pixels: left, top, right, bottom
  };
  struct Event {
    DWORD Kind;
    LONG Child;
    std::string Name;  // the child's name when the event was heard
  };

  explicit AccessibleReader(HWND window);
  ~AccessibleReader();
  AccessibleReader(const AccessibleReader&) = delete;
  AccessibleReader& operator=(const AccessibleReader&) = delete;

  // What AccessibleObjectFromWindow answered.
  HRESULT Found() const { return found_; }
  IAccessible* Client() const { return client_; }

  Child Read(LONG id) const;
  // The children, 1 to the child count.
  std::vector<Child> Children() const;
  // The first child of that name, or 0.
  LONG Find(const std::string& name) const;
  // The child get_accFocus names; CHILDID_SELF for the client, -1 for none.
  LONG Focused() const;
  HRESULT Press(LONG id) const;
  HRESULT TakeFocus(LONG id) const;

  // Handles what is waiting for this thread: the window's posted requests, and the events.
  void Pump();
  // The focus, name-change and live-region events of the window's client, in order.
  std::vector<Event> Events;

 private:
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);

  HWND window_;
  HRESULT found_ = E_FAIL;
  IAccessible* client_ = nullptr;
  HWINEVENTHOOK hook_ = nullptr;
};

// The live-region event, missing from some SDKs' headers.
constexpr DWORD kEventLiveRegionChanged = 0x8019;
