// The device worker: jobs one at a time in the order posted, each under the device lock, off the
// caller's thread, with progress and results back on the caller's thread.
#include "device_worker.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "device_lock_fixture.h"
#include "keypad_connection_texts.h"
#include "localized_text.h"
#include "qt_event_loop.h"
#include "user_language.h"

namespace varnel::program {
namespace {

using std::chrono::milliseconds;

// One record per finished signal: the job id, whether the job succeeded, and its message.
struct Finished {
    quint64 id;
    bool ok;
    QString message;
};

// The worker shares m_Lock with the test, so jobs can take that same lock again. Every finished
// signal is recorded with the thread that delivered it.
class DeviceWorkerTest : public DeviceLockFixture {
  protected:
    DeviceWorkerTest() {
        QObject::connect(&m_Worker, &DeviceWorker::finished,
                         [this](quint64 id, bool ok, const QString& message) {
                             m_Finished.push_back({id, ok, message});
                             // The recording lambda runs where the signal is delivered, so
                             // m_SignalThreads shows which thread the worker reports on.
                             m_SignalThreads.push_back(QThread::currentThread());
                         });
    }

    bool WaitForFinished(size_t count) {
        // Runs Qt events until count results have arrived. It returns false if RunEventsUntil
        // gives up first.
        return testing::RunEventsUntil([&] { return m_Finished.size() >= count; });
    }

    testing::ScopedCoreApplication m_Application;
    DeviceLock m_Lock;
    // Built on the shared lock, with 100 ms and the Korean language. The language reappears in the
    // lock failure text checked below.
    DeviceWorker m_Worker{m_Lock, milliseconds(100), kKoreanLanguage};
    std::vector<Finished> m_Finished;
    std::vector<QThread*> m_SignalThreads;
};

TEST_F(DeviceWorkerTest, RunsJobsOneAtATimeInTheOrderPosted) {
    std::mutex mutex;
    std::vector<int> steps;
    // running counts the job bodies in progress at once. A job reports ok only if it was alone, so
    // any overlap shows up as a failed result.
    std::atomic<int> running = 0;
    std::vector<quint64> ids;
    for (int job = 1; job <= 3; ++job) {
        ids.push_back(
            m_Worker.Post({QStringLiteral("job %1").arg(job), [&, job](const JobProgress&) {
                               const bool alone = ++running == 1;
                               // The sleep widens the window in which a second job would overlap
                               // if jobs ran side by side.
                               std::this_thread::sleep_for(milliseconds(10));
                               {
                                   std::lock_guard guard(mutex);
                                   steps.push_back(job);
                               }
                               --running;
                               return JobResult{alone, QString::number(job)};
                           }}));
    }
    ASSERT_TRUE(WaitForFinished(3));
    // Post hands out ids starting at 1 and rising by one per job.
    EXPECT_EQ(ids, (std::vector<quint64>{1, 2, 3}));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_Finished[i].id, ids[i]);
        EXPECT_TRUE(m_Finished[i].ok) << "job " << i + 1 << " ran beside another";
        EXPECT_EQ(m_Finished[i].message, QString::number(i + 1));
    }
}

TEST_F(DeviceWorkerTest, JobsRunOffTheCallersThreadAndTheirSignalsComeBackToIt) {
    QThread* jobThread = nullptr;
    std::vector<std::pair<int, int>> progress;
    std::vector<QString> started;
    QObject::connect(&m_Worker, &DeviceWorker::progress, [&](quint64 id, int done, int total) {
        EXPECT_EQ(id, 1u);
        progress.emplace_back(done, total);
        m_SignalThreads.push_back(QThread::currentThread());
    });
    QObject::connect(&m_Worker, &DeviceWorker::started, [&](quint64 id, const QString& name) {
        EXPECT_EQ(id, 1u);
        started.push_back(name);
        m_SignalThreads.push_back(QThread::currentThread());
    });
    m_Worker.Post({QStringLiteral("read key map"), [&](const JobProgress& report) {
                       jobThread = QThread::currentThread();
                       // report is called on the job's thread. The worker carries each call back
                       // as a progress signal with the job's id.
                       for (int done = 1; done <= 3; ++done) report(done, 3);
                       return JobResult{true, {}};
                   }});
    ASSERT_TRUE(WaitForFinished(1));
    EXPECT_NE(jobThread, QThread::currentThread());
    EXPECT_EQ(started, (std::vector<QString>{QStringLiteral("read key map")}));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // The five recorded threads come from one started, three progress and one finished signal, and
    // all must be the test's thread.
    ASSERT_EQ(m_SignalThreads.size(), 5u);
    for (QThread* thread : m_SignalThreads) EXPECT_EQ(thread, QThread::currentThread());
}

TEST_F(DeviceWorkerTest, AsAJobRunnerItHandsTheResultBackOnTheCallersThreadAfterFinished) {
    std::vector<std::string> order;
    QObject::connect(&m_Worker, &DeviceWorker::finished, [&] { order.push_back("finished"); });
    QThread* doneThread = nullptr;
    JobResult got;
    // Run is reached through the DeviceJobRunner interface, and the result goes to the callback
    // instead of being returned.
    DeviceJobRunner& runner = m_Worker;
    runner.Run({QStringLiteral("read version"),
                [](const JobProgress&) {
                    return JobResult{false, QStringLiteral("no reply")};
                }},
               [&](const JobResult& result) {
                   order.push_back("done");
                   doneThread = QThread::currentThread();
                   got = result;
               });
    ASSERT_TRUE(testing::RunEventsUntil([&] { return doneThread != nullptr; }));
    EXPECT_EQ(doneThread, QThread::currentThread());
    // The finished signal is emitted before the callback runs, and a failed result's message
    // passes through unchanged.
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "done"}));
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.message, QStringLiteral("no reply"));
}

