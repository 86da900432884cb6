/*
 * Runs device jobs one at a time on a worker thread that the constructor starts. Enqueue numbers
 * each job and appends it under m_Mutex, then wakes the thread. RunJobs takes the jobs in order
 * and runs each under the device lock, with a time-out. Deliver posts the started, progress and
 * finished signals back to this object's thread. The destructor sets the stop flag, drops the
 * waiting jobs and joins the thread.
 */
#include "device_worker.h"

#include <exception>

#include "keypad_connection_texts.h"

namespace varnel::program {

DeviceWorker::DeviceWorker(DeviceLock& lock, std::chrono::milliseconds lockTimeout,
                           uint16_t language, QObject* parent)
    : QObject(parent),
      m_Lock(lock),
      m_LockTimeout(lockTimeout),
      m_nLanguage(language),
      m_pThread(QThread::create([this] { RunJobs(); })) {
    m_pThread->setObjectName(QStringLiteral("device worker"));
    m_pThread->start();
}

DeviceWorker::~DeviceWorker() {
    {
        std::lock_guard guard(m_Mutex);
        // Clearing the queue means the waiting jobs never run; only a job already taken finishes
        // before wait returns.
        m_bStopping = true;
        m_Queue.clear();
    }
    m_Posted.notify_all();
    m_pThread->wait();
    // What the last job delivered is still queued for this object: its destruction drops it.
}

quint64 DeviceWorker::Post(DeviceJob job) {
    return Enqueue(std::move(job), {});
}

void DeviceWorker::Run(DeviceJob job, Done done) {
    Enqueue(std::move(job), std::move(done));
}

quint64 DeviceWorker::Enqueue(DeviceJob job, Done done) {
    quint64 id;
    {
        std::lock_guard guard(m_Mutex);
        // Ids start at 1 and rise by one per job. They are counted under the mutex, so two posting
        // threads never get the same id.
        id = ++m_nLastId;
        m_Queue.push_back({id, std::move(job), std::move(done)});
    }
    m_Posted.notify_one();
    return id;
}

void DeviceWorker::RunJobs() {
    for (;;) {
        QueuedJob queued;
        {
            std::unique_lock guard(m_Mutex);
            m_Posted.wait(guard, [this] { return m_bStopping || !m_Queue.empty(); });
            // Stopping wins over a non-empty queue, so no job starts once the destructor has
            // begun.
            if (m_bStopping) return;
            queued = std::move(m_Queue.front());
            m_Queue.pop_front();
        }
        const quint64 id = queued.id;
        Deliver([this, id, name = queued.job.name] { emit started(id, name); });
        // This is the private overload that takes the lock and runs the job, not the public Run
        // that queues it.
        const JobResult result = Run(queued);
        // done travels inside the posted call, so it runs on the caller's thread right after
        // finished.
        Deliver([this, id, result, done = std::move(queued.done)] {
            emit finished(id, result.ok, result.message);
            if (done) done(result);
        });
    }
}

JobResult DeviceWorker::Run(const QueuedJob& queued) {
    // If the lock is not won within the time-out, the job never runs and fails with the in-use
    // text.
    if (!m_Lock.try_lock_for(m_LockTimeout)) return {false, KeypadInUseText(m_nLanguage)};
    // adopt_lock hands the lock that is already held to the guard, which releases it on every
    // return from the try block.
    std::lock_guard held(m_Lock, std::adopt_lock);
    const JobProgress report = [this, id = queued.id](int done, int total) {
        Deliver([this, id, done, total] { emit progress(id, done, total); });
    };
    // An exception must not end the program from this thread; the job fails with its text.
    try {
        return queued.job.run(report);
    } catch (const std::exception& error) {
        return {false, QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {false, QStringLiteral("The job failed unexpectedly.")};
    }
}

void DeviceWorker::Deliver(std::function<void()> emitter) {
    // Posted to this object: it runs in its thread's event loop, and is dropped with it.
    QMetaObject::invokeMethod(this, std::move(emitter), Qt::QueuedConnection);
}

}  // namespace varnel::program
