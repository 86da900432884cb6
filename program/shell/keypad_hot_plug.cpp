/*
 * Classifies the names the hot-plug notifier reports by looking for identity substrings in the
 * upper-cased name. Arrived keeps the keyboard and mouse interface names and reports the keypad
 * ready once it holds both, then forgets them so the next pair starts fresh. Removed forgets
 * whichever of the two left and reports the keypad gone once neither is kept. Both methods share
 * the two kept names, so a removal right after KeypadReady finds them already empty.
 */
#include "keypad_hot_plug.h"

#include "keypad_protocol.h"

namespace varnel::program {

namespace {

// "VID_1C6C&PID_C008", the form interface names carry, followed by `suffix`.
QString IdentityText(uint16_t vendorId, uint16_t productId, QLatin1StringView suffix = {}) {
    // Each id becomes four zero-padded hex digits, upper-cased to match the upper-cased names; a
    // vendor id of 0x1c6c gives "VID_1C6C".
    return QStringLiteral("VID_%1&PID_%2")
               .arg(vendorId, 4, 16, QLatin1Char('0'))
               .arg(productId, 4, 16, QLatin1Char('0'))
               .toUpper() +
           suffix;
}

// Built once, on the first call, and shared by Arrived and Removed.
const QString& KeyboardInterface() {
    static const QString text =
        IdentityText(kApplicationVid, kApplicationPid, QLatin1StringView("&MI_00"));
    return text;
}

const QString& MouseInterface() {
    static const QString text =
        IdentityText(kApplicationVid, kApplicationPid, QLatin1StringView("&MI_01"));
    return text;
}

}  // namespace

InterfaceArrival KeypadHotPlug::Arrived(QStringView name) {
    static const QString ldromBoot = IdentityText(kLdromBootVid, kLdromBootPid);
    const QString upper = name.toString().toUpper();
    // Checked first, so an LDROM boot name never sets either kept interface.
    if (upper.contains(ldromBoot)) return InterfaceArrival::LdromBoot;
    // The kept text runs from the match to the end of the name, so whatever precedes the identity
    // is dropped.
    if (const qsizetype at = upper.indexOf(KeyboardInterface()); at >= 0) {
        m_strInterface0 = upper.mid(at);
    }
    if (const qsizetype at = upper.indexOf(MouseInterface()); at >= 0) {
        m_strInterface1 = upper.mid(at);
    }
    // Each arrival only adds, so MI_00 then MI_01, in either order, reach ready on the second
    // call.
    if (m_strInterface0.isEmpty() || m_strInterface1.isEmpty()) return InterfaceArrival::Waiting;
    // Cleared once both have arrived; a later removal then sees nothing kept.
    m_strInterface0.clear();
    m_strInterface1.clear();
    return InterfaceArrival::KeypadReady;
}

InterfaceRemoval KeypadHotPlug::Removed(QStringView name) {
    static const QString bootLoader = IdentityText(kBootLoaderVid, kBootLoaderPid);
    const QString upper = name.toString().toUpper();
    static const QString keypad = IdentityText(kApplicationVid, kApplicationPid);
    // The boot loader is tested before the keypad identity.
    if (upper.contains(bootLoader)) return InterfaceRemoval::BootLoader;
    if (!upper.contains(keypad)) return InterfaceRemoval::OtherDevice;
    if (upper.contains(KeyboardInterface())) m_strInterface0.clear();
    if (upper.contains(MouseInterface())) m_strInterface1.clear();
    // After KeypadReady both are empty, so the first keypad interface removal already gives
    // KeypadGone.
    return m_strInterface0.isEmpty() && m_strInterface1.isEmpty() ? InterfaceRemoval::KeypadGone
                                                                  : InterfaceRemoval::OneRemains;
}

}  // namespace varnel::program
