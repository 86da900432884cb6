// key_assignment_bench: how the keypad window answers a key's new assignment. The program, whole
// (KeypadShell), runs on Qt's offscreen platform against a keypad simulator with USB full-speed
// timing (program_on_simulator.h); varnelctl gives the keypad a key map and makes a profile, so
// that the keys' menus open. Keys are clicked with the mouse and their real menus worked from the
// keyboard (key_menu_driver.h). Measured:
//  - the key's menu shown after its click (median and worst of --menus clicks), target 50 ms;
//  - after a command is chosen, the key's face (caption, picture, tool tip) changed before the
//    window's event loop runs again, and the first paint of the key after the choice showing it,
//    target the same 60 Hz frame;
//  - the write on the device worker done (the window holding the keypad's new map) after the
//    choice, as a ratio to the floor of a full key map write (key_map_write_floor.h), median and
//    worst of --choices choices, target 1.05; and for --quick choices in quick succession on as
//    many keys, the last write done after the first choice, as a ratio to that many floors;
//  - the longest stall of the window's event loop (event_loop_stall.h) in each part, target 50 ms.
// The keypad is then asked what the keys send, so a figure never stands for a write that did not
// arrive. Prints a table; exits 0 when every target is met, 1 when one is missed and 2 when
// something could not be measured.
//   key_assignment_bench [--menus N] [--choices N] [--quick N]
#include <stdlib.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "event_loop_stall.h"
#include "key_assignment.h"
#include "key_map_write_floor.h"
#include "key_menu_driver.h"
#include "keypad_shell.h"
#include "program_on_simulator.h"

namespace varnel::bench {

namespace {

constexpr double kMenuTargetMs = 50;
constexpr double kFrameTargetMs = 1000.0 / 60;
constexpr double kWriteTargetRatio = 1.05;
constexpr double kStallTargetMs = 50;
constexpr int kWriteTimeoutMs = 10'000;
// Between two clicks the window returns to its event loop this long, as a user's next click
// would find it.
constexpr int kBetweenClicksMs = 20;
constexpr int kKey5 = 14;

// Commands whose effect the keypad reports by name, so that each choice changes the key's face
// and the keypad can be asked for it.
struct Assignment {
    int command;
    const char* keypadSends;  // in the simulator's report of a key press
};
constexpr std::array<Assignment, 4> kAssignments{{
    {program::kMenuMute, "media: mute\n"},
    {program::kMenuVolumeUp, "media: volume up\n"},
    {program::kMenuVolumeDown, "media: volume down\n"},
    {program::kMenuWeb, "media: web browser\n"},
}};

double MsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Spread {
    double median = 0;
    double worst = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

std::string Ratio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ratio);
    return text;
}

// The first moment `holds` was seen true, looked at every millisecond of the event loop.
class FirstTimeTrue final : public QObject {
  public:
    explicit FirstTimeTrue(std::function<bool()> holds) : m_Holds(std::move(holds)) {
        m_Look.setTimerType(Qt::PreciseTimer);
        m_Look.setInterval(1);
        connect(&m_Look, &QTimer::timeout, this, [this] {
            if (!m_Holds()) return;
            m_When = SteadyClock::now();
            m_Look.stop();
        });
        m_Look.start();
    }
    std::optional<SteadyClock::time_point> When() const { return m_When; }
    bool WaitMs(int timeoutMs) const {
        return RunUntil([this] { return m_When.has_value(); }, timeoutMs);
    }

  private:
    std::function<bool()> m_Holds;
    QTimer m_Look;
    std::optional<SteadyClock::time_point> m_When;
};

// When one key was painted, and with which face: the first paint with the face a choice gave it,
// and whether it was ever painted with another one after the choice (the frame that would show
// the key as it was).
class KeyPaints final : public QObject {
  public:
    explicit KeyPaints(program::KeyButton& key) : m_Key(key) { key.installEventFilter(this); }
    ~KeyPaints() override { m_Key.removeEventFilter(this); }

