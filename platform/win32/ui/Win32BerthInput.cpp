#include "platform/win32/ui/Win32BerthInput.h"

#include <commctrl.h>

#include <algorithm>

#include "dialogs/ModalResult.h"
#include "framework/Exceptions.h"
#include "platform/win32/ui/Win32ButtonGlyphs.h"
#include "platform/win32/ui/Win32DialogFont.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32Modal.h"

namespace zarn {

namespace {

constexpr char kClassName[] = "PomeralBerthInput";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kClientWidth = 293;
constexpr int kClientHeight = 38;
constexpr int kDesignedLeft = 1203;
constexpr int kDesignedTop = 416;
constexpr int kComboHeight = 21;
constexpr int kMaxLength = 3;
constexpr int kComboId = 100;
constexpr UINT kChoose = WM_APP;       // a choice from the list, once the combo box has shown it
constexpr UINT kRestore = WM_APP + 1;  // the list closed without a choice
constexpr UINT kKeepField = WM_APP + 2;  // the list opened

HWND Child(HWND parent, const char* kind, DWORD style, int x, int y, int width, int height, int id) {
  return CreateWindowExA(0, kind, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

std::string WindowText(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Shift alone does not matter to the completion; Ctrl and Alt do.
ShiftState HeldShift() {
  return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0, GetKeyState(VK_CONTROL) < 0};
}

// The common controls are loaded with the first berth input rather than with every program
// that links it: under the programs' version-6 manifest, loading them costs a start-up that
// never shows the form.
struct CommonControls {
  decltype(&InitCommonControlsEx) initialise = nullptr;
  decltype(&SetWindowSubclass) setSubclass = nullptr;
  decltype(&RemoveWindowSubclass) removeSubclass = nullptr;
  decltype(&DefSubclassProc) defaultProc = nullptr;
};

template <typename Function>
Function Entry(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const CommonControls& Controls() {
  static const CommonControls controls = [] {
    const HMODULE library = LoadLibraryA("comctl32.dll");
    CommonControls found;
    if (!library) throw EZarnError("the common controls (comctl32.dll) cannot be loaded");
    found.initialise = Entry<decltype(found.initialise)>(library, "InitCommonControlsEx");
    found.setSubclass = Entry<decltype(found.setSubclass)>(library, "SetWindowSubclass");
    found.removeSubclass = Entry<decltype(found.removeSubclass)>(library, "RemoveWindowSubclass");
    found.defaultProc = Entry<decltype(found.defaultProc)>(library, "DefSubclassProc");
    if (!found.initialise || !found.setSubclass || !found.removeSubclass || !found.defaultProc)
      throw EZarnError("the common controls (comctl32.dll) lack window subclassing");
    return found;
  }();
  return controls;
}

}  // namespace

Win32BerthInput::Win32BerthInput(HWND owner)
    : owner_(owner), completion_(combo_, [this] {
        if (IsWindowVisible(window_))
          RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      }) {
  // The controls of version 6 where the program asks for them, which show the glyphs.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  Controls().initialise(&controls);
  RegisterOwnedFormClass<Win32BerthInput>(kClassName);
  const SIZE frame = FrameSizeFor(kClientWidth, kClientHeight, kStyle, kExStyle);
  window_ = CreateWindowExA(kExStyle, kClassName, "Input ", kStyle, kDesignedLeft, kDesignedTop, frame.cx, frame.cy,
                            owner, nullptr, GetModuleHandleA(nullptr), this);
  if (!window_) throw EZarnError("cannot make the berth input's window");
  CreateControls();
}

Win32BerthInput::~Win32BerthInput() {
  if (edit_) Controls().removeSubclass(edit_, &Win32BerthInput::EditProc, 0);
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  if (font_) DeleteObject(font_);
}

// The layout as designed, in client pixels, in the designed font: 8 points of MS Sans Serif.
void Win32BerthInput::CreateControls() {
  font_ = MakeDialogFont(11);
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The height given is the combo box's with its list open: room for eight items.
  cbBerth_ = Child(window_, "COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 8, 8, 81,
                   kComboHeight + 8 * 13 + 2, kComboId);
  btnOK_ = Child(window_, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 112, 8, 75, 25, IDOK);
  btnESC_ = Child(window_, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 208, 8, 75, 25, IDCANCEL);
  lblPrompt_ = Child(window_, "STATIC", SS_LEFT | SS_NOPREFIX, 8, 6, 277, kBerthPromptHeight - 2, -1);
  ShowWindow(lblPrompt_, SW_HIDE);
  SetWindowTextA(btnOK_, "OK");
  SetWindowTextA(btnESC_, "Cancel");
  SetButtonGlyph(btnOK_, ButtonGlyph::Tick);
  SetButtonGlyph(btnESC_, ButtonGlyph::Cross);
  for (HWND control : {lblPrompt_, cbBerth_, btnOK_, btnESC_})
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageA(cbBerth_, CB_LIMITTEXT, kMaxLength, 0);
  // The closed combo box's height follows its font; the designed 21 pixels are set through
  // the height asked of its field, which the system pads by its own measure.
  LRESULT asked = SendMessageA(cbBerth_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int attempt = 0; attempt < 3 && asked > 0; ++attempt) {
    RECT closed{};
    GetWindowRect(cbBerth_, &closed);
    if (closed.bottom - closed.top == kComboHeight) break;
    asked += kComboHeight - (closed.bottom - closed.top);
    SendMessageA(cbBerth_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
  }
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (GetComboBoxInfo(cbBerth_, &info)) edit_ = info.hwndItem;
  if (edit_) Controls().setSubclass(edit_, &Win32BerthInput::EditProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

// The controls keep their designed places below the prompt; the window keeps its place.
void Win32BerthInput::SetPrompt(const std::string& prompt) {
  const int shift = prompt.empty() ? 0 : kBerthPromptHeight;
  SetWindowTextA(lblPrompt_, prompt.c_str());
  ShowWindow(lblPrompt_, prompt.empty() ? SW_HIDE : SW_SHOWNA);
  const SIZE frame = FrameSizeFor(kClientWidth, kClientHeight + shift, kStyle, kExStyle);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto place = [](HWND control, int x, int y) {
    SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(cbBerth_, 8, 8 + shift);
  place(btnOK_, 112, 8 + shift);
  place(btnESC_, 208, 8 + shift);
}

void Win32BerthInput::SetItems(const std::vector<std::string>& items) {
  combo_.Items = SortedBerthItems(items);
  // The list in the completion's order, which the combo box keeps (it is not CBS_SORT).
  const std::string text = Text();
  writing_ = true;
  SendMessageA(cbBerth_, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : combo_.Items)
    SendMessageA(cbBerth_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SetWindowTextA(edit_, text.c_str());
  writing_ = false;
}

std::string Win32BerthInput::Text() const { return WindowText(edit_); }

void Win32BerthInput::SetText(const std::string& text) {
  writing_ = true;
  SetWindowTextA(edit_, TruncateText(text, kMaxLength).c_str());
  writing_ = false;
}

LRESULT Win32BerthInput::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) End(mrOk);
      else if (LOWORD(wParam) == IDCANCEL) End(mrCancel);
      else if (LOWORD(wParam) == kComboId) ComboNotification(HIWORD(wParam));
      return 0;
    // The dialog keyboard's Enter presses OK unless another button has the focus.
    case DM_GETDEFID: return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE: End(mrCancel); return 0;
    case kChoose: ItemChosen(); return 0;
    case kRestore: RestoreField(); return 0;
    case kKeepField: KeepField(); return 0;
    default: return DefWindowProcA(window_, message, wParam, lParam);
  }
}

LRESULT CALLBACK Win32BerthInput::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
  if (reinterpret_cast<Win32BerthInput*>(self)->EditMessage(message, wParam)) return 0;
  return Controls().defaultProc(edit, message, wParam, lParam);
}

// The key handlers run before the field sees the key; true when the key is used up here.
bool Win32BerthInput::EditMessage(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const ShiftState shift = HeldShift();
      const int key = static_cast<int>(wParam);
      OnCombo([&] { completion_.cbBerthKeyDown(key, shift); });
      // With the list open, Enter chooses its highlighted item and Escape closes it without a
      // choice; done here, as not every system's combo box does it for its field.
      if ((key == VK_RETURN || key == VK_ESCAPE) && SendMessageA(cbBerth_, CB_GETDROPPEDSTATE, 0, 0)) {
        if (key == VK_RETURN) kept_.reset();
        SendMessageA(cbBerth_, CB_SHOWDROPDOWN, FALSE, 0);
        if (key == VK_RETURN) ItemChosen();
        return true;
      }
      // With Ctrl or Alt held these keys change nothing: the field would delete a word, or
      // undo with Alt+Backspace.
      return (shift.Ctrl || shift.Alt) && (key == VK_BACK || key == VK_DELETE);
    }
    case WM_CHAR: {
      // Ctrl+Backspace arrives as this character; the key already changed nothing.
      if (wParam == 0x7F) return true;
      char character = static_cast<char>(wParam);
      completion_.cbBerthKeyPress(character);
      return character == 0;
    }
    default: return false;
  }
}

void Win32BerthInput::ComboNotification(int code) {
  if (writing_) return;
  switch (code) {
    case CBN_EDITCHANGE: OnCombo([this] { completion_.cbBerthChange(); }); break;
    case CBN_DROPDOWN: {
      DWORD start = 0, end = 0;
      SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      kept_ = FieldState{Text(), start, end};
      PostMessageA(window_, kKeepField, 0, 0);
      break;
    }
    // Arrows with the list open only move its highlight; a choice ends the list with OK, or is
    // an arrow key with the list closed. The combo box updates its field after telling us.
    case CBN_SELENDOK: kept_.reset(); [[fallthrough]];
    case CBN_SELCHANGE:
      if (code == CBN_SELCHANGE && SendMessageA(cbBerth_, CB_GETDROPPEDSTATE, 0, 0)) break;
      if (!choicePending_) PostMessageA(window_, kChoose, 0, 0);
      choicePending_ = true;
      break;
    case CBN_SELENDCANCEL:
      if (kept_) PostMessageA(window_, kRestore, 0, 0);
      break;
    default: break;
  }
}

// The chosen item goes into the field wholly selected, then the change runs.
void Win32BerthInput::ItemChosen() {
  choicePending_ = false;
  const LRESULT index = SendMessageA(cbBerth_, CB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= combo_.Items.size()) return;
  const std::string& item = combo_.Items[static_cast<std::size_t>(index)];
  WriteField(item, 0, static_cast<DWORD>(item.size()));
  OnCombo([this] { completion_.cbBerthChange(); });
}

// The list closed without a choice: the field is as it was when the list opened, though the
// combo box showed the highlighted items in it.
void Win32BerthInput::RestoreField() {
  if (!kept_) return;
  const FieldState kept = *kept_;
  kept_.reset();
  WriteField(kept.text, kept.start, kept.end);
}

// Opening the list selects the whole field; the user's selection stays, so that the next
// key still replaces the completed tail.
void Win32BerthInput::KeepField() {
  if (kept_ && Text() == kept_->text) WriteField(kept_->text, kept_->start, kept_->end);
}

// The field is written only when the handler changed something: the field's own caret and
// selection stay as the user made them.
template <typename Handler>
void Win32BerthInput::OnCombo(Handler handler) {
  ReadCombo();
  const BerthCombo before = combo_;
  handler();
  if (combo_.Text != before.Text || combo_.SelStart != before.SelStart || combo_.SelLength != before.SelLength ||
      combo_.DroppedDown != before.DroppedDown)
    WriteCombo();
}

void Win32BerthInput::ReadCombo() {
  combo_.Text = Text();
  DWORD start = 0, end = 0;
  SendMessageA(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  combo_.SelStart = static_cast<int>(start);
  combo_.SelLength = static_cast<int>(end - start);
  combo_.DroppedDown = SendMessageA(cbBerth_, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void Win32BerthInput::WriteCombo() {
  if (!combo_.DroppedDown && SendMessageA(cbBerth_, CB_GETDROPPEDSTATE, 0, 0)) {
    // Closed by the completion, not by the user: the field is the completion's.
    kept_.reset();
    writing_ = true;
    SendMessageA(cbBerth_, CB_SHOWDROPDOWN, FALSE, 0);
    writing_ = false;
  }
  WriteField(combo_.Text, static_cast<DWORD>(combo_.SelStart), static_cast<DWORD>(combo_.SelStart + combo_.SelLength));
}

// The field holds three characters at most, also when a longer list item completes it.
void Win32BerthInput::WriteField(const std::string& text, DWORD start, DWORD end) {
  const std::string shown = TruncateText(text, kMaxLength);
  const DWORD length = static_cast<DWORD>(shown.size());
  writing_ = true;
  if (Text() != shown) SetWindowTextA(edit_, shown.c_str());
  SendMessageA(edit_, EM_SETSEL, std::min(start, length), std::min(end, length));
  writing_ = false;
}

// The dialog keyboard moves between the controls, Enter presses the default button and
// Escape Cancel; the designed place lies beyond small screens, so the dialog opens in view.
int Win32BerthInput::ShowModal() {
  result_ = mrNone;
  MoveIntoWorkArea(window_);
  RunModalLoop(
      window_, owner_,
      [this] {
        ::SetFocus(cbBerth_);
        OnCombo([this] { completion_.FormActivate(); });
      },
      [this] { return result_ != mrNone; });
  return result_ == mrNone ? mrCancel : result_;
}

}  // namespace zarn
