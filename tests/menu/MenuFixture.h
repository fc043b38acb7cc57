// The launcher's menu on a recording form: a system object set up as at start-up,
// a temporary program folder, a recording program starter and a recording speaker.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "FakeProgramStarter.h"
#include "ScreenGrid.h"
#include "TempFolder.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/Speaker.h"
#include "framework/System.h"
#include "menu/MenuData.h"
#include "menu/MenuSelect.h"
#include "menu/MenuSettings.h"
#include "menu/Catalogue.h"
#include "menu/MenuPaint.h"
#include "menu/MenuSys.h"

namespace zarn {

// Records each tone with what the window had been through when it sounded.
class ToneRecorder : public Beeper {
 public:
  struct Tone {
    int Frequency, Milliseconds;
    int RepaintsBefore;
    std::size_t FillsBefore;
    int UpdatesBefore;
  };
  explicit ToneRecorder(FakeForm& form) : form_(form) {}
  std::vector<Tone> Tones;
  void Beep(int frequency, int milliseconds) override {
    Tones.push_back({frequency, milliseconds, form_.Repaints, form_.Canvas.Fills.size(), form_.Updates});
  }

 private:
  FakeForm& form_;
};

class MenuFixture : public ::testing::Test, public FormEvents {
 protected:
  void SetUp() override {
    InstallApplication(&app);
    InstallBeeper(&speaker);
    InstallProgramStarter(&starter);
    system = std::make_unique<TSystem>(form, 0, 0, 4, 110, 30, false, false, false);
    TheSystem = system.get();
    system->ResetSystem();
    system->SetCellFont(12);
    system->SetNormalColours();
    // Tones go to the recording speaker.
    system->SetUsingPCSpeaker(true);
    IsNTPlatform = true;
    form.IsVisible = true;
    form.SetEvents(this);
    ProgramName = "POMERAL";
    ProgramDir = folder.Dir();
    MakerWebAddress = DefaultMakerWebAddress;
    MenuUnitStart();
    PreviousMenuMode = 0;
    canvas().Clear();
  }
  void TearDown() override {
    MenuUnitEnd();
    TheSystem = nullptr;
    system.reset();
    InstallProgramStarter(nullptr);
    InstallBeeper(nullptr);
    InstallApplication(nullptr);
  }

  // The main window's handlers, as the main form wires them.
  void FormPaint() override {
    PaintMenu();
    TheSystem->RedrawStatusLines();
  }
  void FormMouseDown(int button, int x, int y) override { MenuMouseDown(form, button, x, y); }
  void FormKeyDown(const zarn::KeyEvent& key) override { MenuKeyDown(form, key); }

  // Builds the catalogue with these program files in the program folder.
  void BuildWith(std::initializer_list<std::string> programs) {
    for (const auto& name : programs) folder.Write(name, "#!/bin/sh\n");
    LoadProgramFolder(ProgramDir);
    BuildCatalogue();
  }
  TMenuRodent& Entry(std::size_t number) { return *MenuEntries->Items(number - 1); }

  // A press in the middle of the cell.
  void PressCell(int column, int row, int button = 0) {
    form.Events->FormMouseDown(button, (column - 1) * 8 + 4, (row - 1) * 16 + 8);
  }
  // What a full repaint shows now.
  ScreenGrid Shot() {
    canvas().Clear();
    form.Repaint();
    return ScreenGrid(canvas(), 110, 30);
  }

  FakeCanvas& canvas() { return form.Canvas; }

  TempFolder folder;
  FakeApplication app;
  FakeForm form;
  ToneRecorder speaker{form};
  FakeProgramStarter starter;
  std::unique_ptr<TSystem> system;
};

}  // namespace zarn
