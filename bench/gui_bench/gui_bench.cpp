// gui_bench: the desktop program's cost beside a bare Qt window's (bare_qt_window), on the X
// display it is given; bench/gui_bench.sh gives it an Xvfb display and a session bus of its own.
// In one run, under XDG folders of the run's own (so the user's settings are never touched):
//  - exec to first frame: the median of N starts of each, alternated, after one start of each
//    that is not counted (so both start from a warm cache);
//  - resident memory (VmRSS) 3 s after a start;
//  - wake-ups per second while idle for S seconds from 8 s after a start: the context switches
//    of all the program's threads. Both sides are pointed at a keypad simulator on a private socket
//    (VARNEL_HID), so the program idles connected to a keypad.
// Targets: first frame at most 1.5x the baseline's, RSS at most the baseline's + 15 MiB, no
// wake-ups while idle. Prints a table; exits 0 when every target is met, 1 when one is missed and
// 2 when something could not be measured.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "gui_start.h"
#include "process_figures.h"
#include "process_runner.h"

namespace varnel::bench {

namespace {

constexpr double kFirstFrameRatioTarget = 1.5;
constexpr double kResidentExtraTargetMiB = 15;
constexpr auto kResidentAfter = std::chrono::seconds(3);
// Idle is counted once the program has brought the keypad up: its connection runs one-second
// steps after start (presence, key map, then the chained checks), about 5 s in all.
constexpr auto kIdleFrom = std::chrono::seconds(8);
constexpr auto kFirstFrameTimeout = std::chrono::seconds(20);

constexpr char kUsage[] =
    "usage: gui_bench [--starts N] [--idle-seconds S] [--baseline PATH] PROGRAM\n"
    "  Measures PROGRAM beside the bare Qt window (default baseline: " BARE_QT_WINDOW_PATH
    ")\n"
    "  on the X display in DISPLAY: exec to first frame (median of N starts each, default 10),\n"
    "  RSS 3 s after start, wake-ups per second over S seconds idle (default 10).\n";

struct Options {
    std::string program;
    std::string baseline = BARE_QT_WINDOW_PATH;
    int starts = 10;
    int idleSeconds = 10;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--starts" && hasValue) {
            options.starts = std::atoi(argv[++i]);
        } else if (word == "--idle-seconds" && hasValue) {
            options.idleSeconds = std::atoi(argv[++i]);
        } else if (word == "--baseline" && hasValue) {
            options.baseline = argv[++i];
        } else if (options.program.empty() && !word.starts_with("-")) {
            options.program = word;
        } else {
            return std::nullopt;
        }
    }
    if (options.program.empty() || options.starts < 1 || options.idleSeconds < 1) {
        return std::nullopt;
    }
    return options;
}

// The run's own folders for everything the programs keep per user; removed at the end.
class RunFolder {
  public:
    RunFolder() {
        char pattern[] = "/tmp/varnel-gui-bench-XXXXXX";
        if (!::mkdtemp(pattern)) {
            throw std::system_error(errno, std::generic_category(), "no folder for the run");
        }
        m_Path = pattern;
        for (const char* folder : {"runtime", "config", "state", "data", "cache", "documents"}) {
            std::filesystem::create_directory(m_Path / folder);
        }
        std::filesystem::permissions(m_Path / "runtime", std::filesystem::perms::owner_all);
    }
    ~RunFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    std::string Path() const { return m_Path; }
    std::vector<std::string> Environment() const {
        return {"XDG_RUNTIME_DIR=" + (m_Path / "runtime").string(),
                "XDG_CONFIG_HOME=" + (m_Path / "config").string(),
                "XDG_STATE_HOME=" + (m_Path / "state").string(),
                "XDG_DATA_HOME=" + (m_Path / "data").string(),
                "XDG_CACHE_HOME=" + (m_Path / "cache").string(),
                "XDG_DOCUMENTS_DIR=" + (m_Path / "documents").string()};
    }

  private:
    std::filesystem::path m_Path;
};

