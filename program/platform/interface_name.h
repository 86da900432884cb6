// HID interface names in the Windows form, which the connection logic matches whatever the
// platform: \\?\HID#VID_1C6C&PID_C008&MI_00#INSTANCE#{4d1e55b2-f16f-11cf-88cb-001111000030}.
// The MI_ part names the USB interface and appears only on devices with more than one.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>

namespace varnel::program {

struct HidInterfaceIds {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;  // -1 when the name has no MI_ part

    bool operator==(const HidInterfaceIds&) const = default;
};

// The identity a name carries ("VID_xxxx&PID_xxxx", then "&MI_xx" or not, in hexadecimal, in
// any letter case, anywhere in the name); nothing when it carries none.
std::optional<HidInterfaceIds> ParseHidInterfaceName(QStringView name);

// The name of an interface; `instance` tells apart devices of one identity (on Windows the
// device instance, here the USB port) and contains no '#'.
QString HidInterfaceName(const HidInterfaceIds& ids, QStringView instance);

// Attributes of a hidraw node's USB parents, in the text sysfs gives.
struct UsbHidAttributes {
    std::string idVendor;          // of the USB device: "1c6c"
    std::string idProduct;         // of the USB device: "c008"
    std::string bNumInterfaces;    // of the USB device: " 4"
    std::string bInterfaceNumber;  // of the USB interface: "00"
    std::string interfacePort;     // the USB interface's device name: "1-1.2:1.0"
};

// The name Windows would give the interface the attributes describe; nothing when one is missing
// or malformed.
std::optional<QString> UsbHidInterfaceName(const UsbHidAttributes& attributes);

}  // namespace varnel::program
