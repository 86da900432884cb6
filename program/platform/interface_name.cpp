/*
 * Builds and parses HID interface names in the Windows form so that the connection logic can match
 * them on Linux. UsbHidInterfaceName turns sysfs attribute text into HidInterfaceIds plus the USB
 * port, then HidInterfaceName formats the name. ParseHidInterfaceName reads the IDs back out of
 * any name that carries them.
 */
#include "interface_name.h"

#include <QRegularExpression>
#include <charconv>

namespace varnel::program {

namespace {

// The HID device interface class, which ends every HID interface name.
constexpr char kHidInterfaceClass[] = "{4d1e55b2-f16f-11cf-88cb-001111000030}";

// A whole sysfs number (surrounding white space allowed) in `base`; nothing otherwise.
std::optional<unsigned> ParseAttribute(const std::string& text, int base) {
    // Trims the trailing newline sysfs values end with, and leading blanks such as in " 4".
    const size_t first = text.find_first_not_of(" \t\n");
    const size_t last = text.find_last_not_of(" \t\n");
    if (first == std::string::npos) return std::nullopt;
    unsigned value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value, base);
    // Rejects trailing text such as "1c6cx", and values that overflow unsigned.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<HidInterfaceIds> ParseHidInterfaceName(QStringView name) {
    // Compiled once; the pattern is unanchored, so the IDs may sit anywhere in the name.
    static const QRegularExpression kIds(
        QStringLiteral("VID_([0-9A-F]{4})&PID_([0-9A-F]{4})(?:&MI_([0-9A-F]{2}))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kIds.match(name);
    if (!match.hasMatch()) return std::nullopt;
    HidInterfaceIds ids;
    // The pattern captures exactly four hex digits, so the value always fits in 16 bits.
    ids.vendorId = static_cast<uint16_t>(match.capturedView(1).toUInt(nullptr, 16));
    ids.productId = static_cast<uint16_t>(match.capturedView(2).toUInt(nullptr, 16));
    if (match.hasCaptured(3)) ids.interfaceNumber = match.capturedView(3).toInt(nullptr, 16);
    return ids;
}

QString HidInterfaceName(const HidInterfaceIds& ids, QStringView instance) {
    // toUpper runs over the whole prefix, so vendor 0x1c6c prints as VID_1C6C.
    QString name = QStringLiteral("\\\\?\\HID#VID_%1&PID_%2")
                       .arg(ids.vendorId, 4, 16, QLatin1Char('0'))
                       .arg(ids.productId, 4, 16, QLatin1Char('0'))
                       .toUpper();
    // An interfaceNumber of -1 leaves out the MI_ part.
    if (ids.interfaceNumber >= 0) {
        name +=
            QStringLiteral("&MI_%1").arg(ids.interfaceNumber, 2, 16, QLatin1Char('0')).toUpper();
    }
    name += u'#';
    // The instance is appended as given, without changing its letter case.
    name += instance;
    name += u'#';
    return name + QLatin1String(kHidInterfaceClass);
}

std::optional<QString> UsbHidInterfaceName(const UsbHidAttributes& attributes) {
    const auto vendor = ParseAttribute(attributes.idVendor, 16);
    const auto product = ParseAttribute(attributes.idProduct, 16);
    const auto interfaces = ParseAttribute(attributes.bNumInterfaces, 10);
    // bNumInterfaces is parsed as decimal; the other three attributes are hexadecimal.
    const auto number = ParseAttribute(attributes.bInterfaceNumber, 16);
    // A '#' in the port would clash with the '#' that separates the name's fields.
    if (!vendor || !product || !interfaces || !number || *vendor > 0xFFFF || *product > 0xFFFF ||
        *number > 0xFF || attributes.interfacePort.empty() ||
        attributes.interfacePort.find('#') != std::string::npos) {
        return std::nullopt;
    }
    const HidInterfaceIds ids{static_cast<uint16_t>(*vendor), static_cast<uint16_t>(*product),
                              *interfaces > 1 ? static_cast<int>(*number) : -1};
    return HidInterfaceName(ids, QString::fromStdString(attributes.interfacePort));
}

}  // namespace varnel::program
