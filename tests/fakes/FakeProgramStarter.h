// A program starter that records what it was asked to open and answers as told.
#pragma once

#include <string>
#include <vector>

#include "menu/ProgramStarter.h"

class FakeProgramStarter : public ProgramStarter {
 public:
  struct Call {
    std::string Folder, File;
  };
  int Result = 42;
  std::string Text;  // the failure's own words, if any
  std::vector<Call> Calls;

  int Open(const std::string& folder, const std::string& file) override {
    Calls.push_back({folder, file});
    return Result;
  }
  std::string FailureText() const override { return Text; }
};
