// TSystem: the one system object. It turns the owner form's client area into a grid
// of character cells, keeps the text position and colours, the four buffered status
// lines, the recorded click and key, the tone generator and the simulation's clock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/AccessibleScreen.h"
#include "framework/StateFields.h"
#include "framework/Tick.h"
#include "framework/Types.h"

namespace zarn {

class Canvas;
class DialogFrame;
class Form;
class TStream;
class TToneGen;

// A timer that a simulation may attach to drive its ticks.
class GameTimerControl {
 public:
  virtual ~GameTimerControl() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

class TSystem : public TTick {
 public:
  TSystem(Form& owner, int topMargin, int bottomMargin, int tickValue, int columns, int rows,
          bool optionA, bool optionB, bool wttForm);
  ~TSystem() override;
  TSystem(const TSystem&) = delete;
  TSystem& operator=(const TSystem&) = delete;

  // --- Published properties
  bool InputReceived() const { return FKeyAvailable || FClickRecorded; }
  bool KeyPressed() const { return FKeyAvailable; }
  std::uint16_t Key();  // reading consumes the key
  void SetKey(std::uint16_t key);
  bool Logging() const { return FLogActive; }
  int SpeakerVolume() const;
  void SetSpeakerVolume(int volume);
  int TickDelay() const;
  bool UsingPCSpeaker() const { return FViaPCSpeaker; }
  void SetUsingPCSpeaker(bool value) { FViaPCSpeaker = value; }
  bool WaitingUser() const { return FUserWait; }
  void SetWaitingUser(bool value) { FUserWait = value; }
  bool WTTForm() const { return FWttVariant; }
  bool GameTimer() const;
  void SetGameTimer(bool enabled);

  // --- Set-up and the cell grid
  // Restores the defaults: sound on, no input, the row globals from the rows, the clock
  // 00:00 to 23:59, Tick = TickValue, the long tick spell, the pace 20 (2150 ms), every saved
  // line empty, and the state values StateValueA = StateValueAInitial = 100, StateValueB = 5,
  // StateValueC = 0, StateFlag false: set your own after it.
  void ResetSystem();
  void SetCellFont(int size);
  void SetRows(int value) { FRows = value; }
  bool RestoreWindowPosition();
  void GotoCell(int column, int row);
  TCell TextCell() const;
  int TextColumn() const { return TextCell().Column; }
  // EZarnRuntimeExcept while the cell has no size (before SetCellFont, or a font that
  // measures 0), as for everything that finds a cell from pixels (TextCell, text output).
  TCell PixelToCell(TPoint p) const;
  int CellWidth() const { return FCellWidth; }
  TCell ScreenSize() const { return {FColumns, FRows}; }
  Form& OwnerForm() const { return FOwnerForm; }
  // Stands the form centrally over the owner form, by the outer sizes of both (halves cut
  // toward zero); it may stand partly off the screen over a window near an edge.
  void CentreOverOwner(DialogFrame& form) const;

  // --- Mouse and keys
  // Whether a press at client pixel row y lies on the cell rows (not in the margins).
  bool InCellRows(int y) const;
  void RecordClick(int x, int y, std::uint8_t button);
  TCell ClickedCell() const { return FClickCell; }
  bool ClickPending() const { return FClickRecorded; }
  void ClearClick();
  void ClearInput();

  // --- Colours
  void SetColours(TColour background, TColour foreground);
  void SetTextColour(TColour colour);
  void SetHighlightColours() { SetColours(clHighlightBack, clWhite); }
  void SetNormalColours() { SetColours(clBlack, clNormalText); }

