// Where the keypad window's device exchanges run: a job goes to a runner, which runs it under the
// device lock (on the device worker's thread in the program) and hands its result back on the
// caller's thread. The connection sequencer asks for nothing more, so tests may run the jobs at
// once on their own thread.
#pragma once

#include <QString>
#include <functional>

namespace varnel::program {

struct JobResult {
    bool ok = false;
    QString message;
};

// What a running job tells of its progress: `done` of `total` steps. Callable from the job's
// thread only.
using JobProgress = std::function<void(int done, int total)>;

struct DeviceJob {
    QString name;
    std::function<JobResult(const JobProgress& progress)> run;
};

class DeviceJobRunner {
  public:
    using Done = std::function<void(const JobResult& result)>;

    virtual ~DeviceJobRunner() = default;
    // Runs `job` under the device lock after the jobs given before it, then calls `done` with its
    // result on the caller's thread. A job that could not get the lock does not run: its result
    // is a failure whose message says why.
    virtual void Run(DeviceJob job, Done done) = 0;
};

}  // namespace varnel::program
