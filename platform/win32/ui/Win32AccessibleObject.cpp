/*
 * Describes the window's screen to screen readers as one IAccessible object with numbered
 * children: id 0 is the object itself, two fixed children follow, and the screen's areas start at
 * 3. A call about a child first has its id checked by ChildId, then reads the answer from screen_
 * at that moment, so nothing is cached here. Once screen_ is null, the calls that need it report
 * kGone, while the object lives on until its last reference is released. Focus and press requests
 * are not carried out here but posted to the window.
 */
#include "platform/win32/ui/Win32AccessibleObject.h"

#include <string>

#include "framework/AccessibleScreen.h"

namespace zarn {

namespace {

using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);
using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

// Gives null when the library or the function is absent, so each caller needs an answer for that.
// The library is not freed again, which keeps the pointer valid.
template <typename Fn>
Fn Function(const char* library, const char* name) {
  HMODULE module = LoadLibraryA(library);
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// The program's texts are Windows-1252; screen readers get UTF-16.
BSTR WideString(const std::string& text) {
  static const auto allocate = Function<SysAllocStringLenFn>("oleaut32.dll", "SysAllocStringLen");
  if (!allocate) return nullptr;
  std::wstring wide(text.size(), L'\0');
  // Each Windows-1252 byte becomes one UTF-16 unit, so the text's size is room enough. An empty
  // text skips the call, which fails on a length of zero.
  const int n = text.empty() ? 0
                             : MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                                   static_cast<int>(wide.size()));
  return allocate(wide.data(), static_cast<UINT>(n));
}

// Ids, roles and states all travel as VT_I4.
void SetChild(VARIANT* out, LONG child) {
  out->vt = VT_I4;
  out->lVal = child;
}

constexpr HRESULT kGone = static_cast<HRESULT>(0x80010108);  // RPC_E_DISCONNECTED

}  // namespace

// The window and the screen are borrowed: this object destroys neither.
Win32AccessibleObject::Win32AccessibleObject(HWND window, zarn::AccessibleScreen& screen, UINT requestMessage)
    : window_(window), screen_(&screen), requestMessage_(requestMessage) {}

// The three interfaces form one line of inheritance, so a single pointer serves them all. The
// caller owns the added reference, and a refused query must leave null behind.
HRESULT Win32AccessibleObject::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
      IsEqualIID(riid, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG Win32AccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG Win32AccessibleObject::Release() {
  // The count is kept in a local because the object may be gone by the time it is returned.
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT Win32AccessibleObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

// Gives 0 for the object itself, the id of an existing child, or -1. A null screen_ also gives -1,
// so callers look at screen_ to tell a wrong id from a screen that is gone. With two areas the
// valid child ids are 1 to 4.
LONG Win32AccessibleObject::ChildId(const VARIANT& child) const {
  if (!screen_ || child.vt != VT_I4) return -1;
  if (child.lVal == CHILDID_SELF) return 0;
  const LONG count = 2 + static_cast<LONG>(screen_->Areas().size());
  return child.lVal >= 1 && child.lVal <= count ? child.lVal : -1;
}

// Child 3 is area 0 and child 5 is area 2; the object and the two fixed children give -1.
int Win32AccessibleObject::AreaOf(LONG child) const { return child >= 3 ? static_cast<int>(child - 3) : -1; }

// The id must come from ChildId, which has checked screen_ and the upper bound that the indexing
// here relies on.
bool Win32AccessibleObject::IsButton(LONG child) const {
  const int area = AreaOf(child);
  return area >= 0 && screen_->Areas()[area].Role == zarn::AreaRole::Button;
}

// Callers have checked out already. Empty text becomes null with S_FALSE, the interface's way of
// saying there is nothing to tell; otherwise the caller of the interface frees the string.
HRESULT Win32AccessibleObject::Text(const std::string& text, BSTR* out) const {
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = WideString(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT Win32AccessibleObject::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  // This object stands for the client area, so its parent is the system's own object for the whole
  // window. Without oleacc.dll the answer is no parent.
  static const auto fromWindow = Function<AccessibleObjectFromWindowFn>("oleacc.dll", "AccessibleObjectFromWindow");
  if (!screen_) return kGone;
  return fromWindow ? fromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                 reinterpret_cast<void**>(parent))
                    : S_FALSE;
}

HRESULT Win32AccessibleObject::get_accChildCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!screen_) return kGone;
  *count = 2 + static_cast<LONG>(screen_->Areas().size());
  return S_OK;
}