TEST_F(DeviceWorkerTest, AJobHoldsTheDeviceLockThroughout) {
    m_Worker.Post({QStringLiteral("write key map"), [this](const JobProgress&) {
                       // The transfers a job runs take the lock again on its thread.
                       std::lock_guard nested(m_Lock);
                       return JobResult{!AnotherProcessGetsIt(), {}};
                   }});
    ASSERT_TRUE(WaitForFinished(1));
    EXPECT_TRUE(m_Finished[0].ok) << "another process got the lock while the job ran";
    EXPECT_TRUE(AnotherProcessGetsIt()) << "released after the job";
}

TEST_F(DeviceWorkerTest, AJobThatCannotGetTheLockFailsSayingAnotherProgramUsesTheKeypad) {
    // While another process holds the lock, the job body never runs. The failure message is
    // KeypadInUseText in the worker's language, not in any caller's.
    auto other = std::make_unique<OtherProcessHold>();
    std::atomic<int> ran = 0;
    const auto job = [&ran](const JobProgress&) {
        ++ran;
        return JobResult{true, {}};
    };
    m_Worker.Post({QStringLiteral("read macros"), job});
    ASSERT_TRUE(WaitForFinished(1));
    EXPECT_FALSE(m_Finished[0].ok);
    EXPECT_EQ(m_Finished[0].message, KeypadInUseText(kKoreanLanguage))
        << "in the worker's language";
    EXPECT_EQ(ran, 0);

    // Destroying the holder closes its file, which frees the flock, so the same job then runs
    // normally.
    other.reset();
    m_Worker.Post({QStringLiteral("read macros"), job});
    ASSERT_TRUE(WaitForFinished(2));
    EXPECT_TRUE(m_Finished[1].ok);
    EXPECT_EQ(ran, 1);
}

TEST_F(DeviceWorkerTest, AJobThatThrowsFailsWithTheReasonAndTheNextOneRuns) {
    // A thrown exception becomes a failed result carrying the exception's what() text. The lock is
    // given back, and the queue moves on to the next job.
    m_Worker.Post({QStringLiteral("bad"), [](const JobProgress&) -> JobResult {
                       throw std::runtime_error("no memory for the map");
                   }});
    m_Worker.Post({QStringLiteral("good"), [](const JobProgress&) { return JobResult{true, {}}; }});
    ASSERT_TRUE(WaitForFinished(2));
    EXPECT_FALSE(m_Finished[0].ok);
    EXPECT_EQ(m_Finished[0].message, QStringLiteral("no memory for the map"));
    EXPECT_TRUE(m_Finished[1].ok);
    EXPECT_TRUE(AnotherProcessGetsIt()) << "the lock went with the exception";
}

// No shared worker here, so the test controls exactly when its worker is destroyed.
class DeviceWorkerLifetimeTest : public DeviceLockFixture {
  protected:
    testing::ScopedCoreApplication m_Application;
};

TEST_F(DeviceWorkerLifetimeTest, DestroyedWithJobsWaitingItFinishesTheRunningOneAndDropsTheRest) {
    DeviceLock lock;
    std::atomic<bool> firstStarted = false;
    std::atomic<bool> firstEnded = false;
    std::atomic<int> othersRan = 0;
    std::promise<void> letFirstEnd;
    std::thread release;
    int delivered = 0;
    // receiver outlives the worker, so any started or finished signal still pending after
    // destruction would reach these counters during RunEventsFor below.
    QObject receiver;
    {
        // Posting three jobs and destroying the worker while the first runs: its destructor waits
        // for the running job but drops the two still queued.
        DeviceWorker worker(lock, milliseconds(100), kLangEnglishUS);
        QObject::connect(&worker, &DeviceWorker::started, &receiver, [&] { ++delivered; });
        QObject::connect(&worker, &DeviceWorker::finished, &receiver, [&] { ++delivered; });
        worker.Post({QStringLiteral("first"),
                     [&, ending = letFirstEnd.get_future().share()](const JobProgress&) {
                         firstStarted = true;
                         ending.wait();
                         firstEnded = true;
                         return JobResult{true, {}};
                     }});
        for (int i = 0; i < 2; ++i) {
            worker.Post({QStringLiteral("later"), [&](const JobProgress&) {
                             ++othersRan;
                             return JobResult{true, {}};
                         }});
        }
        while (!firstStarted) std::this_thread::sleep_for(milliseconds(1));
        // This thread is about to block in the worker's destructor, so the first job has to be
        // released from another thread, 30 ms later.
        release = std::thread([&] {
            std::this_thread::sleep_for(milliseconds(30));
            letFirstEnd.set_value();
        });
    }  // waits for the first job
    release.join();
    EXPECT_TRUE(firstEnded);
    // Processes pending events so that any late signal would be counted.
    testing::RunEventsFor(milliseconds(20));
    EXPECT_EQ(othersRan, 0);
    EXPECT_EQ(delivered, 0) << "nothing arrives from a worker that is gone";
    // The lock is free again once the worker is gone.
    EXPECT_TRUE(AnotherProcessGetsIt());
}

}  // namespace
}  // namespace varnel::program
