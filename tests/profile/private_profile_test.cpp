/*
 * Checks reading and writing of INI files by section and key, and the folder in which a bare file
 * name is looked up. Two tables hold the plain cases, one row for one test, with a new temporary
 * folder each time; separate tests cover round trips, failing writes, links and refused input.
 * Reader and writer have to agree: the reader trims blanks and removes one pair of quotes, so the
 * writer adds a pair wherever that would change a value. The SettingsFolder tests change
 * environment variables of the whole process, and their fixture puts them back.
 */
#include "platform/profile/private_profile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_files.h"

namespace quelt {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// ---------------------------------------------------------------------------------------------
// Reading

struct ReadCase {
    const char* name;
    // Left empty, this differs from an empty text: the first means the path does not exist, the
    // second would be a file without content.
    std::optional<std::string> file;  // absent: no file at all
    const char* section;
    const char* key;
    const char* defaultText;
    // Counts one place for the terminator, so 5 leaves room for four characters and 1 for none.
    std::size_t bufferSize;
    std::string expected;
};

// GoogleTest finds this overload by the argument's type and shows the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheStoredValueOrTheDefault) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    // Without file content nothing is written, and the reader is given a path that does not exist.
    if (c.file) WriteFile(ini, *c.file);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultText, c.bufferSize, ini.string()),
              c.expected);
}

// Blanks are trimmed before quotes are removed, so a quoted value keeps the blanks inside its
// quotes. Quotes go only as a matching outer pair, and only once. A semicolon makes a comment only
// as the very first character of a line: after blanks it begins a key named \";x\". The search
// ends at the first section of the right name, even when the key stands in a second one. Letter
// case is folded for ASCII only, so the two-byte forms of an accented letter in small and capital
// do not match.
const ReadCase kReadCases[] = {
    {"an absent file gives the default", std::nullopt, "General", "TabSize", "8", 10, "8"},
    {"an absent section gives the default", "[Other]\nTabSize=3\n", "General", "TabSize", "8", 10,
     "8"},
    {"an absent key gives the default", "[General]\nLookAhead=3\n", "General", "TabSize", "8", 10,
     "8"},
    {"a present key gives its value", "[General]\nTabSize=3\n", "General", "TabSize", "8", 10, "3"},
    {"a present key with an empty value gives the empty text, not the default",
     "[General]\nTabSize=\n", "General", "TabSize", "8", 10, ""},
    {"section names match ignoring letter case", "[GENERAL]\nTabSize=3\n", "general", "TabSize",
     "8", 10, "3"},
    {"key names match ignoring letter case", "[General]\ntabsize=3\n", "General", "TABSIZE", "8",
     10, "3"},
    {"values keep their letter case", "[General]\nName=MyEditor\n", "general", "name", "", 80,
     "MyEditor"},
    {"blanks and tabs around names and values are ignored",
     "  [ \tGeneral \t]  \n \t TabSize \t=  \t 12 \t \n", "General", "TabSize", "8", 10, "12"},
    {"blanks inside a value stay", "[Custom0]\nValue=  a  b  \n", "Custom0", "Value", "", 200,
     "a  b"},
    {"one pair of outer double quotes is removed", "[Custom0]\nValue=\"  x \"\n", "Custom0",
     "Value", "", 200, "  x "},
    {"one pair of outer single quotes is removed", "[Custom0]\nValue='x'\n", "Custom0", "Value", "",
     200, "x"},
    {"only one pair of quotes is removed", "[Custom0]\nValue=\"\"x\"\"\n", "Custom0", "Value", "",
     200, "\"x\""},
    {"quotes that do not match stay", "[Custom0]\nValue=\"x'\n", "Custom0", "Value", "", 200,
     "\"x'"},
    {"a lone quote stays", "[Custom0]\nValue=\"\n", "Custom0", "Value", "", 200, "\""},
    {"a semicolon inside a value is data", "[Custom0]\nValue=;\n", "Custom0", "Value", "", 200,
     ";"},
    {"a value keeps text after its own semicolon", "[Editor]\nName=ed ; x\n", "Editor", "Name", "",
     80, "ed ; x"},
    {"a line whose first character is a semicolon is a comment", "[General]\n;TabSize=3\n",
     "General", ";TabSize", "8", 10, "8"},
    {"a commented key is not read", "[General]\n;TabSize=3\n", "General", "TabSize", "8", 10, "8"},
    {"a semicolon after leading blanks does not make a comment", "[General]\n  ;x=1\n", "General",
     ";x", "d", 10, "1"},
    {"an equals sign in the value belongs to the value", "[Editor]\nName=a=b\n", "Editor", "Name",
     "", 80, "a=b"},
    {"keys before the first section are not keys", "TabSize=3\n[General]\n", "General", "TabSize",
     "8", 10, "8"},
    {"a line without an equals sign is not a key", "[General]\nTabSize\n", "General", "TabSize",
     "8", 10, "8"},
    {"a key stops at the next section", "[General]\n[Editor]\nTabSize=3\n", "General", "TabSize",
     "8", 10, "8"},
    {"the first of two keys of the same name wins", "[General]\nTabSize=3\ntabsize=4\n", "General",
     "TabSize", "8", 10, "3"},
    {"the first of two sections of the same name wins, even without the key",
     "[General]\nLookAhead=1\n[General]\nTabSize=4\n", "General", "TabSize", "8", 10, "8"},
    {"CR LF line ends are read", "[General]\r\nTabSize=3\r\nLookAhead=5\r\n", "General", "TabSize",
     "8", 10, "3"},
    {"lone CR line ends are read", "[General]\rTabSize=3\rLookAhead=5\r", "General", "LookAhead",
     "8", 10, "5"},
    {"a last line without a line end is read", "[General]\nTabSize=3", "General", "TabSize", "8",
     10, "3"},
    {"a value is cut to the buffer size less one", "[Editor]\nName=abcdefghij\n", "Editor", "Name",
     "", 5, "abcd"},
    {"the default is cut the same way", std::nullopt, "Editor", "Name", "abcdefghij", 5, "abcd"},
    {"a buffer of one character holds nothing", "[Editor]\nName=abc\n", "Editor", "Name", "", 1,
     ""},
    {"a value that fits the buffer exactly is whole", "[Editor]\nName=abcd\n", "Editor", "Name", "",
     5, "abcd"},
    {"section names with blanks inside match", "[Custom Colours]\nUnmatched=1\n", "custom colours",
     "Unmatched", "DEFAULT", 20, "1"},
    {"bytes beyond ASCII do not fold case", "[General]\nK\xC3\xA9=1\n", "General", "K\xC3\x89", "d",
     10, "d"},
};

