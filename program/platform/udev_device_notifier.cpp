/*
 * Watches hidraw nodes through a udev monitor and reports them by interface name. Start checks
 * that udev runs, sets up a monitor filtered to hidraw, and records the names of the nodes already
 * present in m_NameByNode. It then lets a QSocketNotifier call ReadEvents, which passes each
 * waiting device to Handle. Added nodes are named from their USB parents and stored; removed nodes
 * have their name looked up, since a gone node has no parents left. Stop releases everything and
 * serves both failed starts and the destructor.
 */
#include "udev_device_notifier.h"

#include <libudev.h>

#include <cstring>
#include <optional>

#include "interface_name.h"

namespace varnel::program {

namespace {

std::string Attribute(udev_device* device, const char* name) {
    const char* value = udev_device_get_sysattr_value(device, name);
    // A missing attribute becomes an empty string rather than a null pointer in the name.
    return value ? value : "";
}

// The interface name of a hidraw node, from its USB interface and USB device.
std::optional<QString> NameOf(udev_device* hidraw) {
    udev_device* interface =
        udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_interface");
    udev_device* device =
        udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
    // Both USB parents are needed; without them the node gets no name and is never reported.
    if (!interface || !device) return std::nullopt;
    const char* port = udev_device_get_sysname(interface);
    return UsbHidInterfaceName({Attribute(device, "idVendor"), Attribute(device, "idProduct"),
                                Attribute(device, "bNumInterfaces"),
                                Attribute(interface, "bInterfaceNumber"), port ? port : ""});
}

bool UdevRuns(udev* context) {
    udev_queue* queue = udev_queue_new(context);
    // A null queue counts as udev not running.
    const bool active = queue && udev_queue_get_udev_is_active(queue) != 0;
    udev_queue_unref(queue);
    return active;
}

}  // namespace

UdevDeviceNotifier::UdevDeviceNotifier(QObject* parent) : DeviceNotifier(parent) {
    connect(&m_Readable, &QSocketNotifier::activated, this, [this] { ReadEvents(); });
}

UdevDeviceNotifier::~UdevDeviceNotifier() {
    Stop();
}

bool UdevDeviceNotifier::Start() {
    // Calling Start again after a success changes nothing.
    if (m_pMonitor) return true;
    m_pUdev = udev_new();
    // Without a running udev the monitor would be made but never hear of a device.
    if (!m_pUdev || !UdevRuns(m_pUdev)) {
        // Stop frees whatever was made before the failure.
        Stop();
        return false;
    }
    m_pMonitor = udev_monitor_new_from_netlink(m_pUdev, "udev");
    if (!m_pMonitor ||
        udev_monitor_filter_add_match_subsystem_devtype(m_pMonitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_pMonitor) < 0) {
        Stop();
        return false;
    }
    // The nodes present now, so that their removal can be named.
    udev_enumerate* present = udev_enumerate_new(m_pUdev);
    // A failed enumeration still lets Start succeed, only with no names known for the nodes
    // already present.
    if (present && udev_enumerate_add_match_subsystem(present, "hidraw") >= 0 &&
        udev_enumerate_scan_devices(present) >= 0) {
        udev_list_entry* entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(present)) {
            const char* path = udev_list_entry_get_name(entry);
            udev_device* node = udev_device_new_from_syspath(m_pUdev, path);
            if (!node) continue;
            // Nodes without a name are not recorded, so their later removal stays silent.
            if (const auto name = NameOf(node)) m_NameByNode.insert(QString::fromUtf8(path), *name);
            udev_device_unref(node);
        }
    }
    udev_enumerate_unref(present);
    m_Readable.setSocket(udev_monitor_get_fd(m_pMonitor));
    m_Readable.setEnabled(true);
    return true;
}

void UdevDeviceNotifier::ReadEvents() {
    // The monitor's socket does not block: nullptr once every waiting event was taken.
    while (udev_device* device = udev_monitor_receive_device(m_pMonitor)) {
        Handle(device);
        udev_device_unref(device);
    }
}

void UdevDeviceNotifier::Handle(udev_device* device) {
    const char* action = udev_device_get_action(device);
    const char* path = udev_device_get_syspath(device);
    if (!action || !path) return;
    const QString node = QString::fromUtf8(path);
    if (std::strcmp(action, "add") == 0) {
        const auto name = NameOf(device);
        // A node already known, for example from the enumeration in Start, is not reported twice.
        if (!name || m_NameByNode.contains(node)) return;
        m_NameByNode.insert(node, *name);
        emit interfaceArrived(*name);
    } else if (std::strcmp(action, "remove") == 0) {
        // take removes the entry and returns an empty string for an unknown node, and then nothing
        // is emitted.
        const QString name = m_NameByNode.take(node);
        if (!name.isEmpty()) emit interfaceRemoved(name);
    }
}

void UdevDeviceNotifier::Stop() {
    m_Readable.setEnabled(false);
    udev_monitor_unref(m_pMonitor);
    m_pMonitor = nullptr;
    udev_unref(m_pUdev);
    m_pUdev = nullptr;
    m_NameByNode.clear();
}

}  // namespace varnel::program
