// The keypad window's connection against the in-process keypad, its timers on a clock the test
// moves together with the keypad's: plugging and unplugging, the sequence that brings the keypad
// up (with and without arrivals reported), the boot loader, the step buttons, the repair of an
// invalid map, reads cut short, a keypad whose node denies the user, and one run through the real
// device worker's thread.
#include "keypad_connection.h"

#include <gtest/gtest.h>
#include <functional>

#include <QThread>
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device_lock_fixture.h"
#include "device_worker.h"
#include "fake_transport.h"
#include "hidraw_access.h"
#include "in_process_keypad.h"
#include "interface_name.h"
#include "keypad_connection_texts.h"
#include "keypad_events.h"
#include "keypad_protocol.h"
#include "localized_text.h"
#include "lumo_api_library.h"
#include "manual_job_runner.h"
#include "manual_timers.h"
#include "qt_event_loop.h"
#include "scratch_recovery.h"
#include "user_language.h"

namespace varnel::testing {
namespace {

using namespace program;
using std::chrono::milliseconds;
using std::chrono::seconds;
using Lines = std::vector<std::string>;

// The name JobsNamed counts; each run of the job that looks for the keypad carries it.
const QString kPollJob = QStringLiteral("bring the keypad up");

// The simulated keypad starts unplugged, so the test decides when it arrives.
InProcessKeypad::Options Unplugged() {
    InProcessKeypad::Options options;
    options.plugged = false;
    return options;
}

// A key map with F1 and F2 assigned.
KeyMapImage SomeMap() {
    KeyMapImage image = EmptyKeyMap();
    for (int key = 0; key < 2; ++key) {
        WorkingEntry entry = WorkingEntryFor(key);
        SetBit(entry.data(), kMouseLeftBit);
        UpsertEntry(image, entry);
    }
    return image;
}

void PutKeyMap(sim::PersistentState& state, const KeyMapImage& image) {
    // One page is erased first, so the image is programmed onto an erased page of the keypad's
    // persistent state.
    state.dataArea.Erase(kKeyMapAddress, kFlashPageSize);
    state.dataArea.Program(kKeyMapAddress, image);
}

// Records what the connection tells the window, each line with the time of the window's clock.
class SignalLog {
  public:
    // Every signal becomes one timestamped line; keyMapRead also keeps the read in lastRead, and
    // readFailed and writeFailed keep their texts in messages for exact comparison.
    SignalLog(KeypadConnection& connection, const ManualTimers& timers) : m_Timers(timers) {
        QObject::connect(&connection, &KeypadConnection::connectedChanged,
                         [this](bool on) { Add(on ? "connected" : "disconnected"); });
        QObject::connect(&connection, &KeypadConnection::busyChanged,
                         [this](bool on) { Add(on ? "busy" : "not busy"); });
        QObject::connect(&connection, &KeypadConnection::firmwareChanged,
                         [this](uint32_t firmware) {
                             Add("firmware " + QString::number(firmware, 16).toStdString());
                         });
        QObject::connect(&connection, &KeypadConnection::stepChanged,
                         [this](int step) { Add("step " + std::to_string(step)); });
        QObject::connect(&connection, &KeypadConnection::keyControlsEnabled,
                         [this](bool on) { Add(on ? "keys enabled" : "keys disabled"); });
        QObject::connect(&connection, &KeypadConnection::editStateResetRequested,
                         [this](bool clear) { Add(clear ? "reset clearing" : "reset keeping"); });
        QObject::connect(&connection, &KeypadConnection::keyMapRead, [this](const KeyMapRead& r) {
            lastRead = r;
            // Checked in this order: a valid read logs map valid, a complete but not valid one map
            // invalid, and any other map cut short.
            Add(r.valid ? "map valid" : r.complete ? "map invalid" : "map cut short");
        });
        QObject::connect(&connection, &KeypadConnection::macroAreaRead, [this](MacroAreaRead r) {
            Add(r == MacroAreaRead::Failed ? "macros failed" : "macros read");
        });
        QObject::connect(&connection, &KeypadConnection::keyMapResetRequested,
                         [this] { Add("map reset requested"); });
        QObject::connect(&connection, &KeypadConnection::keyMapWritten,
                         [this](bool ok) { Add(ok ? "map written" : "map not written"); });
        QObject::connect(&connection, &KeypadConnection::readFailed, [this](const QString& text) {
            messages.push_back(text);
            Add("read failed");
        });
        QObject::connect(&connection, &KeypadConnection::writeFailed, [this](const QString& text) {
            messages.push_back(text);
            Add("write failed");
        });
        QObject::connect(&connection, &KeypadConnection::ldromBootRecognised,
                         [this] { Add("ldrom boot"); });
        QObject::connect(&connection, &KeypadConnection::firmwareCheckRequested,
                         [this] { Add("firmware check"); });
        QObject::connect(&connection, &KeypadConnection::softwareCheckRequested,
                         [this] { Add("software check"); });
    }

