// A system object on a recording form, set up as the launcher sets it up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "framework/System.h"

namespace zarn {

class SystemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallApplication(&app);
    system = std::make_unique<TSystem>(form, 0, 0, 4, 110, 30, false, false, false);
    TheSystem = system.get();
    system->ResetSystem();
    system->SetCellFont(12);
    system->SetNormalColours();
    form.IsVisible = true;
    canvas().Clear();
  }
  void TearDown() override {
    TheSystem = nullptr;
    system.reset();
    InstallApplication(nullptr);
  }

  FakeCanvas& canvas() { return form.Canvas; }
  TCell textCell() const { return system->TextCell(); }

  FakeApplication app;
  FakeForm form;
  std::unique_ptr<TSystem> system;
};

}  // namespace zarn