// No name generator is given, so tests are numbered by row from 0, and a row put in the middle
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead, ::testing::ValuesIn(kReadCases));

// ---------------------------------------------------------------------------------------------
// Writing

struct WriteCase {
    const char* name;
    std::optional<std::string> file;  // absent: no file at all
    const char* section;
    // A present key with an absent value deletes that key, and an absent key deletes the section
    // whatever the value, so the rows that delete a section leave both out.
    std::optional<std::string> key;       // absent: delete the section
    std::optional<std::string> value;     // absent: delete the key
    std::optional<std::string> expected;  // absent: still no file
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, LeavesTheFileAsExpected) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    if (c.file) WriteFile(ini, *c.file);
    // These are views into the row's own strings, which live through the call. The checks ask
    // whether a value is present, not whether it has text: an empty value is written as \"Name=\",
    // while an absent one deletes the key.
    std::optional<std::string_view> key, value;
    if (c.key) key = *c.key;
    if (c.value) value = *c.value;
    EXPECT_TRUE(WritePrivateProfileString(c.section, key, value, ini.string()));
    // A row without an expected text stands for no file, so deleting a section of an absent file
    // is also checked not to create one.
    EXPECT_EQ(ReadFile(ini), c.expected);
}

// A write changes the first matching section and key, but deleting a section removes every section
// of that name. New keys go before the blank lines that end a section. A replaced line keeps the
// stored spelling of its key but loses its blanks: \"  TABSIZE = 3  \" becomes \"TABSIZE=8\".
// \"REM \" is stored in quotes because the reader would trim its blank, and 'x' gets an outer pair
// because the reader would strip its own. A rewrite turns line ends into LF, whereas deleting an
// absent section leaves the bytes alone.
const WriteCase kWriteCases[] = {
    {"a first write creates the file with its section", std::nullopt, "General", "TabSize", "8",
     "[General]\nTabSize=8\n"},
    {"a new key goes to the end of its section", "[General]\nA=1\n\n[Editor]\nName=x\n", "General",
     "B", "2", "[General]\nA=1\nB=2\n\n[Editor]\nName=x\n"},
    {"a new key of the last section goes to the end of the file", "[General]\nA=1\n", "general",
     "B", "2", "[General]\nA=1\nB=2\n"},
    {"a new section goes to the end of the file after a blank line", "[General]\nA=1\n", "Editor",
     "Name", "vi", "[General]\nA=1\n\n[Editor]\nName=vi\n"},
    {"no second blank line before a new section", "[General]\nA=1\n\n", "Editor", "Name", "vi",
     "[General]\nA=1\n\n[Editor]\nName=vi\n"},
    {"an existing key is replaced in place keeping its spelling",
     "[General]\n  TABSIZE = 3  \nLookAhead=5\n", "General", "TabSize", "8",
     "[General]\nTABSIZE=8\nLookAhead=5\n"},
    {"the stored spelling of the section stays", "[GENERAL]\nA=1\n", "General", "B", "2",
     "[GENERAL]\nA=1\nB=2\n"},
    {"a value is written as it is given", "[Custom0]\n", "Custom0", "Value", "a \"x\" ;",
     "[Custom0]\nValue=a \"x\" ;\n"},
    {"a value with a blank at either end is written in quotes", "[Custom0]\n", "Custom0", "Value",
     "REM ", "[Custom0]\nValue=\"REM \"\n"},
    {"a value in matching quotes is written in one more pair", "[Custom0]\n", "Custom0", "Value",
     "'x'", "[Custom0]\nValue=\"'x'\"\n"},
    {"an empty value is written", std::nullopt, "Editor", "Name", "", "[Editor]\nName=\n"},
    {"the first of two keys of the same name is the one written", "[General]\nA=1\na=2\n",
     "General", "A", "3", "[General]\nA=3\na=2\n"},
    {"the first of two sections of the same name gets the new key",
     "[General]\nA=1\n[General]\nB=2\n", "General", "B", "3",
     "[General]\nA=1\nB=3\n[General]\nB=2\n"},
    {"comments, stray lines and text before the first section survive a rewrite",
     "top text\n; note\n[General]\nstray line\n;A=0\nA=1\n", "General", "A", "2",
     "top text\n; note\n[General]\nstray line\n;A=0\nA=2\n"},
    {"CR LF and CR line ends are written as LF", "[General]\r\nA=1\r\n[Editor]\rName=x\r",
     "General", "A", "2", "[General]\nA=2\n[Editor]\nName=x\n"},
    {"deleting a section removes it with all its keys",
     "[General]\nA=1\n\n[Specific]\n0=TRUE\n1=TRUE\n\n[Editor]\nName=x\n", "specific", std::nullopt,
     std::nullopt, "[General]\nA=1\n\n[Editor]\nName=x\n"},
    {"deleting a section removes every section of that name",
     "[General]\nA=1\n[Editor]\nName=x\n[GENERAL]\nStale=1\n", "General", std::nullopt,
     std::nullopt, "[Editor]\nName=x\n"},
    {"deleting an absent section leaves the file as it was", "[General]\r\nA=1\r\n", "Editor",
     std::nullopt, std::nullopt, "[General]\r\nA=1\r\n"},
    {"deleting a section of an absent file creates no file", std::nullopt, "General", std::nullopt,
     std::nullopt, std::nullopt},
    {"deleting a key removes only that key", "[General]\nA=1\nB=2\n", "General", "a", std::nullopt,
     "[General]\nB=2\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite, ::testing::ValuesIn(kWriteCases));

TEST(ProfileWrite, WhatIsWrittenReadsBack) {
    TempFolder folder;
    const std::string ini = (folder.path() / "test.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("Window", "Size", "10 20 640 480", ini));
    ASSERT_TRUE(WritePrivateProfileString("General", "LookAhead", "65531", ini));
    // The second write must replace the first one's line. Were it added below, the read would
    // still give 65531, since the first of two equal keys wins.
    ASSERT_TRUE(WritePrivateProfileString("General", "LookAhead", "7", ini));
    EXPECT_EQ(GetPrivateProfileString("window", "size", "DEFAULT", 20, ini), "10 20 640 480");
    EXPECT_EQ(GetPrivateProfileString("General", "LookAhead", "100", 10, ini), "7");
    ASSERT_TRUE(WritePrivateProfileString("General", std::nullopt, std::nullopt, ini));
    EXPECT_EQ(GetPrivateProfileString("General", "LookAhead", "100", 10, ini), "100");
    // Deleting General must leave the other section whole, though it was written earlier and
    // stands before it in the file.
    EXPECT_EQ(GetPrivateProfileString("Window", "Size", "DEFAULT", 20, ini), "10 20 640 480");
}

TEST(ProfileWrite, CreatesTheMissingFolderAndLeavesNoTemporaryFile) {
    TempFolder folder;
    // Neither \"deep\" nor \"er\" exists, so the write has to create more than one level of
    // folders.
    const fs::path ini = folder.path() / "deep" / "er" / "test.ini";
    ASSERT_TRUE(WritePrivateProfileString("General", "A", "1", ini.string()));
    EXPECT_EQ(ReadFile(ini), "[General]\nA=1\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ini.parent_path())) ++entries;
    // The one entry is test.ini itself; a temporary file left beside it would make two.
    EXPECT_EQ(entries, 1);
}

// A disk that fills up during the write: the write fails and the old file stays whole.
TEST(ProfileWrite, AFailedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    const std::string old = "[General]\nA=1\n";
    WriteFile(ini, old);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write call fails with an error instead, and that is the path to be tested.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 64 bytes lie between the old file of 14 and the new one of 217 (14 + 203 for the added
    // line), so the write fails partway. Only the soft limit is lowered, since an ordinary process
    // could not raise the hard limit again.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is restored, because the limit holds for the
    // whole process, including any file the test's own output goes to.
    const bool written =
        WritePrivateProfileString("General", "B", std::string(200, 'x'), ini.string());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler comes back after the limit, so there is no moment at which a low limit meets the
    // deadly default action.
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    // Equal content shows that the new text was not written over the old file directly: a failure
    // partway would then have cut or mixed it.
    EXPECT_EQ(ReadFile(ini), old);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";
}

// Renaming a finished temporary file onto the link's own path would replace the link with a plain
// file and leave its target unchanged. The link therefore has to be followed before the file is
// replaced.
TEST(ProfileWrite, ASettingsFileThatIsALinkStaysALinkToTheRewrittenFile) {
    TempFolder folder;
    const fs::path real = folder.path() / "dotfiles" / "real.ini";
    const fs::path ini = folder.path() / "test.ini";
    fs::create_directory(real.parent_path());
    WriteFile(real, "[General]\nA=1\n");
    fs::create_symlink(real, ini);
    // The three calls replace a key, delete a section that is not there and add a key, so the link
    // has to survive each of these ways through the writer.
    ASSERT_TRUE(WritePrivateProfileString("General", "A", "2", ini.string()));
    ASSERT_TRUE(WritePrivateProfileString("Editor", std::nullopt, std::nullopt, ini.string()));
    ASSERT_TRUE(WritePrivateProfileString("General", "B", "3", ini.string()));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ini)));
    EXPECT_EQ(ReadFile(real), "[General]\nA=2\nB=3\n");
    // Counted in the target's folder, which is not the one that holds the link; real.ini should
    // stand there alone.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(real.parent_path())) ++entries;
    EXPECT_EQ(entries, 1) << "the temporary file was left behind";
}

TEST(ProfileWrite, AValueWithALineBreakIsRefusedAndCannotAddKeys) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    const std::string old = "[Editor]\nName=vi\n";
    WriteFile(ini, old);
    // Written as it is, this value would add a second line that reads as a key named IsMDI. The
    // next one uses a lone CR, which the reader also takes as a line end, so its rest would open a
    // section.
    EXPECT_FALSE(WritePrivateProfileString("Editor", "Name", "/tmp/x\nIsMDI=TRUE", ini.string()));
    EXPECT_FALSE(WritePrivateProfileString("Editor", "Name", "/tmp/x\r[General]", ini.string()));
    // Key and section names are held to the same rule, the section name even when the call only
    // deletes.
    EXPECT_FALSE(WritePrivateProfileString("Editor", "A\nB", "1", ini.string()));
    EXPECT_FALSE(WritePrivateProfileString("Editor\n", std::nullopt, std::nullopt, ini.string()));
    // A refused call must not touch the file at all, not even to write it out again.
    EXPECT_EQ(ReadFile(ini), old);
}

// Whatever a value holds, it reads back as it was written.
TEST(ProfileWrite, EveryValueReadsBackAsWritten) {
    TempFolder folder;
    const std::string ini = (folder.path() / "test.ini").string();
    // The values sit at the edges of trimming and quoting. A blank followed by a double quote, for
    // example, is stored with a further pair around it; the reader removes that pair and both
    // characters remain. A lone quote needs none, since a single character is not a pair.
    for (const std::string value :
         {"plain", "", " lead", "trail ", "\ttab\t", "\"q\"", "'q'", "\"", "'", "\"a'", " \"",
          "\"\"", " ", ";", "a=b", "[x]", "  \"both\"  "}) {
        ASSERT_TRUE(WritePrivateProfileString("S", "K", value, ini)) << value;
        // The default is a text that is not among the values, so a key that was not found cannot
        // pass for a stored value, not even for the empty one.
        EXPECT_EQ(GetPrivateProfileString("S", "K", "<absent>", 200, ini), value);
    }
}

TEST(ProfileWrite, AFileThatCannotBeReadIsNotOverwritten) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    fs::create_directory(ini);  // something that is not a file stands where the file would be
    // Something that exists but cannot be read must not be treated like an absent file, for which
    // a write would start a new one. Reading makes no such difference and gives the default.
    EXPECT_FALSE(WritePrivateProfileString("General", "A", "1", ini.string()));
    EXPECT_TRUE(fs::is_directory(ini));
    EXPECT_EQ(GetPrivateProfileString("General", "A", "d", 10, ini.string()), "d");
}