  // --- Text output and status lines
  void WriteText(const std::string& text);
  void WriteAt(int column, int row, const std::string& text);
  void WriteLine(int column, int& row, const std::string& text);
  void PutStatusText(const std::string& text);
  void ClearStatusLines();
  void ClearStatusLine(int index);
  void RedrawStatusLines();
  // The characters of status line 0..3 as they stand in its buffer, one per column.
  std::string StatusLineText(int index) const;
  void ClearRow(int row);
  void ClearScreen();
  void WaitAcknowledge();
  // Shows the text in yellow on MessageRow and holds the handler until the user's OK or
  // for 2000 ms (WaitAcknowledge), then blanks the row.
  void ShowStatusMessage(const std::string& text);
  // Shows the text in yellow on MessageRow for the given time while the simulation runs on:
  // it returns at once, and the host blanks the row when the time is up (a later timed message
  // takes the row and its own time). The colours and the text position stay as they were.
  void ShowTimedStatusMessage(const std::string& text, int milliseconds);
  // The milliseconds the timed message has left; 0 when there is none.
  int StatusMessageLeft() const;
  // Blanks the message row once the timed message's time is up: true when it did. The host
  // calls it when its message timer fires; a test steps its clock and calls it.
  bool ExpireStatusMessage();

  // --- What a screen reader is told: the text written on the screen (mirrored by the text
  // output above), the areas the program names and the focus among them.
  zarn::AccessibleScreen& Accessible() { return FAccessible; }

  // --- Tones
  void PlayTone(int duration, int frequency);
  bool SoundOn() const { return FSoundOn; }
  // A simulation switches its sound effects off and on (the reset turns them on).
  void SetSoundOn(bool on) { FSoundOn = on; }

  // --- Simulation state
  std::string_view ClassName() const override { return "TSystem"; }
  // Seeds the random generator, loads the record, then restarts the long delay. The
  // saved lines are read only when the writer had as many rows and no timetable window.
  void LoadState(TStream& stream) override;
  void StreamFields(StateFields& fields) override;
  bool CountDown() override;
  // The clock in clock minutes (ClockMinutes: 00:00 is 1440); CountDown moves it on a
  // minute every TickValue ticks. It is not compared with EndTime: the end of the window is
  // the simulation's business.
  int Clock() const { return FClock; }
  void SetClock(int minutes) { FClock = minutes; }
  int StartTime() const { return FStartTime; }
  int EndTime() const { return FEndTime; }
  // Sets the clock and its window: Clock = StartTime = StartHour:StartMinute, EndTime =
  // EndHour:EndMinute, and restarts the tick count (Tick = TickValue), so that the window's
  // first minute is a whole one. While ClockLocked it changes nothing.
  void SetTimeWindow(int startHour, int startMinute, int endHour, int endMinute);
  // Ticks to one clock minute, as constructed.
  int TickValue() const { return FTickReload; }

  // The state values a simulation keeps in the system object's record, for its own use.
  // Note the order: SetStateValues(b, a) sets StateValueB = b and StateValueA =
  // StateValueAInitial = a. ResetSystem gives A 100, B 5, C 0 and StateFlag false.
  void SetStateValues(int b, int a);
  int StateValueA() const { return FStateValueA; }
  void SetStateValueA(int value) { FStateValueA = value; }
  int StateValueAInitial() const { return FStateValueAInitial; }
  void SetStateValueAInitial(int value) { FStateValueAInitial = value; }
  int StateValueB() const { return FStateValueB; }
  void SetStateValueB(int value) { FStateValueB = value; }
  int StateValueC() const { return FStateValueC; }
  void SetStateValueC(int value) { FStateValueC = value; }
  bool StateFlag() const { return FStateFlag; }
  void SetStateFlag(bool value) { FStateFlag = value; }

  // The saved lines: Rows - 7 texts kept (and saved) with the state, none with WTTForm.
  // SetSavedLine keeps the first SavedLineCapacity characters; an index outside the lines
  // raises EZarnError.
  static constexpr std::size_t SavedLineCapacity = kSavedLineCapacity;
  const std::vector<std::string>& SavedLines() const { return FSavedLines; }
  void SetSavedLine(std::size_t index, const std::string& text);
  // A value kept and saved with the lines; ClearLines and ResetSystem set it to 0.
  std::uint32_t LineMark() const { return FLineMark; }
  void SetLineMark(std::uint32_t value) { FLineMark = value; }
  void ClearLines();

