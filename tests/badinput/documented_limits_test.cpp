// What the files compared never show: the rest of a line after a NUL and everything after a
// Ctrl-Z. Files that differ only there match, and --help and both manual pages say so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/cli/run_cmp.h"
#include "tests/support/temp_files.h"

namespace quelt::badinput {
namespace {

namespace fs = std::filesystem;

// What a command prints on its standard output.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The text with every run of white space made one blank, so that line breaks do not matter.
std::string Flowed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

TEST(DocumentedLimits, FilesThatDifferOnlyAfterANulOrACtrlZMatch) {
    quelt::test::TempFolder folder;
    quelt::test::WriteFile(folder.path() / "a.txt", std::string("same\0one\nend\n\x1A"
                                                                "tail a",
                                                                20));
    quelt::test::WriteFile(folder.path() / "b.txt", std::string("same\0two\nend\n\x1A"
                                                                "tail b",
                                                                20));
    const auto r = quelt::test::RunCmp({"--no-settings", "a.txt", "b.txt"}, folder.path(),
                                       folder.path() / "config");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

constexpr const char* kNul = "the rest of a line after a NUL character";
constexpr const char* kCtrlZ = "everything after a Ctrl-Z character, which ends the file";

TEST(DocumentedLimits, QueltCmpHelpSaysSo) {
    const std::string help = Flowed(Output(std::string(QUELT_CMP_PATH) + " --help"));
    EXPECT_NE(help.find(kNul), std::string::npos) << help;
    EXPECT_NE(help.find(kCtrlZ), std::string::npos) << help;
    EXPECT_NE(help.find("Files that differ only there match"), std::string::npos) << help;
}

#ifdef QUELT_QUELTWIN_PATH
TEST(DocumentedLimits, QueltwinHelpSaysSo) {
    const std::string help = Flowed(Output(std::string(QUELT_QUELTWIN_PATH) + " --help"));
    EXPECT_NE(help.find(kNul), std::string::npos) << help;
    EXPECT_NE(help.find(kCtrlZ), std::string::npos) << help;
}
#endif

TEST(DocumentedLimits, BothManualPagesSaySo) {
    // The pages' sources: the build puts only the version in.
    for (const char* page : {"quelt-cmp.1.in", "queltwin.1.in"}) {
        const std::string text =
            Flowed(quelt::test::ReadFile(fs::path(QUELT_SOURCE_DIR) / "dist" / page).value_or(""));
        EXPECT_NE(text.find(kNul), std::string::npos) << page;
        EXPECT_NE(text.find(kCtrlZ), std::string::npos) << page;
        EXPECT_NE(text.find("Files that differ only there match"), std::string::npos) << page;
    }
}

}  // namespace
}  // namespace quelt::badinput
