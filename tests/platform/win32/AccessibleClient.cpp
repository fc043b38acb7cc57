// A screen reader's view of the launcher or a simulation on Windows, for the end-to-end tests:
// reads the main window's client through Active Accessibility from another process, as screen
// readers do.
//   accessible_client.exe COMMAND...
// list                 a line per child: id|role|state|name|description|left,top,width,height|value
// press NAME           the child's default action
// focus NAME           asks the child to take the focus
// wait SECONDS         takes in events meanwhile
// Focus, name and live-region events of the window are printed as they come:
// event|focus or name or live|id|name
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND Window = nullptr;
IAccessible* Client = nullptr;

// On one line: a line break is printed as \n, so that every printed line is one record.
std::string Narrow(BSTR text) {
  if (!text) return "";
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string wide(n > 0 ? n - 1 : 0, '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, wide.data(), n, nullptr, nullptr);
  SysFreeString(text);
  std::string out;
  for (const char c : wide) {
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string Name(IAccessible* object, LONG id) {
  BSTR name = nullptr;
  object->get_accName(Child(id), &name);
  return Narrow(name);
}

LONG Find(const std::string& wanted) {
  LONG count = 0;
  Client->get_accChildCount(&count);
  for (LONG id = 1; id <= count; ++id)
    if (Name(Client, id) == wanted) return id;
  std::printf("missing|%s\n", wanted.c_str());
  return 0;
}

void List() {
  LONG count = 0;
  Client->get_accChildCount(&count);
  for (LONG id = 0; id <= count; ++id) {
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    Client->get_accRole(Child(id), &role);
    Client->get_accState(Child(id), &state);
    BSTR description = nullptr;
    Client->get_accDescription(Child(id), &description);
    BSTR value = nullptr;
    Client->get_accValue(Child(id), &value);
    LONG left = 0, top = 0, width = 0, height = 0;
    Client->accLocation(&left, &top, &width, &height, Child(id));
    std::printf("child|%ld|%ld|%ld|%s|%s|%ld,%ld,%ld,%ld|%s\n", id, role.lVal, state.lVal, Name(Client, id).c_str(),
                Narrow(description).c_str(), left, top, width, height, Narrow(value).c_str());
  }
}

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window != Window || object != OBJID_CLIENT) return;
  const char* kind = event == EVENT_OBJECT_FOCUS ? "focus" : event == EVENT_OBJECT_NAMECHANGE ? "name" : "live";
  std::printf("event|%s|%ld|%s\n", kind, child, Name(Client, child).c_str());
  std::fflush(stdout);
}

void Pump(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  for (DWORD now = GetTickCount(); now < end; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  CoInitialize(nullptr);
  for (int i = 0; i < 100 && !Window; ++i, Sleep(100)) Window = FindWindowA("PomeralMainWindow", nullptr);
  const HRESULT found =
      Window ? AccessibleObjectFromWindow(Window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&Client)) : E_FAIL;
  if (FAILED(found) || !Client) {
    std::printf("no accessible window|%p|%08lx\n", static_cast<void*>(Window), found);
    return 1;
  }
  SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Heard, 0, 0, WINEVENT_OUTOFCONTEXT);
  SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, Heard, 0, 0, WINEVENT_OUTOFCONTEXT);
  SetWinEventHook(0x8019, 0x8019, nullptr, Heard, 0, 0, WINEVENT_OUTOFCONTEXT);
  for (int i = 1; i < argc; ++i) {
    const std::string command = argv[i];
    if (command == "list") List();
    else if (command == "press" && i + 1 < argc) {
      if (LONG id = Find(argv[++i])) std::printf("pressed|%ld|%08lx\n", id, Client->accDoDefaultAction(Child(id)));
    } else if (command == "focus" && i + 1 < argc) {
      if (LONG id = Find(argv[++i])) std::printf("focused|%ld|%08lx\n", id, Client->accSelect(SELFLAG_TAKEFOCUS, Child(id)));
    } else if (command == "wait" && i + 1 < argc) {
      Pump(static_cast<DWORD>(std::atof(argv[++i]) * 1000));
    }
    std::fflush(stdout);
    Pump(200);
  }
  Client->Release();
  return 0;
}
