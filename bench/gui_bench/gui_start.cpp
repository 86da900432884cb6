/*
 * Starts a GUI program with posix_spawn under the given environment plus a variable naming its own
 * mark file, then polls until the program writes its first-frame time there, exits, or runs out of
 * time. The child's stdout and stderr go to per-name files in the folder, and stderr is read back
 * into the failure text. Each GuiStart owns its child: the destructor ends it with SIGTERM, then
 * SIGKILL after 5 s.
 */
#include "gui_start.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "first_frame_mark.h"

extern char** environ;

namespace varnel::bench {

namespace {

// Copies this process's environment, drops each entry whose name up to and including '=' matches
// one in extra, then appends extra. For example, "XDG_CONFIG_HOME=/tmp/r/config" in extra replaces
// the inherited XDG_CONFIG_HOME.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const bool replaced = std::any_of(extra.begin(), extra.end(), [entry](const auto& e) {
            return std::strncmp(*entry, e.c_str(), e.find('=') + 1) == 0;
        });
        if (!replaced) environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

// The pointers borrow the strings' buffers, so the strings must outlive the spawn and must not be
// resized. The trailing nullptr ends the array as posix_spawn needs.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// An absent or unreadable file gives empty text, which WaitForFirstFrame treats as no mark yet.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GuiStart::GuiStart(const std::string& program, const std::vector<std::string>& environment,
                   const std::string& folder, const std::string& name)
    : m_strMarkFile(folder + "/" + name + ".first-frame"),
      m_strErrFile(folder + "/" + name + ".err") {
    std::error_code ignored;
    // Removes any mark left by an earlier start under the same name, so it cannot be read as this
    // start's frame.
    std::filesystem::remove(m_strMarkFile, ignored);
    std::vector<std::string> variables = environment;
    variables.push_back(std::string(program::kFirstFrameFileVariable) + "=" + m_strMarkFile);
    std::vector<std::string> env = Environment(variables);
    std::vector<std::string> argv{program};
    auto cargv = Pointers(argv);
    auto cenv = Pointers(env);
    const std::string outFile = folder + "/" + name + ".out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, m_strErrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Taken just before the spawn, so the figure covers exec and everything up to the first frame.
    m_Started = std::chrono::steady_clock::now();
    const int error =
        posix_spawn(&m_Pid, program.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // With m_Pid at -1, WaitForFirstFrame returns at once and Stop does nothing.
    if (error != 0) {
        m_Pid = -1;
        m_strFailure = program + " did not start: " + std::strerror(error);
    }
}

GuiStart::~GuiStart() {
    Stop();
}

std::optional<double> GuiStart::WaitForFirstFrame(std::chrono::milliseconds timeout) {
    if (m_Pid <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The mark is renamed into place whole: once it is there, it can be read.
        const std::string mark = ReadText(m_strMarkFile);
        if (!mark.empty()) {
            // The mark is read as nanoseconds on the steady clock's epoch. Its distance from
            // m_Started gives the milliseconds to the first frame.
            const std::chrono::nanoseconds shown(std::stoll(mark));
            return std::chrono::duration<double, std::milli>(shown - m_Started.time_since_epoch())
                .count();
        }
        int status = 0;
        // Reaping here and setting m_Pid to -1 keeps Stop from signalling a pid already collected.
        if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Pid = -1;
            m_strFailure = "ended before its first frame (" +
                           (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                              : "signal " + std::to_string(WTERMSIG(status))) +
                           "): " + ReadText(m_strErrFile);
            return std::nullopt;
        }
        // Polling every 2 ms sets how late a frame can be noticed, not the figure itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_strFailure = "no first frame marked within " + std::to_string(timeout.count()) +
                   " ms (does it mark it? see first_frame_mark.h)";
    return std::nullopt;
}

void GuiStart::Stop() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    // A program that outlives SIGTERM by seconds is killed, so that the next start is alone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // A result of 0 means the child still runs, so the loop checks again every 5 ms.
    while (::waitpid(m_Pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_Pid = -1;
}

}  // namespace varnel::bench