    // The lines since the last call.
    Lines Take() { return std::exchange(m_Lines, {}); }

    std::optional<KeyMapRead> lastRead;
    std::vector<QString> messages;

  private:
    void Add(const std::string& what) {
        // Prefixes the window clock's milliseconds, so a line reads like 5000 firmware 10003; the
        // firmware is printed in hex, which turns 0x010003 into 10003.
        m_Lines.push_back(std::to_string(m_Timers.Now().count()) + " " + what);
    }

    const ManualTimers& m_Timers;
    Lines m_Lines;
};

// One keypad and the window's connection to it, with both clocks moving together.
class ConnectionBench {
  public:
    // Members are built in declaration order, so api, scratch, timers and jobs exist before the
    // connection that borrows them, and the log connects only once the connection exists.
    ConnectionBench(DeviceLock& lock, InProcessKeypad::Options options)
        : keypad(std::move(options)),
          jobs(lock),
          connection({api, lock, scratch.Recovery()}, timers, jobs) {}

    void Advance(milliseconds duration) {
        // Moves the keypad's clock and the window's timers on together and delivers the keypad's
        // arrivals and removals on the way.
        AdvanceTogether(keypad, timers, events, connection, duration);
    }

    void Plug() {
        // The arrival reaches the connection at once, at the current time.
        keypad.Plug();
        events.DeliverTo(connection);
    }
    void Unplug() {
        keypad.Unplug();
        events.DeliverTo(connection);
    }

    // Moves both clocks on with the keypad's arrivals and removals left undelivered, as where
    // nothing reports them.
    void AdvanceUnwatched(milliseconds duration) {
        // Steps of 10 ms, so a duration is rounded up to the next multiple: 15 ms moves both
        // clocks 20 ms.
        for (const milliseconds step(10); duration > milliseconds(0); duration -= step) {
            keypad.Advance(step);
            timers.Advance(step);
        }
    }

    // Numbers of the running timers in kConnectionTimers order, compared by the tests with lists
    // such as {104}.
    std::vector<int> RunningTimers() const {
        std::vector<int> running;
        for (ConnectionTimer timer : kConnectionTimers) {
            if (timers.IsRunning(static_cast<int>(timer))) running.push_back(int(timer));
        }
        return running;
    }

    // Reads the simulated keypad's data area directly, past the connection and the api.
    KeyMapImage KeyMapOnKeypad() const {
        KeyMapImage image{};
        keypad.State().dataArea.Read(kKeyMapAddress, image);
        return image;
    }

    long JobsNamed(const QString& name) const {
        return std::count(jobs.JobsRun().begin(), jobs.JobsRun().end(), name);
    }

    // As the window's profile Reset will: its images emptied, then the core's write.
    void AnswerResetRequests() {
        // With the connection as context, each keyMapResetRequested signal calls ResetKeyMap on
        // it, as the window would.
        QObject::connect(&connection, &KeypadConnection::keyMapResetRequested, &connection,
                         &KeypadConnection::ResetKeyMap);
    }

