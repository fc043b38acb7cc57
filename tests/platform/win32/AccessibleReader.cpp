/*
 * Reads a window's client through IAccessible and records the WinEvents it raises. The constructor
 * obtains the client object and installs the hook; the hook's callback finds its reader through a
 * file-wide pointer, so one reader can listen at a time. Out-of-context events are delivered
 * through this thread's message handling, so a test acts, calls Pump, then looks at Events. The
 * reading and acting methods use the client pointer unchecked: Found must have succeeded first.
 */
#include "AccessibleReader.h"

namespace {

AccessibleReader* Listening = nullptr;  // the hook's callback has no context of its own

// Takes ownership of the string and frees it. The converted length includes the terminator: "A"
// gives n = 2 and a one-character result, and an empty string gives n = 1, which skips the second
// conversion.
std::string Narrow(BSTR text) {
  if (!text) return "";
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  SysFreeString(text);
  return out;
}

VARIANT Id(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

}  // namespace

AccessibleReader::AccessibleReader(HWND window) : window_(window) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  found_ = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&client_));
  // Set before the hook exists, so that the first event already finds its reader.
  Listening = this;
  hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, kEventLiveRegionChanged, nullptr, Heard, GetCurrentProcessId(), 0,
                          WINEVENT_OUTOFCONTEXT);
}

AccessibleReader::~AccessibleReader() {
  // Unhooking comes first so that no event reaches a reader being torn down; the client is
  // released while COM is still initialised.
  if (hook_) UnhookWinEvent(hook_);
  Listening = nullptr;
  if (client_) client_->Release();
  CoUninitialize();
}

void CALLBACK AccessibleReader::Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  AccessibleReader* reader = Listening;
  if (!reader || window != reader->window_ || object != OBJID_CLIENT) return;
  // The hook covers a whole range of event numbers, so the kinds lying between the wanted ones are
  // dropped here.
  if (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_NAMECHANGE && event != kEventLiveRegionChanged) return;
  reader->Events.push_back({event, child, reader->client_ ? reader->Read(child).Name : ""});
}

AccessibleReader::Child AccessibleReader::Read(LONG id) const {
  Child c;
  c.Id = id;
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  // A role may also come as a string, in which case Role keeps its 0.
  if (SUCCEEDED(client_->get_accRole(Id(id), &role)) && role.vt == VT_I4) c.Role = role.lVal;
  if (SUCCEEDED(client_->get_accState(Id(id), &state)) && state.vt == VT_I4) c.State = state.lVal;
  BSTR text = nullptr;
  if (SUCCEEDED(client_->get_accName(Id(id), &text))) c.Name = Narrow(text);
  // Narrow has freed the last string; clearing the pointer keeps a getter that succeeds without
  // setting it from having that string freed again.
  text = nullptr;
  if (SUCCEEDED(client_->get_accDescription(Id(id), &text))) c.Description = Narrow(text);
  text = nullptr;
  if (SUCCEEDED(client_->get_accValue(Id(id), &text))) c.Value = Narrow(text);
  text = nullptr;
  if (SUCCEEDED(client_->get_accDefaultAction(Id(id), &text))) c.Action = Narrow(text);
  LONG left = 0, top = 0, width = 0, height = 0;
  if (SUCCEEDED(client_->accLocation(&left, &top, &width, &height, Id(id))))
    c.Location = {left, top, left + width, top + height};
  return c;
}

std::vector<AccessibleReader::Child> AccessibleReader::Children() const {
  LONG count = 0;
  client_->get_accChildCount(&count);
  std::vector<Child> children;
  for (LONG id = 1; id <= count; ++id) children.push_back(Read(id));
  return children;
}

LONG AccessibleReader::Find(const std::string& name) const {
  for (const Child& c : Children())
    if (c.Name == name) return c.Id;
  // 0 is also CHILDID_SELF, so check the result before passing it to Press or TakeFocus, which
  // would then act on the client itself.
  return 0;
}

LONG AccessibleReader::Focused() const {
  VARIANT focus;
  VariantInit(&focus);
  // With no focus the call answers S_FALSE, which SUCCEEDED would let through, hence the
  // comparison with S_OK. A focus given as an object rather than a child id also reads as -1.
  if (client_->get_accFocus(&focus) != S_OK || focus.vt != VT_I4) return -1;
  return focus.lVal;
}

HRESULT AccessibleReader::Press(LONG id) const { return client_->accDoDefaultAction(Id(id)); }

HRESULT AccessibleReader::TakeFocus(LONG id) const { return client_->accSelect(SELFLAG_TAKEFOCUS, Id(id)); }

// Posted requests may post more (a press posts the mouse's down and up): a few rounds.
void AccessibleReader::Pump() {
  for (int round = 0; round < 5; ++round) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // Waits up to 20 ms for something new, so a quiet queue costs about 100 ms over the five
    // rounds.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}