    std::optional<SteadyClock::time_point> FirstShowing(const program::KeyFace& face,
                                                        SteadyClock::time_point since) const {
        for (const Paint& paint : m_Paints) {
            if (paint.when >= since && paint.face == face) return paint.when;
        }
        return std::nullopt;
    }
    int PaintsOtherThan(const program::KeyFace& face, SteadyClock::time_point since) const {
        return static_cast<int>(
            std::count_if(m_Paints.begin(), m_Paints.end(),
                          [&](const Paint& p) { return p.when >= since && p.face != face; }));
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) m_Paints.push_back({SteadyClock::now(), m_Key.Face()});
        return false;
    }

  private:
    struct Paint {
        SteadyClock::time_point when;
        program::KeyFace face;
    };

    program::KeyButton& m_Key;
    std::vector<Paint> m_Paints;
};

class KeyAssignmentBench {
  public:
    explicit KeyAssignmentBench(program::KeypadShell& shell) : m_Shell(shell) {}

    // Why the figures could not be measured; null when they were.
    const char* Problem() const { return m_pProblem; }

    bool MeasureMenus(int clicks);
    bool MeasureChoices(int choices);
    bool MeasureQuickChoices(int choices);
    // Asks the keypad what each key assigned so far sends.
    bool CheckKeypad(e2e::SimulatorProcess& simulator);

  private:
    program::KeypadWindow& Window() { return m_Shell.Window(); }
    // Clicks key `keyIndex` and works its menu to `command`; the moment it was chosen.
    std::optional<SteadyClock::time_point> Assign(int keyIndex, const Assignment& assignment);
    bool WrittenWhole() { return Window().Images().device == Window().Images().edited; }
    bool Fail(const char* problem) {
        m_pProblem = problem;
        return false;
    }
    bool PrintStall(const char* what) {
        const double stallMs = m_Stall.LongestStallMs();
        const bool met = stallMs <= kStallTargetMs;
        PrintFigure(what, Milliseconds(stallMs), "<= 50 ms", met);
        return met;
    }

    program::KeypadShell& m_Shell;
    KeyMenuDriver m_Menus;
    EventLoopStall m_Stall;
    const char* m_pProblem = nullptr;
    std::vector<std::pair<int, const Assignment*>> m_Assigned;
};

void Click(program::KeyButton& key) {
    QTest::mouseClick(&key, Qt::LeftButton, {}, key.rect().center());
}

std::optional<SteadyClock::time_point> KeyAssignmentBench::Assign(int keyIndex,
                                                                  const Assignment& assignment) {
    m_Menus.ChooseNext(assignment.command);
    Click(Window().Key(keyIndex));
    if (m_Menus.Chosen()) {
        std::erase_if(m_Assigned, [keyIndex](const auto& a) { return a.first == keyIndex; });
        m_Assigned.emplace_back(keyIndex, &assignment);
    }
    return m_Menus.Chosen();
}

bool KeyAssignmentBench::MeasureMenus(int clicks) {
    m_Stall.Start();
    std::vector<double> openMs;
    for (int i = 0; i < clicks; ++i) {
        m_Menus.CloseNext();
        const auto clicked = SteadyClock::now();
        Click(Window().Key(i % program::kKeypadKeys));
        if (!m_Menus.Shown()) return Fail("a key's click opened no menu");
        openMs.push_back(MsBetween(clicked, *m_Menus.Shown()));
        RunUntil([] { return false; }, kBetweenClicksMs);
    }
    const Spread open = SpreadOf(openMs);
    PrintFigure("key menu shown after the key's click, median", Milliseconds(open.median),
                "<= 50 ms", open.median <= kMenuTargetMs);
    PrintFigure("key menu shown after the key's click, worst", Milliseconds(open.worst), "<= 50 ms",
                open.worst <= kMenuTargetMs);
    const bool met = open.worst <= kMenuTargetMs;
    return PrintStall("stall while key menus open and close") && met;
}