// ---------------------------------------------------------------------------------------------
// Where the file lives

class SettingsFolder : public ::testing::Test {
protected:
    // Saves the variables in the order in which TearDown takes them back. An unset variable is
    // stored as an absent value, apart from one set to an empty text. The text is copied because a
    // later setenv may invalidate the pointer from getenv.
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    // GoogleTest also runs this after a failed ASSERT, so the changed variables do not reach later
    // tests in the same process.
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", saved_[0]);
        Restore("HOME", saved_[1]);
    }
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v) {
            ::setenv(name, v->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Index 0 is XDG_CONFIG_HOME and 1 is HOME; a change to the list in SetUp has to be matched in
    // TearDown.
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SettingsFolder, IsXdgConfigHomeWhenSet) {
    ::setenv("XDG_CONFIG_HOME", "/tmp/somewhere", 1);
    ::setenv("HOME", "/home/someone", 1);
    // HOME is set as well, to show that XDG_CONFIG_HOME goes first and that no .config is added to
    // it.
    EXPECT_EQ(SettingsDirectory(), fs::path("/tmp/somewhere"));
    EXPECT_EQ(ProfilePath("queltwin.ini"), fs::path("/tmp/somewhere/queltwin.ini"));
}

TEST_F(SettingsFolder, IsDotConfigInHomeOtherwise) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ProfilePath("queltwin.ini"), fs::path("/home/someone/.config/queltwin.ini"));
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // Set but empty counts as not set, so the folder falls back to .config in HOME. The relative
    // path below is passed over in the same way, as it would mean a different folder for each
    // working directory.
    EXPECT_EQ(SettingsDirectory(), fs::path("/home/someone/.config"));
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
    EXPECT_EQ(SettingsDirectory(), fs::path("/home/someone/.config"));
}

