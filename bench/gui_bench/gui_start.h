// One start of a window program for the benchmark: run with the environment the benchmark gives
// it, timed from the moment before it is started to the first frame it marks (the file that
// VARNEL_FIRST_FRAME_FILE names, first_frame_mark.h), and ended by SIGTERM.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace varnel::bench {

class GuiStart {
  public:
    // Starts `program` with this process's environment plus `environment` ("NAME=value" each,
    // replacing variables of the same name). Its output goes to NAME.out and NAME.err in
    // `folder`, where its first frame is marked too.
    GuiStart(const std::string& program, const std::vector<std::string>& environment,
             const std::string& folder, const std::string& name);
    ~GuiStart();
    GuiStart(const GuiStart&) = delete;
    GuiStart& operator=(const GuiStart&) = delete;

    // Milliseconds from the start to the first frame, once it is marked; nothing when the
    // program ends or `timeout` passes first (Failure() then says which).
    std::optional<double> WaitForFirstFrame(std::chrono::milliseconds timeout);
    const std::string& Failure() const { return m_strFailure; }

    pid_t Pid() const { return m_Pid; }
    std::chrono::steady_clock::time_point Started() const { return m_Started; }
    // Sends SIGTERM and waits for the program's end (SIGKILL after 5 s).
    void Stop();

  private:
    std::string m_strMarkFile;
    std::string m_strErrFile;
    std::string m_strFailure;
    std::chrono::steady_clock::time_point m_Started;
    pid_t m_Pid = -1;
};

}  // namespace varnel::bench