// One side of the comparison and its figures.
struct Side {
    const char* name;
    std::string path;
    std::vector<double> firstFrames{};  // milliseconds
    uint64_t residentKiB = 0;
    double wakeUpsPerSecond = 0;
    int simulatorConnections = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

bool Fail(const Side& side, const std::string& failure) {
    std::fprintf(stderr, "gui_bench: %s (%s): %s\n", side.name, side.path.c_str(), failure.c_str());
    return false;
}

bool TimeOneStart(Side& side, const std::vector<std::string>& environment,
                  const std::string& folder, bool counted) {
    GuiStart start(side.path, environment, folder, side.name);
    const auto frame = start.WaitForFirstFrame(kFirstFrameTimeout);
    if (!frame) return Fail(side, start.Failure());
    if (counted) side.firstFrames.push_back(*frame);
    return true;
}

// One start of each that is not counted, then `starts` of each, alternated.
bool TimeStarts(Side& baseline, Side& program, const std::vector<std::string>& environment,
                const std::string& folder, int starts) {
    for (int round = 0; round <= starts; ++round) {
        const bool counted = round > 0;
        if (!TimeOneStart(baseline, environment, folder, counted) ||
            !TimeOneStart(program, environment, folder, counted)) {
            return false;
        }
    }
    return true;
}

bool MeasureIdle(Side& side, const std::vector<std::string>& environment, const std::string& folder,
                 int idleSeconds, const std::string& simulatorSocket) {
    GuiStart start(side.path, environment, folder, side.name);
    if (!start.WaitForFirstFrame(kFirstFrameTimeout)) return Fail(side, start.Failure());
    std::this_thread::sleep_until(start.Started() + kResidentAfter);
    const auto resident = ResidentKilobytes(start.Pid());
    if (!resident) return Fail(side, "ended before its memory was read");
    side.residentKiB = *resident;
    std::this_thread::sleep_until(start.Started() + kIdleFrom);
    const ThreadSwitches before = ContextSwitchesByThread(start.Pid());
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const ThreadSwitches after = ContextSwitchesByThread(start.Pid());
    if (after.empty()) return Fail(side, "ended while idle");
    side.wakeUpsPerSecond = double(SwitchesBetween(before, after)) / idleSeconds;
    side.simulatorConnections = AcceptedConnections(simulatorSocket);
    return true;
}

template <typename... Values>
std::string Format(const char* format, Values... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

void PrintRow(const std::string& figure, const std::string& baseline, const std::string& program,
              const std::string& difference = "", const std::string& target = "",
              const char* verdict = "") {
    char row[160];
    std::snprintf(row, sizeof row, "%-28s %12s %12s %12s  %-11s %s", figure.c_str(),
                  baseline.c_str(), program.c_str(), difference.c_str(), target.c_str(), verdict);
    std::string text = row;
    text.erase(text.find_last_not_of(' ') + 1);
    std::printf("%s\n", text.c_str());
}

std::string FrameRange(const Side& side) {
    const auto [least, most] =
        std::minmax_element(side.firstFrames.begin(), side.firstFrames.end());
    return Format("%.1f-%.1f", *least, *most);
}

// Prints the table; returns whether every target is met.
bool PrintFigures(const Side& baseline, const Side& program, int idleSeconds) {
    const double baselineFrame = Median(baseline.firstFrames);
    const double programFrame = Median(program.firstFrames);
    const double frameRatio = programFrame / baselineFrame;
    const double baselineMiB = baseline.residentKiB / 1024.0;
    const double programMiB = program.residentKiB / 1024.0;
    const double extraMiB = programMiB - baselineMiB;
    const bool frameMet = frameRatio <= kFirstFrameRatioTarget;
    const bool residentMet = extraMiB <= kResidentExtraTargetMiB;
    const bool idleMet = program.wakeUpsPerSecond == 0;
    const auto verdict = [](bool met) { return met ? "met" : "MISSED"; };

    PrintRow("", "baseline", "program", "vs baseline", "target");
    PrintRow("exec to first frame, median", Format("%.1f ms", baselineFrame),
             Format("%.1f ms", programFrame), Format("%.2fx", frameRatio),
             Format("<= %.2fx", kFirstFrameRatioTarget), verdict(frameMet));
    PrintRow(Format("  min-max of %zu starts", program.firstFrames.size()), FrameRange(baseline),
             FrameRange(program));
    PrintRow("RSS 3 s after start", Format("%.1f MiB", baselineMiB), Format("%.1f MiB", programMiB),
             Format("%+.1f MiB", extraMiB), Format("<= +%.0f MiB", kResidentExtraTargetMiB),
             verdict(residentMet));
    PrintRow(Format("wake-ups/s, %d s idle", idleSeconds),
             Format("%.1f", baseline.wakeUpsPerSecond), Format("%.1f", program.wakeUpsPerSecond),
             Format("%+.1f", program.wakeUpsPerSecond - baseline.wakeUpsPerSecond), "0",
             verdict(idleMet));
    PrintRow("  simulator connections", std::to_string(baseline.simulatorConnections),
             std::to_string(program.simulatorConnections));
    if (program.simulatorConnections == 0) {
        std::printf("note: the program held no connection to the simulator while idle\n");
    }
    return frameMet && residentMet && idleMet;
}

int Run(const Options& options) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "gui_bench: no X display (DISPLAY); bench/gui_bench.sh gives one\n");
        return 2;
    }
    e2e::SimulatorProcess simulator;
    if (!simulator.Ready()) {
        std::fprintf(stderr, "gui_bench: the keypad simulator did not start\n");
        return 2;
    }
    RunFolder folder;
    std::vector<std::string> environment = folder.Environment();
    environment.push_back("VARNEL_HID=" + simulator.HidSpec());
    Side baseline{.name = "baseline", .path = options.baseline};
    Side program{.name = "program", .path = options.program};

    const std::string loadBefore = LoadAverage();
    const bool measured =
        TimeStarts(baseline, program, environment, folder.Path(), options.starts) &&
        MeasureIdle(baseline, environment, folder.Path(), options.idleSeconds,
                    simulator.SocketPath()) &&
        MeasureIdle(program, environment, folder.Path(), options.idleSeconds,
                    simulator.SocketPath());
    if (!measured) return 2;

    std::printf("program:  %s\nbaseline: %s\n", program.path.c_str(), baseline.path.c_str());
    std::printf("display %s, %ld CPUs, load average %s before, %s after\n\n",
                std::getenv("DISPLAY"), ::sysconf(_SC_NPROCESSORS_ONLN), loadBefore.c_str(),
                LoadAverage().c_str());
    return PrintFigures(baseline, program, options.idleSeconds) ? 0 : 1;
}

}  // namespace

}  // namespace varnel::bench

int main(int argc, char** argv) {
    const auto options = varnel::bench::ParseOptions(argc, argv);
    if (!options) {
        std::fputs(varnel::bench::kUsage, stderr);
        return 2;
    }
    return varnel::bench::Run(*options);
}