    InProcessKeypad keypad;
    KeypadEvents events{keypad};
    CLumoAPILibrary api;
    ScratchRecovery scratch;
    ManualTimers timers;
    ManualJobRunner jobs;
    KeypadConnection connection;
    // Declared after the connection, so it is built after it and destroyed before it.
    SignalLog log{connection, timers};
};

// Unplugged, with SomeMap already in the keypad's flash.
InProcessKeypad::Options WithAMap() {
    InProcessKeypad::Options options = Unplugged();
    PutKeyMap(options.state, SomeMap());
    return options;
}

// Unplugged, reporting firmware 0.0.0.
InProcessKeypad::Options VersionZero() {
    InProcessKeypad::Options options = Unplugged();
    options.state.firmware = {0, 0, 0};
    return options;
}

class KeypadConnectionTest : public DeviceLockFixture {
  protected:
    DeviceLock m_Lock;
};

TEST_F(KeypadConnectionTest, PluggingInBringsTheKeypadUpStepByStepAndThenNoTimerRuns) {
    ConnectionBench bench(m_Lock, WithAMap());
    bench.Plug();
    // The keypad's four interfaces arrived; MI_00 and MI_01 among them make it connected.
    EXPECT_EQ(bench.log.Take(), Lines{"0 connected"});
    // Just after the arrival only timer 104 runs and no job has been given to the runner.
    EXPECT_EQ(bench.RunningTimers(), std::vector<int>{104});
    EXPECT_TRUE(bench.jobs.JobsRun().empty()) << "nothing talks to the keypad before it settled";

    bench.Advance(seconds(10));
    // Traced from the arrival at 0: the version and step come at 5 s, the map and macros at 6 s,
    // and the firmware and software checks at 8 s and 9 s.
    EXPECT_EQ(bench.log.Take(), (Lines{"5000 firmware 10003", "5000 step 0", "6000 reset keeping",
                                       "6000 map valid", "6000 macros read", "6000 keys enabled",
                                       "8000 firmware check", "9000 software check"}));
    ASSERT_TRUE(bench.log.lastRead);
    EXPECT_EQ(bench.log.lastRead->image, SomeMap());
    EXPECT_EQ(bench.connection.Firmware(), 0x010003u);
    EXPECT_EQ(bench.connection.Step(), 0);

    // Connected and idle: no timer runs, nothing is asked of the keypad.
    EXPECT_TRUE(bench.RunningTimers().empty());
    // Counts taken before a further minute; they must not move while the keypad sits idle.
    const uint64_t requests = bench.keypad.RequestsReceived();
    const size_t jobs = bench.jobs.JobsRun().size();
    bench.Advance(seconds(60));
    EXPECT_TRUE(bench.log.Take().empty());
    EXPECT_EQ(bench.keypad.RequestsReceived(), requests);
    EXPECT_EQ(bench.jobs.JobsRun().size(), jobs);
}

TEST_F(KeypadConnectionTest, UnpluggingDisconnectsAtOnceKeepsTheCaptionsAndPollsEverySecond) {
    ConnectionBench bench(m_Lock, WithAMap());
    bench.Plug();
    bench.Advance(seconds(10));
    bench.log.Take();

    bench.Unplug();
    EXPECT_EQ(bench.log.Take(), (Lines{"10000 disconnected", "10000 firmware 0"}))
        << "no edit state reset: the captions stay until the next read";
    EXPECT_FALSE(bench.connection.Connected());

    bench.Advance(seconds(8));
    EXPECT_EQ(bench.JobsNamed(kPollJob), 1 + 4) << "once 5 s after the removal, then every second";
    EXPECT_EQ(bench.RunningTimers(), std::vector<int>{104});
    EXPECT_TRUE(bench.log.Take().empty());

    bench.Plug();
    bench.Advance(seconds(5));
    // Back at 18000, the version again comes 5 s after the arrival, at 23000.
    EXPECT_EQ(bench.log.Take(), (Lines{"18000 connected", "23000 firmware 10003"}));
}

TEST_F(KeypadConnectionTest, TheSequenceWaitsForEachJobsResult) {
    ConnectionBench bench(m_Lock, Unplugged());
    bench.Plug();
    // Hold keeps submitted jobs waiting instead of running them.
    bench.jobs.Hold();
    bench.Advance(seconds(5));
    ASSERT_EQ(bench.jobs.Waiting(), 1u) << "the presence poll";
    bench.Advance(seconds(10));
    EXPECT_TRUE(bench.RunningTimers().empty()) << "no next step before the poll's result";
    EXPECT_EQ(bench.jobs.Waiting(), 1u);
    EXPECT_EQ(bench.keypad.RequestsReceived(), 0u) << "nothing talks to the keypad outside a job";

    // Release runs the held poll and delivers its result; only then does the sequence move on to
    // timer 103.
    bench.jobs.Release();
    EXPECT_EQ(bench.connection.Firmware(), 0x010003u);
    EXPECT_EQ(bench.RunningTimers(), std::vector<int>{103});
}

TEST_F(KeypadConnectionTest, APresenceResultFromBeforeTheKeypadLeftIsDropped) {
    ConnectionBench bench(m_Lock, Unplugged());
    bench.Plug();
    bench.jobs.Hold();
    bench.Advance(seconds(5));
    bench.jobs.RunHeld();  // the keypad answered with its version, but the result is not back yet
    bench.Unplug();
    bench.log.Take();
    // The result arrives after the removal and must change nothing: no connection, no firmware, no
    // log line.
    bench.jobs.Release();
    EXPECT_FALSE(bench.connection.Connected());
    EXPECT_EQ(bench.connection.Firmware(), 0u);
    EXPECT_TRUE(bench.log.Take().empty());
    EXPECT_EQ(bench.RunningTimers(), std::vector<int>{104}) << "the poll the removal started";
}

TEST_F(KeypadConnectionTest, StartLooksForTheKeypadAndPollsOnlyWhileItIsNotThere) {
    struct Case {
        const char* what;
        bool plugged;
        bool arrivalsReported;
        std::vector<int> timers;
        Lines log;
    };
    // Start's argument says whether arrivals are reported: a keypad already there connects at
    // once; without one timer 102 runs, and 104 as well when nothing will report an arrival.
    const Case cases[] = {
        {"a keypad there", true, true, {104}, {"0 connected", "0 keys disabled"}},
        {"no keypad", false, true, {102}, {}},
        {"no keypad and no notifier", false, false, {102, 104}, {}},
    };
    for (const Case& c : cases) {
        // Default options have the keypad plugged; Unplugged() clears that.
        ConnectionBench bench(m_Lock, c.plugged ? InProcessKeypad::Options{} : Unplugged());
        bench.connection.Start(c.arrivalsReported);
        EXPECT_EQ(bench.RunningTimers(), c.timers) << c.what;
        EXPECT_EQ(bench.log.Take(), c.log) << c.what;
    }
}

TEST_F(KeypadConnectionTest, WithoutNotificationsThePollFindsAKeypadPluggedLaterAndReadsIt) {
    ConnectionBench bench(m_Lock, WithAMap());
    bench.connection.Start(false);
    // Without notifications the poll runs each second, at 1000 and 2000 within these 2.5 s.
    bench.AdvanceUnwatched(milliseconds(2500));
    EXPECT_EQ(bench.JobsNamed(kPollJob), 2) << "once a second while the keypad is not there";
    EXPECT_EQ(bench.log.Take(), Lines{"1000 software check"});

    bench.keypad.Plug();  // its arrival reaches nobody
    bench.AdvanceUnwatched(seconds(4));
    // The poll at 3000 finds the keypad plugged at 2500 and its version comes at the same time, so
    // the map follows at 4000 rather than 5 s after the arrival.
    EXPECT_EQ(bench.log.Take(), (Lines{"3000 connected", "3000 firmware 10003", "3000 step 0",
                                       "4000 reset keeping", "4000 map valid", "4000 macros read",
                                       "4000 keys enabled", "6000 firmware check"}));
    ASSERT_TRUE(bench.log.lastRead);
    EXPECT_EQ(bench.log.lastRead->image, SomeMap());
}

// A keypad the system lists but whose node denies this user: it counts as there, every open of
// it fails, and the version never comes.
TEST_F(KeypadConnectionTest, ANodeThatDeniesTheUserIsToldOnceEachTimeTheKeypadComes) {
    // denied is what the probe returns; messages is how many access-denied texts each arrival must
    // produce.
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> denied;
        size_t messages;  // each time the keypad came
    };
    const Case cases[] = {
        {"the node denies the user", "/dev/hidraw7", 1},
        {"the keypad just does not answer", std::nullopt, 0},
    };
    // Interfaces 0 and 1 of the application keypad at one location, the pair whose arrival marks
    // it connected.
    const std::vector<QString> names = {
        HidInterfaceName({kApplicationVid, kApplicationPid, 0}, u"1-1"),
        HidInterfaceName({kApplicationVid, kApplicationPid, 1}, u"1-1")};
    for (const Case& c : cases) {
        ScopedFakeTransport transport;
        transport.Keypad().interfaces = ApplicationInterfaces();
        // Every open fails, so the version never comes and the connection keeps polling.
        transport.Keypad().openFails = true;
        CLumoAPILibrary api;
        ScratchRecovery scratch;
        ManualTimers timers;
        ManualJobRunner jobs(m_Lock);
        KeypadConnection connection({api, m_Lock, scratch.Recovery()}, timers, jobs);
        int probes = 0;
        // Counts each call and hands the connection the denied node, if any.
        connection.SetDeniedNodeProbe([&] {
            ++probes;
            return c.denied;
        });
        SignalLog log(connection, timers);
        // Built with the api's own language, so it matches the text the connection sends.
        const QString told =
            c.denied ? KeypadAccessDeniedText(*c.denied, api.GetUiLanguage()) : QString();

        // Arrivals go straight to the connection; only the fake transport stands behind it here.
        for (const QString& name : names) connection.InterfaceArrived(name);
        timers.Advance(seconds(60));
        EXPECT_TRUE(connection.Connected()) << c.what;
        EXPECT_GE(probes, 10) << c.what << ": asked at every poll";
        // Despite ten or more probes, the text comes once per arrival, and never when no node is
        // denied.
        EXPECT_EQ(log.messages, std::vector<QString>(c.messages, told)) << c.what;

        // Unplugged and plugged in again: the next series of polls tells it once more.
        for (const QString& name : names) connection.InterfaceRemoved(name);
        for (const QString& name : names) connection.InterfaceArrived(name);
        timers.Advance(seconds(60));
        EXPECT_EQ(log.messages, std::vector<QString>(2 * c.messages, told)) << c.what;
        // No write reached the keypad in either case.
        EXPECT_EQ(transport.Keypad().writes.size(), 0u) << c.what;
    }
}

TEST_F(KeypadConnectionTest, TheAccessDeniedTextNamesTheNodeAndTheUdevRuleInBothLanguages) {
    // For 1033 and kKoreanLanguage, each text must name the node in parentheses, the udev rule and
    // its rules directory, and the two must differ.
    for (const uint16_t language : {uint16_t{1033}, kKoreanLanguage}) {
        const QString text = KeypadAccessDeniedText("/dev/hidraw7", language);
        EXPECT_TRUE(text.contains(QLatin1String("(/dev/hidraw7)"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(kKeypadUdevRule))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("/etc/udev/rules.d/"))) << text.toStdString();
    }
    EXPECT_NE(KeypadAccessDeniedText("/dev/hidraw7", 1033),
              KeypadAccessDeniedText("/dev/hidraw7", kKoreanLanguage));
}

TEST_F(KeypadConnectionTest, EveryMessageReadsInEnglishOrKoreanWithItsReasonAndStep) {
    const QString reason = QStringLiteral("<reason>");
    const struct {
        const char* what;
        std::function<QString(uint16_t)> text;
        bool withReason;
    } cases[] = {
        {"not found", [&](uint16_t l) { return KeypadNotFoundText(reason, l); }, true},
        {"not read", [&](uint16_t l) { return KeypadNotReadText(reason, l); }, true},
        {"map cut short", [](uint16_t l) { return KeyMapCutShortText(l); }, false},
        {"macros cut short", [](uint16_t l) { return MacrosCutShortText(l); }, false},
        {"transfer unfinished", [](uint16_t l) { return InterruptedTransferNotFinishedText(l); },
         false},
        {"map not written", [&](uint16_t l) { return KeyMapNotWrittenText(reason, l); }, true},
        {"step not sent", [&](uint16_t l) { return StepNotSentText(5, reason, l); }, true},
        {"in use", [](uint16_t l) { return KeypadInUseText(l); }, false},
    };
    for (const auto& c : cases) {
        // Each message must exist in English, differ in Korean, and carry the reason exactly when
        // its case takes one.
        const QString english = c.text(kLangEnglishUS);
        const QString korean = c.text(kKoreanLanguage);
        EXPECT_FALSE(english.isEmpty()) << c.what;
        EXPECT_NE(english, korean) << c.what;
        // A character the test expects in every Korean text.
        EXPECT_TRUE(korean.contains(QChar(u'키'))) << c.what << ": " << korean.toStdString();
        EXPECT_EQ(english.contains(reason), c.withReason) << c.what;
        EXPECT_EQ(korean.contains(reason), c.withReason) << c.what;
    }
    // The step number shows as STEP5 in the Korean text even with no reason given.
    EXPECT_TRUE(StepNotSentText(5, {}, kKoreanLanguage).contains(QLatin1String("STEP5")));
}

TEST_F(KeypadConnectionTest, AKeypadFoundInItsBootLoaderMakesTheConnectionBusy) {
    ConnectionBench bench(m_Lock, Unplugged());
    bench.Plug();
    bench.Advance(seconds(5));
    ASSERT_EQ(bench.RunningTimers(), std::vector<int>{103});
    bench.log.Take();
    // A restart request carrying kRestartSwitchMode, sent through the api outside any job; a
    // second later the keypad is in its boot loader.
    uint8_t restart[kRequestSize] = {kCodeRestart, kRestartSwitchMode};
    ASSERT_TRUE(bench.api.Command(restart));
    bench.Advance(seconds(1));
    ASSERT_EQ(bench.keypad.Mode(), sim::KeypadMode::BootLoader);

    // The removal logs at 5000; the boot loader's arrival at 6000 resets the edit state and makes
    // the connection busy with the keys enabled, but reads nothing.
    EXPECT_TRUE(bench.connection.Busy());
    EXPECT_EQ(bench.log.Take(), (Lines{"5000 disconnected", "5000 firmware 0", "6000 reset keeping",
                                       "6000 busy", "6000 keys enabled"}))
        << "the boot loader's arrival does nothing, and no map is read or repaired";

    // Busy: the keypad's coming back starts no presence poll of its own.
    bench.Advance(seconds(5));
    // The presence poll is stopped by hand, so any timer running after the return could only come
    // from the keypad's arrival while busy.
    bench.timers.Stop(int(ConnectionTimer::PresencePoll));
    // The same restart sent to the boot loader brings the application back.
    bench.api.BootCommand(restart);
    bench.Advance(seconds(1));
    EXPECT_TRUE(bench.connection.Connected());
    EXPECT_TRUE(bench.RunningTimers().empty());
}

TEST_F(KeypadConnectionTest, StepFiveSendsStepFourAndShowsItAtOnce) {
    ConnectionBench bench(m_Lock, WithAMap());
    bench.Plug();
    bench.Advance(seconds(10));
    bench.log.Take();
    bench.jobs.Hold();
    // SelectStep(5) logs step 4 and the keypad gets 4; as in the repair case below, where STEP4 is
    // step 3, the value is one below the button's number.
    bench.connection.SelectStep(5);
    EXPECT_EQ(bench.log.Take(), Lines{"10000 step 4"}) << "shown before the keypad has it";
    EXPECT_EQ(bench.keypad.State().step, 0);
    bench.jobs.Release();
    EXPECT_EQ(bench.keypad.State().step, 4);
}

TEST_F(KeypadConnectionTest, AnInvalidMapIsRepairedWithThePendingImageOrAnEmptyMap) {
    // pending, if set, goes into the recovery store before the keypad arrives; onKeypad and step
    // are what the keypad must hold afterwards.
    struct Case {
        const char* what;
        std::optional<KeyMapImage> pending;
        Lines log;
        KeyMapImage onKeypad;
        int step;
    };
    // Without a pending image the invalid map asks for a reset at 7000 and gets the empty map and
    // step 3; with one, the interrupted write is finished so the read at 6000 already finds the
    // map valid.
    const Case cases[] = {
        {"a fresh keypad gets an empty map and STEP4",
         std::nullopt,
         // The keys wait for the repair, which would write over what they changed.
         {"6000 reset keeping", "6000 map invalid", "6000 macros read", "6000 keys disabled",
          "7000 map reset requested", "7000 step 3", "7000 map written", "7000 keys enabled"},
         EmptyKeyMap(),
         3},
        {"a write cut short is finished from its recovery file",
         SomeMap(),
         {"6000 reset keeping", "6000 map valid", "6000 macros read", "6000 keys enabled",
          "8000 firmware check", "9000 software check"},
         SomeMap(),
         0},
    };
    for (const Case& c : cases) {
        ConnectionBench bench(m_Lock, Unplugged());
        // Without this the reset request would go unanswered and nothing would be written.
        bench.AnswerResetRequests();
        if (c.pending) {
            ASSERT_TRUE(bench.scratch.Recovery().BeginKeyMap(*c.pending));
        }
        bench.Plug();
        // The first 5 s bring the version; their lines are dropped, and the next 5 s cover the
        // read and any repair.
        bench.Advance(seconds(5));
        bench.log.Take();
        bench.Advance(seconds(5));

        EXPECT_EQ(bench.log.Take(), c.log) << c.what;
        EXPECT_EQ(bench.KeyMapOnKeypad(), c.onKeypad) << c.what;
        EXPECT_EQ(bench.keypad.State().step, c.step) << c.what;
        // Either way the recovery entry is used up and no message is shown.
        EXPECT_FALSE(bench.scratch.Recovery().Pending(RecoveredArea::KeyMap)) << c.what;
        EXPECT_TRUE(bench.log.messages.empty()) << c.what;
    }
}

TEST_F(KeypadConnectionTest, AReadThatFailsIsReportedAndNeverRepairedOver) {
    struct Case {
        const char* what;
        const char* fault;
        QString refusal;
        Lines log;
        QString message;
    };
    // The text the runner refuses jobs with in the second case; the message must carry it as the
    // reason.
    const QString inUse = KeypadInUseText(kLangEnglishUS);
    const Case cases[] = {
        {"the keypad unplugged in the middle of the key map",
         "unplug-after:3",
         {},
         {"6000 reset keeping", "6000 map cut short", "6000 macros failed", "6000 read failed",
          "6000 keys disabled", "6000 disconnected", "6000 firmware 0"},
         KeyMapCutShortText(kLangEnglishUS)},
        {"another program holding the keypad",
         nullptr,
         inUse,
         {"6000 reset keeping", "6000 read failed", "6000 keys disabled"},
         KeypadNotReadText(inUse, kLangEnglishUS)},
    };
    for (const Case& c : cases) {
        ConnectionBench bench(m_Lock, Unplugged());
        bench.AnswerResetRequests();
        bench.Plug();
        bench.Advance(seconds(5));
        bench.log.Take();
        const KeyMapImage before = bench.KeyMapOnKeypad();

        // The first case unplugs the keypad partway through the read by its fault string; the
        // second makes the runner refuse jobs with inUse for this one second.
        if (c.fault) bench.keypad.ApplyFault(c.fault);
        bench.jobs.Refuse(c.refusal);
        bench.Advance(seconds(1));
        // Refusals end before the later checks.
        bench.jobs.Refuse({});
        EXPECT_EQ(bench.log.Take(), c.log) << c.what;
        EXPECT_EQ(bench.log.messages, std::vector<QString>{c.message}) << c.what;

        // Three more seconds bring only the firmware and software checks: a failed read starts no
        // repair and writes nothing.
        bench.Advance(seconds(3));
        EXPECT_EQ(bench.log.Take(), (Lines{"8000 firmware check", "9000 software check"}))
            << c.what << ": no repair";
        EXPECT_EQ(bench.KeyMapOnKeypad(), before) << c.what << ": nothing was written";
    }
}

TEST_F(KeypadConnectionTest, AVersionOfZeroIsAskedForAgainEveryFiveSeconds) {
    ConnectionBench bench(m_Lock, VersionZero());
    bench.Plug();
    // 20.5 s takes in the polls at 5, 10, 15 and 20 s but not the one at 25 s.
    bench.Advance(milliseconds(20500));
    EXPECT_EQ(bench.JobsNamed(kPollJob), 4) << "at 5, 10, 15 and 20 s";
    EXPECT_EQ(bench.RunningTimers(), std::vector<int>{104});
    EXPECT_EQ(bench.log.Take(), (Lines{"0 connected", "5000 step 0"}))
        << "no key map read without a version";
}

TEST_F(KeypadConnectionTest, TheLdromBootsArrivalIsRecognisedAndNothingElse) {
    ConnectionBench bench(m_Lock, Unplugged());
    // A device with the LDROM boot ids and interface -1 arrives on a connection that was never
    // started.
    bench.connection.InterfaceArrived(
        HidInterfaceName({kLdromBootVid, kLdromBootPid, -1}, u"7&1b3&0&0000"));
    // It is recognised, but starts no timer and runs no job.
    EXPECT_EQ(bench.log.Take(), Lines{"0 ldrom boot"});
    EXPECT_TRUE(bench.RunningTimers().empty());
    EXPECT_TRUE(bench.jobs.JobsRun().empty());
}

TEST_F(KeypadConnectionTest, TheBootLoadersRemovalIsIgnored) {
    ConnectionBench bench(m_Lock, WithAMap());
    bench.Plug();
    bench.Advance(seconds(10));
    bench.log.Take();
    // A boot loader leaving while the application keypad is connected changes nothing.
    bench.connection.InterfaceRemoved(
        HidInterfaceName({kBootLoaderVid, kBootLoaderPid, -1}, u"7&2f1a9c4&0&0000"));
    EXPECT_TRUE(bench.connection.Connected());
    EXPECT_TRUE(bench.log.Take().empty());
    EXPECT_TRUE(bench.RunningTimers().empty());
}

TEST_F(KeypadConnectionTest, ShowSetsTheConnectionFlagToThePresenceTest) {
    ConnectionBench bench(m_Lock, WithAMap());
    bench.Plug();
    bench.Advance(seconds(10));
    bench.keypad.Unplug();  // its removal has not been delivered yet
    bench.log.Take();
    // Show tests presence itself and logs the disconnection the events had not delivered yet.
    bench.connection.Show();
    EXPECT_EQ(bench.log.Take(), Lines{"10000 disconnected"});
}

// The real worker: the jobs run on its thread and their results come back through the event
// loop, so the connection's state changes only once the loop has run.
TEST_F(KeypadConnectionTest, ThroughTheDeviceWorkerTheResultsComeBackOnTheWindowsThread) {
    // A core application gives the worker's results an event loop to come back through.
    ScopedCoreApplication application;
    InProcessKeypad keypad(WithAMap());
    CLumoAPILibrary api;
    ScratchRecovery scratch;
    ManualTimers timers;
    // The worker runs jobs on its own thread in real time, while the connection's timers are still
    // moved by hand.
    DeviceWorker worker(m_Lock, milliseconds(2000), kLangEnglishUS);
    KeypadConnection connection({api, m_Lock, scratch.Recovery()}, timers, worker);
    std::vector<QThread*> threads;
    std::optional<KeyMapRead> read;
    QObject::connect(&connection, &KeypadConnection::keyMapRead, [&](const KeyMapRead& r) {
        read = r;
        threads.push_back(QThread::currentThread());
    });
    QObject::connect(&connection, &KeypadConnection::firmwareChanged,
                     [&] { threads.push_back(QThread::currentThread()); });
    keypad.Plug();

    connection.Start();
    EXPECT_FALSE(connection.Connected()) << "the presence test's result is not back yet";
    // RunEventsUntil pumps the loop until the result has been applied.
    ASSERT_TRUE(RunEventsUntil([&] { return connection.Connected(); }));

    // Each second moved starts the next step of the sequence; its result is awaited through the
    // loop.
    timers.Advance(seconds(1));
    ASSERT_TRUE(RunEventsUntil([&] { return connection.Firmware() != 0; }));
    timers.Advance(seconds(1));
    ASSERT_TRUE(RunEventsUntil([&] { return read.has_value(); }));
    EXPECT_TRUE(read->valid);
    EXPECT_EQ(read->image, SomeMap());
    // Both signals were emitted on the test's own thread, not the worker's.
    EXPECT_EQ(threads, (std::vector<QThread*>(2, QThread::currentThread())));
}

}  // namespace
}  // namespace varnel::testing
