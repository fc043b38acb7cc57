#include "menu/ProgramStarter.h"


namespace {

// Until the program installs the real starter, nothing can be found.
class NoStarter final : public ProgramStarter {
 public:
  int Open(const std::string&, const std::string&) override { return StartNoFile; }
};

NoStarter noStarter;
ProgramStarter* starter = &noStarter;

}  // namespace

ProgramStarter& TheProgramStarter() { return *starter; }
void InstallProgramStarter(ProgramStarter* s) { starter = s ? s : &noStarter; }