bool KeyAssignmentBench::MeasureChoices(int choices) {
    m_Stall.Start();
    program::KeyButton& key = Window().Key(kKey5);
    KeyPaints paints(key);
    bool facesAtOnce = true;
    std::vector<double> paintMs;
    std::vector<double> ratios;
    int oldFacePaints = 0;
    for (int i = 0; i < choices; ++i) {
        const program::KeyFace before = key.Face();
        const std::optional<SteadyClock::time_point> chosen =
            Assign(kKey5, kAssignments[static_cast<size_t>(i) % kAssignments.size()]);
        if (!chosen) return Fail("no command was chosen from a key's menu");
        // The click has returned: the window's event loop has not run since the menu's ended.
        const program::KeyFace after = key.Face();
        facesAtOnce &= after != before;
        const FirstTimeTrue written([this] { return WrittenWhole(); });
        if (!written.WaitMs(kWriteTimeoutMs)) return Fail("a chosen command was never written");
        ratios.push_back(MsBetween(*chosen, *written.When()) / KeyMapWriteFloor::Ms());
        const std::optional<SteadyClock::time_point> painted = paints.FirstShowing(after, *chosen);
        if (!painted) return Fail("the key was never painted with its new assignment");
        paintMs.push_back(MsBetween(*chosen, *painted));
        oldFacePaints += paints.PaintsOtherThan(after, *chosen);
    }
    PrintFigure("key's new face set before the event loop runs again", facesAtOnce ? "yes" : "no",
                "yes", facesAtOnce);
    PrintFigure("paints of the key as it was, after a choice", std::to_string(oldFacePaints), "0",
                oldFacePaints == 0);
    const Spread paint = SpreadOf(paintMs);
    PrintFigure("key painted with its new face after the choice, worst", Milliseconds(paint.worst),
                "<= 16.7 ms", paint.worst <= kFrameTargetMs);
    const Spread ratio = SpreadOf(ratios);
    char what[64];
    std::snprintf(what, sizeof what, "write done after the choice / floor %.0f ms, median",
                  KeyMapWriteFloor::Ms());
    PrintFigure(what, Ratio(ratio.median), "<= 1.05", ratio.median <= kWriteTargetRatio);
    PrintFigure("write done after the choice / floor, worst", Ratio(ratio.worst), "<= 1.05",
                ratio.worst <= kWriteTargetRatio);
    const bool met = facesAtOnce && oldFacePaints == 0 && paint.worst <= kFrameTargetMs &&
                     ratio.worst <= kWriteTargetRatio;
    return PrintStall("stall while choices are shown and written") && met;
}

bool KeyAssignmentBench::MeasureQuickChoices(int choices) {
    m_Stall.Start();
    std::optional<SteadyClock::time_point> first;
    bool facesAtOnce = true;
    for (int i = 0; i < choices; ++i) {
        const int keyIndex = i % program::kKeypadKeys;
        const program::KeyFace before = Window().Key(keyIndex).Face();
        const Assignment& assignment =
            kAssignments[static_cast<size_t>(i + 1) % kAssignments.size()];
        const std::optional<SteadyClock::time_point> chosen = Assign(keyIndex, assignment);
        if (!chosen) return Fail("no command was chosen from a key's menu");
        if (!first) first = chosen;
        facesAtOnce &= Window().Key(keyIndex).Face() != before;
        RunUntil([] { return false; }, kBetweenClicksMs);
    }
    const FirstTimeTrue written([this] { return WrittenWhole(); });
    if (!written.WaitMs(kWriteTimeoutMs * choices)) return Fail("quick choices were never written");
    const double ratio = MsBetween(*first, *written.When()) / (choices * KeyMapWriteFloor::Ms());
    char what[64];
    std::snprintf(what, sizeof what, "%d quick choices: new faces at once", choices);
    PrintFigure(what, facesAtOnce ? "yes" : "no", "yes", facesAtOnce);
    std::snprintf(what, sizeof what, "%d quick choices: last write done / %d floors", choices,
                  choices);
    PrintFigure(what, Ratio(ratio), "<= 1.05", ratio <= kWriteTargetRatio);
    std::snprintf(what, sizeof what, "stall during %d quick choices and their writes", choices);
    return PrintStall(what) && facesAtOnce && ratio <= kWriteTargetRatio;
}

