// The keypad window's transfers run here, off its thread: one worker thread takes the jobs in the
// order they were posted, one at a time, each under the device lock. Progress and results come
// back as signals on the thread that made the worker, from its event loop, so the window only
// presents them.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "device_job_runner.h"
#include "device_lock.h"

namespace varnel::program {

class DeviceWorker final : public QObject, public DeviceJobRunner {
    Q_OBJECT

  public:
    // `lock` is the program's device lock, which the jobs also hand to the transfers; a job that
    // does not get it within `lockTimeout` fails with KeypadInUseText in `language`
    // (GetUiLanguage).
    DeviceWorker(DeviceLock& lock, std::chrono::milliseconds lockTimeout, uint16_t language,
                 QObject* parent = nullptr);
    // The job that runs finishes (one still waiting for the device lock waits out its time-out)
    // and its signals are dropped; the jobs waiting their turn are dropped.
    ~DeviceWorker() override;

    // Queues a job behind those posted before it; returns its number (1, 2, ...), which its
    // signals carry.
    quint64 Post(DeviceJob job);
    // DeviceJobRunner: as Post, and `done` is called right after the job's finished signal.
    void Run(DeviceJob job, Done done) override;

  signals:
    void started(quint64 jobId, const QString& name);
    void progress(quint64 jobId, int done, int total);
    void finished(quint64 jobId, bool ok, const QString& message);

  private:
    struct QueuedJob {
        quint64 id = 0;
        DeviceJob job;
        Done done;
    };

    quint64 Enqueue(DeviceJob job, Done done);

    void RunJobs();
    JobResult Run(const QueuedJob& queued);
    // Runs `emitter` on this object's thread (the caller's), as long as this object lives.
    void Deliver(std::function<void()> emitter);

    DeviceLock& m_Lock;
    const std::chrono::milliseconds m_LockTimeout;
    const uint16_t m_nLanguage;
    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<QueuedJob> m_Queue;
    quint64 m_nLastId = 0;
    bool m_bStopping = false;
    std::unique_ptr<QThread> m_pThread;
};

}  // namespace varnel::program
