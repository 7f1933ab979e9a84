// A compared file whose name is swapped for something else while quelt-cmp is at it: for
// /dev/zero or a FIFO, at the moment the program first touches the name, or right after. The
// program reads the file it checked, or refuses what it found; it never reads the device or
// waits on the FIFO. The swap is made at an exact system call of the program, run under a tracer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_files.h"
#include "tests/support/traced_process.h"

namespace quelt::badinput {
namespace {

namespace fs = std::filesystem;
using quelt::test::TracedProcess;
using StopKind = TracedProcess::StopKind;

// The path argument of a system call that takes one, or nothing.
std::optional<std::string> PathArgument(const TracedProcess& run, const TracedProcess::Stop& stop) {
    switch (stop.syscall) {
#ifdef SYS_open
        case SYS_open:
        case SYS_stat:
        case SYS_lstat:
        case SYS_access:
        case SYS_readlink:
            return run.ReadString(stop.args[0]);
#endif
        case SYS_openat:
        case SYS_newfstatat:
        case SYS_statx:
        case SYS_faccessat:
        case SYS_readlinkat:
            return run.ReadString(stop.args[1]);
        default:
            return std::nullopt;
    }
}

struct SwapRow {
    const char* name;
    const char* swapIn;     // "zero" (a link to /dev/zero) or "fifo"
    bool beforeFirstTouch;  // swapped as the first system call on the name begins, else after it
    int exitCode;
    const char* errors;  // "%" stands for the path of file 1
};

void PrintTo(const SwapRow& r, std::ostream* os) { *os << r.name; }

class SwappedFile : public ::testing::TestWithParam<SwapRow> {};

TEST_P(SwappedFile, ReadsWhatItCheckedOrRefusesIt) {
    const SwapRow& r = GetParam();
    quelt::test::TempFolder folder;
    const fs::path a = folder.path() / "a.txt", b = folder.path() / "b.txt";
    quelt::test::WriteFile(a, "alpha\nbeta\n");
    quelt::test::WriteFile(b, "alpha\ngamma\n");
    const fs::path swap = folder.path() / "swap";
    int writer = -1;  // the test's own end of the FIFO, so that opening it never waits
    if (std::string(r.swapIn) == "zero") {
        fs::create_symlink("/dev/zero", swap);
    } else {
        ASSERT_EQ(::mkfifo(swap.c_str(), 0600), 0);
        writer = ::open(swap.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(writer, 0);
    }
    const fs::path output = folder.path() / "output";

    TracedProcess run({QUELT_CMP_PATH, "--no-settings", a.string(), b.string()},
                      quelt::test::EnvironmentWith({"ASAN_OPTIONS=detect_leaks=0"}),
                      output.string());
    ASSERT_TRUE(run.started());
    bool swapped = false;
    long stops = 0;
    TracedProcess::Stop stop;
    for (;;) {
        stop = run.Next();
        if (stop.kind == StopKind::Ended) break;
        // A read of /dev/zero would never end; the whole run takes a few hundred stops.
        ASSERT_LT(++stops, 100000) << "the program went on reading: it reads the device";
        if (stop.kind != StopKind::Entry || PathArgument(run, stop) != a.string()) continue;
        const bool opens = stop.syscall == SYS_openat;
        bool returned = false;
        if (!swapped && !r.beforeFirstTouch) {
            stop = run.Next();  // the call returns with what it found first
            ASSERT_EQ(stop.kind, StopKind::Exit);
            returned = true;
        }
        if (!swapped) {
            fs::rename(swap, a);
            swapped = true;
        }
        if (opens && !returned && writer >= 0) {
            // An open of the FIFO: once it is open, the test's end goes, so that a read of it
            // ends instead of waiting for ever.
            stop = run.Next();
            ASSERT_EQ(stop.kind, StopKind::Exit);
            ::close(writer);
            writer = -1;
        }
    }
    if (writer >= 0) ::close(writer);
    ASSERT_TRUE(swapped) << "the program never named file 1";
    ASSERT_TRUE(WIFEXITED(stop.status));
    EXPECT_EQ(WEXITSTATUS(stop.status), r.exitCode);
    std::string errors = r.errors;
    if (const auto at = errors.find('%'); at != std::string::npos)
        errors.replace(at, 1, a.string());
    const std::string printed = quelt::test::ReadFile(output).value_or("");
    if (r.exitCode == 1)
        EXPECT_NE(printed.find("beta"), std::string::npos)
            << "file 1 as it was checked: " << printed;
    else
        EXPECT_EQ(printed, errors);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, SwappedFile,
    ::testing::Values(
        SwapRow{"DevZeroAfterTheFileWasChecked", "zero", false, 1, ""},
        SwapRow{"FifoAfterTheFileWasChecked", "fifo", false, 1, ""},
        SwapRow{"DevZeroAsTheFileIsOpened", "zero", true, 2, "quelt-cmp: %: File does not exist\n"},
        // A pipe by that name is compared, read once to its end: here it ends at once.
        SwapRow{"FifoAsTheFileIsOpened", "fifo", true, 2,
                "quelt-cmp: %: File is empty - cannot use in Quelt\n"}),
    [](const ::testing::TestParamInfo<SwapRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quelt::badinput
