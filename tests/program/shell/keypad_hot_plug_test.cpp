// The hot-plug rule: the keypad counts as arrived once both MI_00 and MI_01 have arrived, and as
// gone once neither is kept; the removals of the boot loader and of other devices are ignored and
// the LDROM boot's arrival only recognised.
#include "keypad_hot_plug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface_name.h"

namespace varnel::program {
namespace {

// Every name shares one instance suffix, so names differ only by ids and interface number. The
// boot loader and LDROM boot names are built with the default -1 passed as the interface number.
QString Name(uint16_t vendorId, uint16_t productId, int interfaceNumber = -1) {
    return HidInterfaceName({vendorId, productId, interfaceNumber}, u"7&2a7c1f3&0&0000");
}

// The three keypad names differ only in interface number (0, 1, 3). kOtherKeyboard is an interface
// 0 with other ids, so it tests that the ids matter and not only the interface number.
const QString kKeyboard = Name(0x1C6C, 0xC008, 0);
const QString kMouse = Name(0x1C6C, 0xC008, 1);
const QString kVendor = Name(0x1C6C, 0xC008, 3);
const QString kBootLoader = Name(0x060B, 0x2320);
const QString kLdromBoot = Name(0x060B, 0xE000);
const QString kOtherKeyboard = Name(0x046D, 0xC31C, 0);

// Pairs one arrival or removal with the outcome text that Outcome() must produce for it.
struct Event {
    bool arrival;
    QString name;
    const char* outcome;
};

Event Arrives(const QString& name, const char* outcome) {
    return {true, name, outcome};
}
Event Leaves(const QString& name, const char* outcome) {
    return {false, name, outcome};
}

// Turns the result into the texts the case tables use; "?" for any value the switch does not list
// makes such a result show up in the failure output.
std::string Outcome(InterfaceArrival arrival) {
    switch (arrival) {
        case InterfaceArrival::LdromBoot:
            return "ldrom boot";
        case InterfaceArrival::Waiting:
            return "waiting";
        case InterfaceArrival::KeypadReady:
            return "ready";
    }
    return "?";
}

std::string Outcome(InterfaceRemoval removal) {
    switch (removal) {
        case InterfaceRemoval::BootLoader:
            return "ignored";
        case InterfaceRemoval::OtherDevice:
            return "other device";
        case InterfaceRemoval::KeypadGone:
            return "gone";
        case InterfaceRemoval::OneRemains:
            return "one remains";
    }
    return "?";
}

TEST(KeypadHotPlugTest, ArrivalsAndRemovalsMeanWhatTheWindowActsOn) {
    struct Case {
        const char* what;
        std::vector<Event> events;
    };
    // Trace of the first case: the vendor interface (3) arrives and still waits, the mouse (1)
    // waits for the keyboard, and the keyboard (0) completes the pair, giving "ready".
    const Case cases[] = {
        {"both interfaces, in either order",
         {Arrives(kVendor, "waiting"), Arrives(kMouse, "waiting"), Arrives(kKeyboard, "ready")}},
        {"names in any letter case",
         {Arrives(kKeyboard.toLower(), "waiting"), Arrives(kMouse.toLower(), "ready")}},
        {"once ready, both are forgotten and wanted again",
         {Arrives(kKeyboard, "waiting"), Arrives(kMouse, "ready"), Arrives(kKeyboard, "waiting")}},
        {"another maker's MI_00 does not count",
         {Arrives(kOtherKeyboard, "waiting"), Arrives(kMouse, "waiting")}},
        {"the LDROM boot is recognised and counts for nothing",
         {Arrives(kKeyboard, "waiting"), Arrives(kLdromBoot, "ldrom boot"),
          Arrives(kBootLoader, "waiting")}},
        {"one of two kept interfaces leaving leaves the other",
         {Arrives(kKeyboard, "waiting"), Leaves(kMouse, "one remains"), Leaves(kKeyboard, "gone")}},
        {"the boot loader's removal is ignored", {Leaves(kBootLoader, "ignored")}},
        {"after the keypad was ready, another device leaving leaves it connected",
         {Arrives(kKeyboard, "waiting"), Arrives(kMouse, "ready"),
          Leaves(kOtherKeyboard, "other device"), Leaves(kVendor, "gone")}},
    };
    for (const Case& c : cases) {
        // A fresh KeypadHotPlug for each case, so no arrivals carry over from one case into the
        // next.
        KeypadHotPlug hotPlug;
        std::vector<std::string> outcomes;
        std::vector<std::string> expected;
        for (const Event& event : c.events) {
            // All outcomes are collected and compared in one go, so a failure shows the whole
            // sequence with the case's description.
            outcomes.push_back(event.arrival ? Outcome(hotPlug.Arrived(event.name))
                                             : Outcome(hotPlug.Removed(event.name)));
            expected.push_back(event.outcome);
        }
        EXPECT_EQ(outcomes, expected) << c.what;
    }
}

}  // namespace
}  // namespace varnel::program
