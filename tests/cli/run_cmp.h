#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"

namespace quelt::test {

struct CmpResult {
    // Stays -1 when the fork or the wait fails or a signal ends the child; a normal exit gives 0
    // to 255.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with an argument list (no shell) in `folder`, with `configHome` as its
// settings directory, and collects what it printed. Its standard input is a pipe that is fed
// `input` and then closed; without `input` it is /dev/null.
inline CmpResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const fs::path& folder, const fs::path& configHome,
                            const std::optional<std::string>& input = std::nullopt) {
    const fs::path outPath = folder / ".stdout";
    const fs::path errPath = folder / ".stderr";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("XDG_CONFIG_HOME=" + configHome.string());
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int feed[2] = {-1, -1};
    if (input && ::pipe(feed) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = input ? feed[0] : ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        if (input) ::close(feed[1]);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (input) {
        // A program that stops reading early must not end the test with SIGPIPE.
        ::signal(SIGPIPE, SIG_IGN);
        ::close(feed[0]);
        std::size_t done = 0;
        while (pid > 0 && done < input->size()) {
            const ssize_t n = ::write(feed[1], input->data() + done, input->size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(feed[1]);
    }
    CmpResult result;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadFile(outPath).value_or("<no stdout>");
    result.err = ReadFile(errPath).value_or("<no stderr>");
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
}

// quelt-cmp, run as RunProgram runs a program.
inline CmpResult RunCmp(const std::vector<std::string>& args, const fs::path& folder,
                        const fs::path& configHome,
                        const std::optional<std::string>& input = std::nullopt) {
    return RunProgram(QUELT_CMP_PATH, args, folder, configHome, input);
}

}  // namespace quelt::test
