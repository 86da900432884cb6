// Device notifications: the keypad window learns that HID interfaces arrived or left through a
// notifier, and matches the names (interface_name.h) as the Windows program matched the names its
// device-change messages carried. Notifications come on the thread the notifier lives in, from
// its event loop. Interfaces present when the notifier starts are not announced: the window finds
// them with its presence poll.
#pragma once

#include <QObject>
#include <QString>

namespace varnel::program {

class DeviceNotifier : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Starts watching. False when this backend cannot watch here (no udev, no simulator on the
    // socket): the window then relies on its presence poll alone.
    virtual bool Start() = 0;

  signals:
    void interfaceArrived(const QString& name);
    void interfaceRemoved(const QString& name);
};

}  // namespace varnel::program
