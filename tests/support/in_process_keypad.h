// The simulated keypad inside the test's own process: the simulator's device model and USB link
// behind a HID transport, on a simulated clock. Sequences that restart the keypad and wait for it
// (the firmware update, later the window's connection) run in milliseconds: a read that waits
// for a reply, a protocol pause and a wait for the keypad to arrive all move the simulated clock
// on to the keypad's next event instead of sleeping, and no second process is needed.
//
// While it lives, the keypad is the process's HID transport and takes the library's protocol
// pauses; on destruction the previous transport comes back and pauses sleep again.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "boot_data_block.h"
#include "device_arrivals.h"
#include "faults.h"
#include "hid_interfaces.h"
#include "hid_transport.h"
#include "persistent_state.h"
#include "report_schedule.h"

namespace varnel::testing {

class InProcessKeypad {
  public:
    struct Options {
        sim::UsbIdentity identity = sim::kDefaultApplicationIdentity;
        // What the keypad keeps across power cycles when the test starts, the mode included.
        sim::PersistentState state;
        // Where the factory put the identity into the boot loader's data block.
        sim::BootDataLayout bootData = sim::BootDataLayout::Tail;
        std::chrono::milliseconds restartDelay{200};
        bool plugged = true;
    };

    InProcessKeypad();
    explicit InProcessKeypad(Options options);
    ~InProcessKeypad();
    InProcessKeypad(const InProcessKeypad&) = delete;
    InProcessKeypad& operator=(const InProcessKeypad&) = delete;

    void Plug();
    void Unplug();
    void ApplyFault(const sim::FaultRule& rule);
    // A rule in the simulator's text form ("drop:1", "unplug-after:3"); a malformed one fails
    // the test.
    void ApplyFault(std::string_view rule);

    // Called with "arrival PATH" and "removal PATH" as the keypad's interfaces come and go, on
    // the thread whose call made them change, after the keypad has settled.
    using EventCallback = std::function<void(const std::string& event)>;
    void Subscribe(EventCallback callback);

    // A copy of what the keypad keeps across power cycles: flash areas, mode, step, version.
    sim::PersistentState State() const;
    sim::KeypadMode Mode() const;
    // True while any of its interfaces is on the bus (not unplugged, not restarting).
    bool OnBus() const;
    // Request reports that reached the keypad through the transport since it was made.
    uint64_t RequestsReceived() const;

    // The simulated clock: it starts at an arbitrary origin and only moves forward.
    sim::TimePoint Now() const;
    // Moves the clock on and lets the keypad do what falls due meanwhile.
    void Advance(std::chrono::milliseconds duration);

    // Waits on the simulated clock: each time `ready` is not yet true the clock jumps to the
    // keypad's next event (or to the time-out, when none is due), so a keypad that never comes
    // back fails the wait at once in real time.
    program::DeviceArrivals& Arrivals();

    struct Core;

  private:
    std::shared_ptr<Core> m_pCore;
    std::unique_ptr<program::DeviceArrivals> m_pArrivals;
    std::shared_ptr<HidTransport> m_pPreviousTransport;
};

}  // namespace varnel::testing
