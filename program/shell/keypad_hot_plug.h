// What an interface arrival or removal means for the keypad window's connection. The keypad in
// its application shows several HID interfaces; the window counts it as arrived once both its
// keyboard (MI_00) and its mouse (MI_01) interface have arrived, and as gone once neither is kept.
// A removal of the boot loader is ignored (it leaves during every firmware update), and so is the
// removal of any device that is not the keypad: once the keypad is up no interface is kept, so
// another device leaving would otherwise count as the keypad gone, and the re-read that follows
// would drop the owner's unsaved edits. The arrival of the LDROM boot identity is only recognised.
#pragma once

#include <QString>
#include <QStringView>

namespace varnel::program {

enum class InterfaceArrival {
    LdromBoot,    // the keypad's LDROM boot came: recognised, nothing else
    Waiting,      // not yet both MI_00 and MI_01
    KeypadReady,  // MI_00 and MI_01 have both arrived (and are forgotten again)
};

enum class InterfaceRemoval {
    BootLoader,   // ignored
    OtherDevice,  // not the keypad: ignored
    KeypadGone,   // neither MI_00 nor MI_01 is kept: the keypad counts as gone
    OneRemains,   // the other of the two is still kept
};

class KeypadHotPlug {
  public:
    // `name` as the notifier gives it, in any letter case.
    InterfaceArrival Arrived(QStringView name);
    InterfaceRemoval Removed(QStringView name);

  private:
    // The names from "VID_...&PID_...&MI_0n" on, kept until both are there.
    QString m_strInterface0;
    QString m_strInterface1;
};

}  // namespace varnel::program
