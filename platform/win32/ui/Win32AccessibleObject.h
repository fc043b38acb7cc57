// The IAccessible of a cell screen's window client. Its children are simple elements: the
// screen's text, the last announcement and the named areas. It reads the model at each call;
// once the model or the window has gone it answers that the object is gone.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace zarn {

class AccessibleScreen;

class Win32AccessibleObject final : public IAccessible {
 public:
  static constexpr LONG kTextChild = 1;
  static constexpr LONG kAnnouncementChild = 2;
  static LONG ChildOfArea(int area) { return area + 3; }
  // The requests posted to its window with the bridge's message: wParam one of these,
  // lParam the area. The last marks the end of a burst of announcements.
  enum Request : WPARAM { kFlushRequest, kPressRequest, kFocusRequest, kSettledRequest };

  Win32AccessibleObject(HWND window, zarn::AccessibleScreen& screen, UINT requestMessage);
  zarn::AccessibleScreen* Screen() const { return screen_; }
  void Detach() { screen_ = nullptr; }
  void SetAnnouncement(const std::string& text) { announcement_ = text; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: not offered; clients call the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~Win32AccessibleObject() = default;
  // The child id as an index: 0 the client itself, else the child; -1 for none or gone.
  LONG ChildId(const VARIANT& child) const;
  // The area of a child id, or -1.
  int AreaOf(LONG child) const;
  bool IsButton(LONG child) const;
  HRESULT Text(const std::string& text, BSTR* out) const;

  LONG references_ = 1;
  HWND window_;
  zarn::AccessibleScreen* screen_;
  UINT requestMessage_;
  std::string announcement_;
};

}  // namespace zarn
