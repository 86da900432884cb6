/*
 * Reads figures for a process from /proc. StatusField scans a status file for a "NAME:" line and
 * parses its number; ResidentKilobytes and ContextSwitchesByThread build on it. SwitchesBetween
 * compares two per-thread snapshots, and AcceptedConnections counts the connected entries in
 * /proc/net/unix that carry a given path.
 */
#include "process_figures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace varnel::bench {

namespace {

// The number after "NAME:" in a /proc status file, or nothing.
std::optional<uint64_t> StatusField(const std::filesystem::path& status, const std::string& name) {
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            // std::stoull skips the spaces and stops at the unit, so "VmRSS:   1234 kB" gives
            // 1234. It throws if no digits follow.
            return std::stoull(line.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<uint64_t> ResidentKilobytes(pid_t pid) {
    return StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
}

ThreadSwitches ContextSwitchesByThread(pid_t pid) {
    ThreadSwitches switches;
    std::error_code error;
    // Passing the error_code means a process that is already gone yields an empty map instead of
    // an exception.
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const auto status = task.path() / "status";
        const auto voluntary = StatusField(status, "voluntary_ctxt_switches");
        const auto involuntary = StatusField(status, "nonvoluntary_ctxt_switches");
        // A thread that ends between listing and reading has no fields and is skipped.
        if (voluntary && involuntary) {
            switches[std::stoi(task.path().filename())] = *voluntary + *involuntary;
        }
    }
    return switches;
}

uint64_t SwitchesBetween(const ThreadSwitches& before, const ThreadSwitches& after) {
    uint64_t total = 0;
    for (const auto& [thread, count] : after) {
        const auto earlier = before.find(thread);
        // Example: before {5:10}, after {5:13, 7:4} gives 3 + 4 = 7.
        total += earlier == before.end() ? count : count - earlier->second;
    }
    for (const auto& [thread, count] : before) {
        if (!after.contains(thread)) ++total;
    }
    return total;
}

int AcceptedConnections(const std::string& path) {
    // Columns: Num RefCount Protocol Flags Type St Inode Path; St 03 is connected.
    std::ifstream in("/proc/net/unix");
    std::string line;
    int connections = 0;
    while (std::getline(in, line)) {
        std::istringstream columns(line);
        std::string num, refCount, protocol, flags, type, state, inode, socketPath;
        // Unnamed sockets have no eighth column, so the extraction fails and they are skipped. The
        // header line's "St" never equals "03".
        if (columns >> num >> refCount >> protocol >> flags >> type >> state >> inode >>
                socketPath &&
            state == "03" && socketPath == path) {
            ++connections;
        }
    }
    return connections;
}

}  // namespace varnel::bench
