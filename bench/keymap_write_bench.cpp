// Cost of the key map's full write, the transfer every change the window makes to the map ends in,
// against the simulator's full-speed bus timing, without the window around it.
//
// KeyMapFullWriteUsbFs: the program's full write (WriteKeyMapFull) of a map that differs from the
// last each time, as every key assignment's does, reported as a ratio to the floor of
// key_map_write_floor.h. The requests the library actually wrote and the pauses it actually took
// are counted as protocol_floor.h counts them; the run stops with an error when they are not the
// ones that floor is made of, so that the figure the key assignment benchmark divides by is the
// write's true floor.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <vector>

#include "bench_support.h"
#include "device_lock.h"
#include "key_map_write_floor.h"
#include "keymap_image.h"
#include "keymap_transfer.h"
#include "protocol_floor.h"
#include "scratch_recovery.h"

namespace {

using varnel::bench::KeyMapWriteFloor;
using varnel::bench::MillisecondsSince;
using varnel::bench::ProtocolFloorMeter;
using varnel::bench::ReportRatios;
using varnel::bench::Session;

void KeyMapFullWriteUsbFs(benchmark::State& state) {
    Session session({"--timing", "usb-fs"});
    if (!session.simulator->Ready()) return state.SkipWithError("simulator did not start");
    varnel::testing::ScratchRecovery recovery;
    varnel::bench::UseOwnDeviceLock(recovery.Folder());
    varnel::program::DeviceLock lock;
    varnel::program::KeyMapImage edited = varnel::program::EmptyKeyMap();
    varnel::program::KeyMapImage device = edited;
    ProtocolFloorMeter meter;
    std::vector<double> writeMs;
    for (auto _ : state) {
        edited[varnel::program::kNumLockSyncOffset] ^= 1;  // NumLock sync on and off in turn
        meter.Reset();
        const auto start = std::chrono::steady_clock::now();
        if (!varnel::program::WriteKeyMapFull(*session.api, lock, recovery.Recovery(), edited,
                                              device)) {
            return state.SkipWithError("write failed");
        }
        writeMs.push_back(MillisecondsSince(start));
    }
    // The library's pauses are counted; the flash's settling after the erase is the program's.
    const uint64_t libraryPausesMs = KeyMapWriteFloor::PauseMs() - KeyMapWriteFloor::kEraseSettleMs;
    if (meter.Requests() != KeyMapWriteFloor::Requests() || meter.PauseMs() != libraryPausesMs) {
        return state.SkipWithError("the write's requests or pauses are not its floor's");
    }
    state.counters["requests"] = static_cast<double>(meter.Requests());
    state.counters["pauses_ms"] = KeyMapWriteFloor::PauseMs();
    state.counters["floor_ms"] = KeyMapWriteFloor::Ms();
    ReportRatios(state, writeMs, KeyMapWriteFloor::Ms());
}
BENCHMARK(KeyMapFullWriteUsbFs)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