  // --- Tick pacing
  void RestartLongDelay() { FLongDelayTicks = FTickReload * 4; }
  // The pace of the long tick spell: during it (the first 4 x TickValue ticks after a reset,
  // a load or a message, or always while ForceLongDelay) ticks are Pace x 100 + 150 ms
  // apart; afterwards 150 ms. The reset's pace is 20 (2150 ms). Values are clamped to 0..600
  // (150 ms to 60.15 s). Saves do not hold it.
  void SetPace(int delayStep);
  int Pace() const { return FDelayStep; }
  // Keeps the long delay for every tick; saved with the state, cleared by ResetSystem.
  bool ForceLongDelay() const { return FForceLongDelay; }
  void SetForceLongDelay(bool value) { FForceLongDelay = value; }
  bool ShortDelayDue() const { return FLongDelayTicks < 1 && !FForceLongDelay; }

 private:
  // The framework's own reach into the fields (the host, the loader, the tests).
  friend class SimulationHost;
  friend class SystemInternals;

  using StatusLine = std::vector<char>;
  using StatusColourLine = std::array<std::vector<TColour>, 2>;  // 0 foreground, 1 background

  // Tells the off-grid observer (a test's strict screen) that a write was clipped.
  void OffGrid(const std::string& what) const {
    if (FOffGrid) FOffGrid(what);
  }
  void CreateToneGen();
  void NextTextRow();
  void BlankStatusLine(int index);
  void DrawStatusLine(int index);
  int DrawStatusRun(int index, int start);

  // --- Fields, in declaration order.
  int FStateValueA = 0;
  int FStateValueAInitial = 0;
  int FStateValueB = 0;
  bool FOptionA = false;
  bool FSoundOn = false;
  bool FOptionB = false;
  bool FStateFlag = false;
  int FClock = 0;
  int FStartTime = 0;
  int FEndTime = 0;
  int FDelayStep = 0;
  int FTickReload = 0;
  int FLongDelayTicks = 0;
  bool FConfirmByDialog = false;
  bool FForceLongDelay = false;
  std::vector<std::string> FSavedLines;
  std::uint32_t FLineMark = 0;
  int FStateValueC = 0;
  bool FLogActive = false;
  Form& FOwnerForm;
  Canvas& FScreenCanvas;
  GameTimerControl* FGameTimer = nullptr;
  bool FKeyAvailable = false;
  bool FClickRecorded = false;
  bool FUserWait = false;
  std::uint16_t FKey = 0;
  TCell FClickCell;
  TPoint FClickPoint;
  std::uint8_t FClickButton = 0;
  bool FWttVariant = false;
  std::unique_ptr<TToneGen> FToneGen;
  bool FViaPCSpeaker = false;
  std::unique_ptr<TZarnClass> FResetObject;
  std::unique_ptr<TZarnClass> FExtraObject;
  int FCellWidth = 0;
  int FCellHeight = 0;
  int FColumns = 0;
  int FRows = 0;
  int FBottomMargin = 0;
  int FTopMargin = 0;
  TPoint FTextPos;
  std::array<StatusColourLine, 4> FStatusColours;
  std::array<StatusLine, 4> FStatusChars;
  // The timed status message: shown until FMessageUntil (the application's clock) while
  // FMessageTimed; the host's timer that blanks it.
  std::int64_t FMessageUntil = 0;
  bool FMessageTimed = false;
  GameTimerControl* FMessageTimer = nullptr;
  // Called with what was clipped whenever a write falls outside the grid; none by default.
  std::function<void(const std::string&)> FOffGrid;
  // What a screen reader is told (see Accessible()).
  zarn::AccessibleScreen FAccessible;
};

// The one system object, and the rows of its status area (set by ResetSystem).
extern TSystem* TheSystem;
extern int FirstStatusRow;
extern int MessageRow;
extern int PenultimateRow;
extern int LastRow;
// While true, SetTimeWindow changes nothing.
extern bool ClockLocked;

// A time of day as clock minutes: 00:00 is 1440.
constexpr int ClockMinutes(int hours, int minutes) { return (hours + 24) * 60 + minutes; }

}  // namespace zarn
