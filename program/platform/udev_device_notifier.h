// Device notifications on Linux: a udev monitor of hidraw nodes. Each node that comes or goes is
// reported under the name Windows gives its interface (interface_name.h), built from its USB
// parents; nodes without a USB parent (Bluetooth, virtual devices) are not reported.
#pragma once

#include <QHash>
#include <QSocketNotifier>
#include <QString>

#include "device_notifier.h"

struct udev;
struct udev_device;
struct udev_monitor;

namespace varnel::program {

class UdevDeviceNotifier final : public DeviceNotifier {
    Q_OBJECT

  public:
    explicit UdevDeviceNotifier(QObject* parent = nullptr);
    ~UdevDeviceNotifier() override;

    // False when udev does not run here (containers often have none) or cannot be watched.
    bool Start() override;

  private:
    void ReadEvents();
    void Handle(udev_device* device);
    void Stop();

    udev* m_pUdev = nullptr;
    udev_monitor* m_pMonitor = nullptr;
    QSocketNotifier m_Readable{QSocketNotifier::Read};
    // Names of the nodes present, by sysfs path: a node that has gone has no parents left to
    // build its name from.
    QHash<QString, QString> m_NameByNode;
};

}  // namespace varnel::program