TEST_F(SettingsFolder, ANameWithAFolderIsTakenAsItIs) {
    ::setenv("XDG_CONFIG_HOME", "/tmp/somewhere", 1);
    EXPECT_EQ(ProfilePath("/etc/other.ini"), fs::path("/etc/other.ini"));
    // The slash alone decides: \"./other.ini\" stays relative to the working directory, while
    // plain \"other.ini\" would go to the settings folder.
    EXPECT_EQ(ProfilePath("./other.ini"), fs::path("./other.ini"));
}

TEST_F(SettingsFolder, ABareNameIsReadAndWrittenThere) {
    TempFolder folder;
    // This folder does not exist yet, so the first write also has to create it. The write and the
    // read are given the bare name and must arrive at the same file.
    const fs::path config = folder.path() / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ASSERT_TRUE(WritePrivateProfileString("Editor", "Name", "vi", "queltwin.ini"));
    EXPECT_EQ(ReadFile(config / "queltwin.ini"), "[Editor]\nName=vi\n");
    EXPECT_EQ(GetPrivateProfileString("EDITOR", "NAME", "", 80, "queltwin.ini"), "vi");
}

TEST_F(SettingsFolder, WithoutAnyFolderReadsGiveTheDefaultAndWritesFail) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    // With neither variable there is no place for the file. The read treats this like an absent
    // file and gives the default, while the write has to report failure so that the caller knows
    // nothing was stored.
    EXPECT_EQ(GetPrivateProfileString("General", "TabSize", "8", 10, "queltwin.ini"), "8");
    EXPECT_FALSE(WritePrivateProfileString("General", "TabSize", "8", "queltwin.ini"));
}

}  // namespace
}  // namespace quelt
