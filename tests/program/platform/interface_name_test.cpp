// HID interface names in the Windows form: reading the identity out of a name, and naming the
// interfaces udev reports as Windows would.
#include "interface_name.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures print names and identities as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace varnel::program {

inline void PrintTo(const HidInterfaceIds& ids, std::ostream* out) {
    *out << std::hex << ids.vendorId << ':' << ids.productId << std::dec << " MI "
         << ids.interfaceNumber;
}

namespace {

struct ParseCase {
    const char* name;
    std::optional<HidInterfaceIds> ids;
};

TEST(InterfaceName, ReadsVendorProductAndInterfaceNumber) {
    const ParseCase cases[] = {
        {R"(\\?\HID#VID_1C6C&PID_C008&MI_00#7&2a7c1f3&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})",
         HidInterfaceIds{0x1C6C, 0xC008, 0}},
        // device-change messages often carry the name in lower case
        {R"(\\?\hid#vid_1c6c&pid_c008&mi_01#7&3b8d204&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})",
         HidInterfaceIds{0x1C6C, 0xC008, 1}},
        // a single-interface device (the boot loader) has no MI_ part
        {R"(\\?\HID#VID_060B&PID_2320#7&2f1a9c4&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})",
         HidInterfaceIds{0x060B, 0x2320, -1}},
        // interface numbers are hexadecimal; a collection part may follow
        {R"(\\?\HID#VID_1C6C&PID_C008&MI_0A&Col02#8&1&0&0001#{4d1e55b2})",
         HidInterfaceIds{0x1C6C, 0xC008, 10}},
        // the part the connection logic keeps is enough
        {"VID_1C6C&PID_C008&MI_03", HidInterfaceIds{0x1C6C, 0xC008, 3}},
        {R"(\\?\USB#VID_1C6C&PID_C008&MI_X1#6&1)", HidInterfaceIds{0x1C6C, 0xC008, -1}},
        {R"(\\?\HID#VID_1C6&PID_C008&MI_00#7)", std::nullopt},
        {R"(\\?\HID#VID_1C6C#PID_C008&MI_00#7)", std::nullopt},
        {R"(\\?\HID#VID_GGGG&PID_C008&MI_00#7)", std::nullopt},
        {"", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(ParseHidInterfaceName(QString::fromUtf8(c.name)), c.ids) << c.name;
    }
}

struct UsbCase {
    UsbHidAttributes attributes;
    std::optional<QString> name;
};

TEST(InterfaceName, NamesUsbInterfacesAsWindowsDoes) {
    const QString tail = QStringLiteral("#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    const UsbCase cases[] = {
        {{"1c6c", "c008", " 4", "00", "1-1.2:1.0"},
         R"(\\?\HID#VID_1C6C&PID_C008&MI_00#1-1.2:1.0)" + tail},
        {{"1c6c", "c008", " 4", "03", "1-1.2:1.3"},
         R"(\\?\HID#VID_1C6C&PID_C008&MI_03#1-1.2:1.3)" + tail},
        // one interface: no MI_ part
        {{"060b", "2320", " 1", "00", "3-4:1.0"}, R"(\\?\HID#VID_060B&PID_2320#3-4:1.0)" + tail},
        // sysfs ends its values with a newline when read as files
        {{"1c6c\n", "c008\n", "12\n", "0b\n", "1-1:1.11"},
         R"(\\?\HID#VID_1C6C&PID_C008&MI_0B#1-1:1.11)" + tail},
        {{"", "c008", " 4", "00", "1-1:1.0"}, std::nullopt},
        {{"1c6c", "c008", " 4", "", "1-1:1.0"}, std::nullopt},
        {{"1c6c", "c008", "", "00", "1-1:1.0"}, std::nullopt},
        {{"1c6cz", "c008", " 4", "00", "1-1:1.0"}, std::nullopt},
        {{"11c6c", "c008", " 4", "00", "1-1:1.0"}, std::nullopt},
        {{"1c6c", "c008", " 4", "00", ""}, std::nullopt},
        {{"1c6c", "c008", " 4", "00", "1#1:1.0"}, std::nullopt},
    };
    for (const UsbCase& c : cases) {
        EXPECT_EQ(UsbHidInterfaceName(c.attributes), c.name)
            << c.attributes.idVendor << " " << c.attributes.bNumInterfaces << " "
            << c.attributes.bInterfaceNumber << " " << c.attributes.interfacePort;
    }
}

TEST(InterfaceName, ANameMadeHereReadsBackItsIdentity) {
    for (const HidInterfaceIds ids :
         {HidInterfaceIds{0x1C6C, 0xC008, 1}, HidInterfaceIds{0xABCD, 0x00EF, 0x1F},
          HidInterfaceIds{0x060B, 0x2320, -1}}) {
        const QString name = HidInterfaceName(ids, u"1-2:1.0");
        EXPECT_EQ(ParseHidInterfaceName(name), ids) << name.toStdString();
    }
}

}  // namespace
}  // namespace varnel::program