// The children are simple elements: the caller asks this object about them by their ids.
HRESULT Win32AccessibleObject::get_accChild(VARIANT child, IDispatch** dispatch) {
  if (!dispatch) return E_POINTER;
  *dispatch = nullptr;
  // Null with S_FALSE marks a simple element. Id 0 is refused like an unknown one, since the
  // object is not its own child.
  return ChildId(child) > 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT Win32AccessibleObject::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  if (id == 0) {
    // A title of more than 255 characters is cut to fit, with its terminating zero.
    char caption[256] = {};
    GetWindowTextA(window_, caption, sizeof caption);
    return Text(caption, name);
  }
  if (id == kTextChild) return Text("Screen", name);
  if (id == kAnnouncementChild) return Text(announcement_, name);
  return Text(screen_->Areas()[AreaOf(id)].Name, name);
}

HRESULT Win32AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
  if (!value) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  if (id == kTextChild) return Text(screen_->Text(), value);
  const int area = AreaOf(id);
  // Among the areas only a region has a value; buttons, headings, the announcement and the object
  // itself answer S_FALSE.
  if (area >= 0 && screen_->Areas()[area].Role == zarn::AreaRole::Region)
    return Text(screen_->AreaText(screen_->Areas()[area]), value);
  *value = nullptr;
  return S_FALSE;
}

HRESULT Win32AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
  if (!description) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  const int area = AreaOf(id);
  return Text(area >= 0 ? screen_->Areas()[area].Description : std::string(), description);
}

HRESULT Win32AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  // Stays as it is for id 0, the object itself.
  LONG value = ROLE_SYSTEM_CLIENT;
  if (id == kTextChild) value = ROLE_SYSTEM_TEXT;
  if (id == kAnnouncementChild) value = ROLE_SYSTEM_STATUSBAR;
  if (const int area = AreaOf(id); area >= 0) {
    switch (screen_->Areas()[area].Role) {
      case zarn::AreaRole::Button: value = ROLE_SYSTEM_PUSHBUTTON; break;
      case zarn::AreaRole::Heading: value = ROLE_SYSTEM_STATICTEXT; break;
      case zarn::AreaRole::Region: value = ROLE_SYSTEM_GROUPING; break;
    }
  }
  SetChild(role, value);
  return S_OK;
}

HRESULT Win32AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  LONG value = 0;
  // The object is focused when its window is, a button when the screen's focus is on its area.
  // GetFocus knows only the calling thread's windows, so this has to run on the window's thread.
  if (id == 0) value = STATE_SYSTEM_FOCUSABLE | (GetFocus() == window_ ? STATE_SYSTEM_FOCUSED : 0);
  else if (!IsButton(id)) value = STATE_SYSTEM_READONLY;
  else value = STATE_SYSTEM_FOCUSABLE | (screen_->Focus() == AreaOf(id) ? STATE_SYSTEM_FOCUSED : 0);
  SetChild(state, value);
  return S_OK;
}

HRESULT Win32AccessibleObject::get_accHelp(VARIANT, BSTR* help) {
  if (!help) return E_POINTER;
  *help = nullptr;
  return S_FALSE;
}

HRESULT Win32AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return S_FALSE;
}

HRESULT Win32AccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (!shortcut) return E_POINTER;
  *shortcut = nullptr;
  return S_FALSE;
}

HRESULT Win32AccessibleObject::get_accFocus(VARIANT* child) {
  if (!child) return E_POINTER;
  if (!screen_) return kGone;
  child->vt = VT_EMPTY;
  if (GetFocus() != window_) return S_FALSE;
  // A focus index below zero means that no area has the focus, so it belongs to the object as a
  // whole.
  SetChild(child, screen_->Focus() >= 0 ? ChildOfArea(screen_->Focus()) : CHILDID_SELF);
  return S_OK;
}

