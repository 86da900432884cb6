// What /proc tells of a running program: its resident memory, the context switches of each of
// its threads (every one is a wake-up: an idle program that sleeps in its event loop makes none)
// and the connections a listening Unix socket has accepted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace varnel::bench {

// VmRSS of process `pid`, in KiB; nothing when the process is gone.
std::optional<uint64_t> ResidentKilobytes(pid_t pid);

// Voluntary and involuntary context switches of each thread of process `pid`, by thread id.
using ThreadSwitches = std::map<pid_t, uint64_t>;
ThreadSwitches ContextSwitchesByThread(pid_t pid);

// The switches made between two snapshots: each thread's growth, the whole count of a thread
// that started in between, and one for each thread that ended in between (its ending woke it).
uint64_t SwitchesBetween(const ThreadSwitches& before, const ThreadSwitches& after);

// Connections that the Unix socket listening at `path` holds open (accepted sockets carry their
// listener's path in /proc/net/unix).
int AcceptedConnections(const std::string& path);

}  // namespace varnel::bench
