#pragma once

// A child program run under ptrace, stopped at every system call it enters and leaves, so that
// a test can act at an exact point of its run: kill it there, or change the files it is about
// to open. Deterministic: the points are the program's own system calls, not moments in time.
// For single-threaded programs.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quelt::test {

class TracedProcess {
public:
    enum class StopKind {
        Entry,   // about to make a system call: `syscall` and `args` are set
        Exit,    // a system call has returned: `syscall` and `result` are set
        Marker,  // the program raised SIGSTOP itself
        Ended,   // the program is gone: `status` is its wait status
    };
    struct Stop {
        StopKind kind = StopKind::Ended;
        long syscall = -1;
        std::uint64_t args[6] = {};
        std::int64_t result = 0;
        int status = 0;
    };

    // Starts `argv[0]` with `argv` and the environment `env` (each "NAME=value"); it stops at
    // its first instruction. False from started() when that failed. With `output`, what the
    // program writes to its standard output and error goes into that file.
    TracedProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::string& output = {}) {
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            if (!output.empty()) {
                const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(127);
            }
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::execve(args[0], args.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        if (pid_ < 0 || ::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) {
            pid_ = -1;
            return;
        }
        ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
                 reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    }
    ~TracedProcess() { Kill(); }
    TracedProcess(const TracedProcess&) = delete;
    TracedProcess& operator=(const TracedProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Lets the program run to its next stop.
    Stop Next() {
        Stop stop;
        if (pid_ <= 0) return stop;
        int pass = 0;  // a signal to hand on to the program
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, pid_, nullptr,
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(pass))) != 0)
                return Gone(stop);
            pass = 0;
            int status = 0;
            if (::waitpid(pid_, &status, 0) != pid_) return Gone(stop);
            if (WIFEXITED(status) || WIFSIGNALED(status)) {
                pid_ = -1;
                stop.status = status;
                return stop;
            }
            const int signal = WSTOPSIG(status);
            if (signal == (SIGTRAP | 0x80)) {
                __ptrace_syscall_info info{};
                if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, reinterpret_cast<void*>(sizeof info),
                             &info) <= 0)
                    return Gone(stop);
                if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
                    stop.kind = StopKind::Entry;
                    stop.syscall = static_cast<long>(info.entry.nr);
                    lastSyscall_ = stop.syscall;
                    for (int i = 0; i < 6; ++i) stop.args[i] = info.entry.args[i];
                } else {
                    stop.kind = StopKind::Exit;
                    stop.syscall = lastSyscall_;
                    stop.result = info.exit.rval;
                }
                return stop;
            }
            if (signal == SIGSTOP) {
                stop.kind = StopKind::Marker;
                return stop;  // swallowed: continuing does not deliver it
            }
            pass = signal;
        }
    }

    // A NUL-terminated string in the program's memory, such as a path argument.
    std::string ReadString(std::uint64_t address) const {
        std::string text;
        const int mem = ::open(("/proc/" + std::to_string(pid_) + "/mem").c_str(), O_RDONLY);
        if (mem < 0) return text;
        char buffer[256];
        for (;;) {
            const ssize_t n =
                ::pread(mem, buffer, sizeof buffer, static_cast<off_t>(address + text.size()));
            if (n <= 0) break;
            const std::string_view got(buffer, static_cast<std::size_t>(n));
            const auto nul = got.find('\0');
            text += got.substr(0, nul);
            if (nul != std::string_view::npos || text.size() > 4096) break;
        }
        ::close(mem);
        return text;
    }

    // Kills the program where it stands and waits for it to be gone.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    Stop Gone(Stop& stop) {
        Kill();
        stop.kind = StopKind::Ended;
        return stop;
    }

    pid_t pid_ = -1;
    long lastSyscall_ = -1;
};

// The environment of this process, with `extra` entries added or replacing those of the same
// name.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& x : extra)
            replaced =
                replaced || entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1);
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

}  // namespace quelt::test
