// The services every Windows program of the kit installs (the launcher and each simulation):
// the application object, the message form and the dialogs, sound and the speaker's Beep. Made
// and installed in this order, taken out and freed in the reverse order when the object ends,
// whatever ends the program's scope. The speaker's ports are the system's on NT: the silent
// stand-in stays installed.
#pragma once

#include "framework/Application.h"
#include "framework/Installed.h"
#include "framework/Speaker.h"
#include "platform/win32/sound/Win32SoundOutput.h"
#include "platform/win32/ui/Win32Application.h"
#include "platform/win32/ui/Win32Forms.h"
#include "tonegen/SoundOutput.h"

namespace zarn {

class Win32Services {
 public:
  Win32Application& Application() { return application_; }

 private:
  Win32Application application_;
  Installed<InstallApplication> applicationInstalled_{application_};
  Installation forms_{InstallWin32FormFactories, RemoveWin32FormFactories};
  Win32SoundOutput sound_;
  Installed<InstallSoundOutput> soundInstalled_{sound_};
  Win32Beeper beeper_;
  Installed<InstallBeeper> beeperInstalled_{beeper_};
};

}  // namespace zarn
