// A device job runner for tests: each job runs at once on the caller's thread under the device
// lock, and its result comes back before Run returns. Held, it keeps the jobs until the test
// lets them run, to show what waits for a job's result.
#pragma once

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "device_job_runner.h"
#include "device_lock.h"

namespace varnel::testing {

class ManualJobRunner final : public program::DeviceJobRunner {
  public:
    explicit ManualJobRunner(program::DeviceLock& lock) : m_Lock(lock) {}

    void Run(program::DeviceJob job, Done done) override {
        m_Waiting.emplace_back(std::move(job), std::move(done));
        if (!m_bHeld) RunWaiting();
    }

    void Hold() { m_bHeld = true; }
    // Runs the jobs held so far and keeps their results, as when a result is still on its way.
    void RunHeld() {
        while (!m_Waiting.empty()) {
            auto [job, done] = std::move(m_Waiting.front());
            m_Waiting.pop_front();
            m_Ran.emplace_back(Execute(job), std::move(done));
        }
    }
    // Hands back the results kept, runs the jobs held (and those they bring), and runs later
    // ones at once again.
    void Release() {
        m_bHeld = false;
        while (!m_Ran.empty()) {
            auto [result, done] = std::move(m_Ran.front());
            m_Ran.pop_front();
            if (done) done(result);
        }
        RunWaiting();
    }
    size_t Waiting() const { return m_Waiting.size(); }
    // The names of the jobs that ran, in order.
    const std::vector<QString>& JobsRun() const { return m_JobsRun; }
    // While set, jobs do not run: they fail with `reason`, as when the device lock was not got.
    void Refuse(QString reason) { m_strRefusal = std::move(reason); }

  private:
    void RunWaiting() {
        while (!m_Waiting.empty()) {
            auto [job, done] = std::move(m_Waiting.front());
            m_Waiting.pop_front();
            const program::JobResult result = Execute(job);
            if (done) done(result);
        }
    }

    program::JobResult Execute(const program::DeviceJob& job) {
        if (!m_strRefusal.isEmpty()) return {false, m_strRefusal};
        std::lock_guard hold(m_Lock);
        m_JobsRun.push_back(job.name);
        return job.run([](int, int) {});
    }

    program::DeviceLock& m_Lock;
    std::deque<std::pair<program::DeviceJob, Done>> m_Waiting;
    std::deque<std::pair<program::JobResult, Done>> m_Ran;
    bool m_bHeld = false;
    std::vector<QString> m_JobsRun;
    QString m_strRefusal;
};

}  // namespace varnel::testing