HRESULT Win32AccessibleObject::get_accSelection(VARIANT* children) {
  if (!children) return E_POINTER;
  children->vt = VT_EMPTY;
  return S_FALSE;
}

HRESULT Win32AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  // The empty text turns into S_FALSE in Text, so only buttons name an action.
  return Text(IsButton(id) ? "Press" : "", action);
}

// Taking the focus is asked of the program, which moves its keyboard focus there.
HRESULT Win32AccessibleObject::accSelect(LONG flags, VARIANT child) {
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  // Selection flags without SELFLAG_TAKEFOCUS, and children that are no buttons, leave the focus
  // where it is.
  if (!(flags & SELFLAG_TAKEFOCUS) || !IsButton(id)) return S_FALSE;
  ::SetFocus(window_);
  // Posted, not sent: S_OK means that the move was asked for, not that it has happened.
  PostMessageA(window_, requestMessage_, kFocusRequest, AreaOf(id));
  return S_OK;
}

HRESULT Win32AccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  // A client rectangle starts at 0,0, so its right and bottom are the width and height. The object
  // and the two fixed children all answer with this whole rectangle.
  RECT client{};
  GetClientRect(window_, &client);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  *left = origin.x, *top = origin.y, *width = client.right, *height = client.bottom;
  if (const int area = AreaOf(id); area >= 0) {
    // Areas are measured from the client corner. With that corner at 100,50 on the screen, an area
    // at 16,32 is reported at 116,82, and its own size replaces the client's.
    const auto r = screen_->Pixels(screen_->Areas()[area]);
    *left += r.Left, *top += r.Top, *width = r.Width, *height = r.Height;
  }
  return S_OK;
}

HRESULT Win32AccessibleObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  end->vt = VT_EMPTY;
  const LONG id = ChildId(start);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  const LONG count = 2 + static_cast<LONG>(screen_->Areas().size());
  LONG to = 0;
  // Zero stands for no neighbour. With two areas count is 4: next from 3 gives 4, next from 4
  // gives 0, and previous from 1 gives 0 as well. Left and right are not handled and also end in
  // S_FALSE.
  if (id == 0 && direction == NAVDIR_FIRSTCHILD) to = 1;
  else if (id == 0 && direction == NAVDIR_LASTCHILD) to = count;
  else if (id > 0 && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)) to = id < count ? id + 1 : 0;
  else if (id > 0 && (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)) to = id - 1;
  if (to <= 0) return S_FALSE;
  SetChild(end, to);
  return S_OK;
}

HRESULT Win32AccessibleObject::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (!child) return E_POINTER;
  child->vt = VT_EMPTY;
  if (!screen_) return kGone;
  POINT at{x, y};
  ScreenToClient(window_, &at);
  RECT client{};
  GetClientRect(window_, &client);
  if (!PtInRect(&client, at)) return S_FALSE;
  // The first area in the list wins where two overlap. Right and bottom edges are outside: a left
  // of 16 and a width of 80 take in 16 to 95.
  for (std::size_t i = 0; i < screen_->Areas().size(); ++i) {
    const auto r = screen_->Pixels(screen_->Areas()[i]);
    if (at.x >= r.Left && at.x < r.Left + r.Width && at.y >= r.Top && at.y < r.Top + r.Height) {
      SetChild(child, ChildOfArea(static_cast<int>(i)));
      return S_OK;
    }
  }
  // Inside the window but on no area, the point belongs to the screen text; the announcement is
  // never hit.
  SetChild(child, kTextChild);
  return S_OK;
}

// Answered at once; the press runs from the window's messages as a mouse press does.
HRESULT Win32AccessibleObject::accDoDefaultAction(VARIANT child) {
  const LONG id = ChildId(child);
  if (id < 0) return screen_ ? E_INVALIDARG : kGone;
  // Matches get_accDefaultAction, which names an action for the same children only.
  if (!IsButton(id)) return DISP_E_MEMBERNOTFOUND;
  PostMessageA(window_, requestMessage_, kPressRequest, AreaOf(id));
  return S_OK;
}

}  // namespace zarn
