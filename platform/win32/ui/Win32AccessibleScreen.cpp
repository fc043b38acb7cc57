#include "platform/win32/ui/Win32AccessibleScreen.h"

#include <oleacc.h>

#include <map>
#include <memory>
#include <string>

#include "framework/AccessibleScreen.h"
#include "platform/win32/ui/Win32AccessibleObject.h"
#include "platform/win32/ui/Win32MainWindow.h"

namespace zarn {

namespace {

// Not in every SDK's headers.
constexpr DWORD kEventLiveRegionChanged = 0x8019;

UINT BridgeMessage() {
  static const UINT message = RegisterWindowMessageA("Pomeral accessibility");
  return message;
}

// Listens to the model on the window's behalf and tells Windows through WinEvents.
class Win32ScreenListener final : public zarn::AccessibleScreenListener {
 public:
  Win32ScreenListener(HWND window, Win32AccessibleObject& object) : window_(window), object_(object) {}
  void FlushWanted() override { PostMessageA(window_, BridgeMessage(), Win32AccessibleObject::kFlushRequest, 0); }
  void AreasChanged() override { NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF); }
  void FocusChanged(int area) override {
    if (GetFocus() != window_) return;  // Windows tells the focus of the focused window only
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, area >= 0 ? Win32AccessibleObject::ChildOfArea(area) : CHILDID_SELF);
  }
  // A screen reader in another process hears the event later and then asks for the name:
  // the announcements of one burst of messages are kept together, so that the last does not
  // hide the others before they are read.
  void Announce(const std::string& text) override {
    if (!gathering_) {
      gathered_.clear();
      gathering_ = true;
      PostMessageA(window_, BridgeMessage(), Win32AccessibleObject::kSettledRequest, 0);
    }
    gathered_ += gathered_.empty() ? text : "\n" + text;
    object_.SetAnnouncement(gathered_);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window_, OBJID_CLIENT, Win32AccessibleObject::kAnnouncementChild);
    NotifyWinEvent(kEventLiveRegionChanged, window_, OBJID_CLIENT, Win32AccessibleObject::kAnnouncementChild);
  }
  // The burst is over: the next announcement starts afresh.
  void Settled() { gathering_ = false; }
  void ScreenGone() override { object_.Detach(); }

 private:
  HWND window_;
  Win32AccessibleObject& object_;
  std::string gathered_;
  bool gathering_ = false;
};

struct Bridge {
  Win32AccessibleObject* Object = nullptr;  // one reference held here
  std::unique_ptr<Win32ScreenListener> Listener;
};

std::map<HWND, Bridge>& Bridges() {
  static std::map<HWND, Bridge> bridges;
  return bridges;
}

void Forget(HWND window) {
  auto found = Bridges().find(window);
  if (found == Bridges().end()) return;
  found->second.Object->Detach();
  found->second.Object->Release();
  Bridges().erase(found);
}

void OfferToWin32(Form& form, zarn::AccessibleScreen& screen) {
  auto* main = dynamic_cast<Win32MainWindow*>(&form);
  if (!main || !main->Handle()) return;
  const HWND window = main->Handle();
  Forget(window);
  Bridge& bridge = Bridges()[window];
  bridge.Object = new Win32AccessibleObject(window, screen, BridgeMessage());
  bridge.Listener = std::make_unique<Win32ScreenListener>(window, *bridge.Object);
  screen.SetListener(bridge.Listener.get());
}

// A press as the mouse makes it: down and up on the area's first cell.
void PressArea(HWND window, zarn::AccessibleScreen& screen, int area) {
  if (area < 0 || area >= static_cast<int>(screen.Areas().size()) || screen.RunPress(area)) return;
  const TPoint at = screen.PressPoint(screen.Areas()[area]);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.X, at.Y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.X, at.Y));
}

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CoInitializeExFn = HRESULT(WINAPI*)(LPVOID, DWORD);

// Loaded when a screen reader first asks: COM on this thread, and oleacc's marshalling.
LresultFromObjectFn OleaccLresult() {
  static LresultFromObjectFn lresult = [] {
    if (HMODULE ole = LoadLibraryA("ole32.dll")) {
      if (auto init = reinterpret_cast<CoInitializeExFn>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx"))))
        init(nullptr, COINIT_APARTMENTTHREADED);
    }
    HMODULE oleacc = LoadLibraryA("oleacc.dll");
    return oleacc ? reinterpret_cast<LresultFromObjectFn>(reinterpret_cast<void*>(GetProcAddress(oleacc, "LresultFromObject")))
                  : nullptr;
  }();
  return lresult;
}

}  // namespace

void InstallWin32Accessibility() { zarn::InstallAccessibilityBridge(OfferToWin32); }

void ForgetAccessibleWindow(HWND window) { Forget(window); }

bool AnswerAccessibilityMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  auto found = Bridges().find(window);
  if (found == Bridges().end()) return false;
  Win32AccessibleObject& object = *found->second.Object;
  if (message == WM_GETOBJECT) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || !object.Screen()) return false;
    const LresultFromObjectFn lresult = OleaccLresult();
    if (!lresult) return false;
    result = lresult(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(&object));
    return true;
  }
  if (message != BridgeMessage()) return false;
  result = 0;
  if (wParam == Win32AccessibleObject::kSettledRequest) found->second.Listener->Settled();
  zarn::AccessibleScreen* screen = object.Screen();
  if (!screen) return true;
  const int area = static_cast<int>(lParam);
  switch (wParam) {
    case Win32AccessibleObject::kFlushRequest: screen->Flush(); break;
    case Win32AccessibleObject::kPressRequest: PressArea(window, *screen, area); break;
    case Win32AccessibleObject::kFocusRequest: screen->RequestFocus(area); break;
  }
  return true;
}

}  // namespace zarn
