// The services every Qt program of the kit installs (the launcher and each simulation): the
// application object, the message form and the dialogs, sound, the PC speaker and its ports.
// Made and installed in this order, taken out and freed in the reverse order when the object
// ends, whatever ends the program's scope. The Qt application (QApplication) must exist first.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/Application.h"
#include "framework/Installed.h"
#include "framework/Speaker.h"
#include "platform/linux/sound/AlsaSoundOutput.h"
#include "platform/linux/sound/PcSpeakerBeeper.h"
#include "platform/linux/sound/X86SpeakerPorts.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/QtForms.h"
#include "platform/linux/ui/UserMsgDialog.h"
#include "tonegen/SoundOutput.h"

namespace zarn {

class QtServices {
 public:
  // soundFailed: told, on the sound thread, when the device fails (see AlsaSoundOutput).
  explicit QtServices(std::function<void(const std::string&)> soundFailed = {}) : sound_(std::move(soundFailed)) {}

  QtApplication& Application() { return application_; }

 private:
  QtApplication application_;
  Installed<InstallApplication> applicationInstalled_{application_};
  Installation forms_{[] {
                        InstallQtUserMsgFactory();
                        InstallQtFormFactories();
                      },
                      [] {
                        RemoveQtFormFactories();
                        InstallUserMsgFactory(nullptr);
                      }};
  // Nothing here opens a device: sound output, speaker and ports are reached at first use.
  AlsaSoundOutput sound_;
  Installed<InstallSoundOutput> soundInstalled_{sound_};
  PcSpeakerBeeper beeper_;
  Installed<InstallBeeper> beeperInstalled_{beeper_};
  X86SpeakerPorts ports_;
  Installed<InstallSpeakerPorts> portsInstalled_{ports_};
};

}  // namespace zarn