bool KeyAssignmentBench::CheckKeypad(e2e::SimulatorProcess& simulator) {
    for (const auto& [keyIndex, assignment] : m_Assigned) {
        const e2e::CommandResult pressed =
            simulator.Control({"press", "#" + std::to_string(keyIndex)});
        if (pressed.exitCode != 0 ||
            pressed.out.find(assignment->keypadSends) == std::string::npos) {
            std::fprintf(stderr, "key %d sends:\n%s%s", keyIndex, pressed.out.c_str(),
                         pressed.err.c_str());
            return Fail("the keypad does not hold a key's new assignment");
        }
    }
    return true;
}

// The offscreen platform says for every menu shown that it can neither raise a window nor grab the
// keyboard, which a menu there needs neither of; everything else the program says is kept.
QtMessageHandler g_KeptMessages = nullptr;

void DropOffscreenMenuNotes(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (g_KeptMessages) g_KeptMessages(type, context, message);
}

int PositiveCount(const char* text) {
    const int count = std::atoi(text);
    return count > 0 ? count : 0;
}

}  // namespace

int Run(int argc, char** argv) {
    int menus = 10;
    int choices = 5;
    int quick = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        int* count = word == "--menus"     ? &menus
                     : word == "--choices" ? &choices
                     : word == "--quick"   ? &quick
                                           : nullptr;
        if (!count || i + 1 == argc || !(*count = PositiveCount(argv[++i]))) {
            std::fprintf(stderr,
                         "usage: key_assignment_bench [--menus N] [--choices N] "
                         "[--quick N]\n");
            return 2;
        }
    }
    ProgramOnSimulator program(argc, argv);
    if (program.Problem()) {
        std::fprintf(stderr, "key_assignment_bench: %s\n", program.Problem());
        return 2;
    }
    // A keypad in use: a key map of its own (a fresh keypad's missing map would be repaired by
    // the program a second after it is read, over the first choices), and a profile, without
    // which a key's menu does not open.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"keymap", "set", "F1", "Ctrl+C"},
          std::vector<std::string>{"profile", "add"}}) {
        const e2e::CommandResult done =
            e2e::RunProgram(VARNELCTL_PATH, args, {"VARNEL_HID=" + program.Simulator().HidSpec()});
        if (done.exitCode != 0) {
            std::fprintf(stderr, "key_assignment_bench: varnelctl %s: %s", args[0].c_str(),
                         done.err.c_str());
            return 2;
        }
    }

    program::KeypadShell shell(program.Host(), program::KeypadShell::Start::Shown);
    if (!shell.Connection() || !WaitForKeypadRead(*shell.Connection())) {
        std::fprintf(stderr, "key_assignment_bench: the keypad was never read\n");
        return 2;
    }
    g_KeptMessages = qInstallMessageHandler(DropOffscreenMenuNotes);
    KeyAssignmentBench bench(shell);
    PrintFigureHeading("a key's new assignment");
    bool met = bench.MeasureMenus(menus);
    met &= !bench.Problem() && bench.MeasureChoices(choices);
    met &= !bench.Problem() && bench.MeasureQuickChoices(quick);
    if (!bench.Problem()) bench.CheckKeypad(program.Simulator());
    if (bench.Problem()) {
        std::fprintf(stderr, "key_assignment_bench: %s\n", bench.Problem());
        return 2;
    }
    return met ? 0 : 1;
}

}  // namespace varnel::bench

int main(int argc, char** argv) {
    return varnel::bench::Run(argc, argv);
}
