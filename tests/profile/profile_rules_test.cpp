// The rules of the profile functions where a file or a caller is not tidy: a byte-order mark,
// names given with blanks around them, defaults with trailing blanks, names that would read back
// as something else, a file that gives read errors, and what an interrupted save left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/profile/private_profile.h"
#include "tests/support/temp_files.h"

namespace quelt {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Kept as a std::string so that the rows can join it to their text with +. It must stay above
// kReadRows and kWriteRows: the objects of one source file are initialised in the order they are
// written, and a row built before the mark would use a string not yet constructed.
const std::string kBom = "\xEF\xBB\xBF";

// Takes the names directly in the folder, dot files and subfolders included, without going down
// into them. A set is used because directory_iterator gives entries in no fixed order, so a
// comparison must not depend on it.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One read: the file is written byte for byte, then a single key is asked for. The default differs
// from the value in the file wherever the key should be found, so a missed key can't pass for a
// found one.
struct ReadRow {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultText;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ReadRow.
// A failing row is then shown by its sentence instead of a dump of its bytes.
void PrintTo(const ReadRow& r, std::ostream* os) { *os << r.name; }

class UntidyRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(UntidyRead, GivesWhatTheRulesSay) {
    const ReadRow& r = GetParam();
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    WriteFile(ini, r.file);
    // The size of 80 is well above the longest expected text, so no row here depends on how a long
    // value is cut.
    EXPECT_EQ(GetPrivateProfileString(r.section, r.key, r.defaultText, 80, ini.string()),
              r.expected);
}

// In the row with the mark on the second line, the bytes stand in front of "[General]" and that
// line is no longer a header, so TabSize is not found and the default 8 comes back, not 3. In the
// last row the quotes around the value go but the blanks within them stay: the trimming of
// trailing blanks applies to a default, not to a value that was found.
const ReadRow kReadRows[] = {
    {"a byte-order mark does not hide the first section", kBom + "[General]\nTabSize=3\n",
     "General", "TabSize", "8", "3"},
    {"a byte-order mark before CR LF lines", kBom + "[General]\r\nTabSize=3\r\n", "general",
     "tabsize", "8", "3"},
    {"only a mark at the very start is one", "\n" + kBom + "[General]\nTabSize=3\n", "General",
     "TabSize", "8", "8"},
    {"a section name given with blanks around it is trimmed", "[s]\nk=1\n", " s ", "k", "d", "1"},
    {"a key name given with blanks and tabs around it is trimmed", "[s]\nk=1\n", "s", "\t k \t",
     "d", "1"},
    {"trailing blanks of the default are dropped", "", "s", "k", "8  ", "8"},
    {"trailing tabs of the default are dropped", "", "s", "k", "DEFAULT\t \t", "DEFAULT"},
    {"leading blanks of the default stay", "", "s", "k", "  8", "  8"},
    {"a default of blanks alone is empty", "", "s", "k", "   ", ""},
    {"a value found keeps what the rules leave of it", "[s]\nk=\" a \"\n", "s", "k", "d ", " a "},
};

INSTANTIATE_TEST_SUITE_P(Cases, UntidyRead, ::testing::ValuesIn(kReadRows));

// One write and the whole file expected after it. Key and value both given store a value, a key
// without a value deletes that key, and neither of them deletes the section with its keys.
struct WriteRow {
    const char* name;
    std::string file;
    const char* section;
    std::optional<std::string> key;
    std::optional<std::string> value;
    std::string expected;
};

void PrintTo(const WriteRow& r, std::ostream* os) { *os << r.name; }

class UntidyWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(UntidyWrite, LeavesTheFileAsTheRulesSay) {
    const WriteRow& r = GetParam();
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    // An empty text means that no file exists before the write, so the row with "   sec   " also
    // checks that the file is created.
    if (!r.file.empty()) WriteFile(ini, r.file);
    // The views point into the strings of the row, which GoogleTest keeps for as long as the test
    // runs. They stay nullopt where the row has none, since an empty text would be a different
    // request from an absent one.
    std::optional<std::string_view> key, value;
    if (r.key) key = *r.key;
    if (r.value) value = *r.value;
    EXPECT_TRUE(WritePrivateProfileString(r.section, key, value, ini.string()));
    // ReadFile gives an optional. The substitute text turns a file that was not written into a
    // readable mismatch.
    EXPECT_EQ(ReadFile(ini).value_or("<no file>"), r.expected);
}

// The expected texts are whole files, so they also fix what must not move: the mark stays in
// front, a new key goes after the last key of its section, and a changed key keeps its place
// before j. Deleting " sec " takes the header and k=1 with it and leaves "[b]" as the first line.
const WriteRow kWriteRows[] = {
    {"a byte-order mark stays at the start, and the section is not added twice",
     kBom + "[General]\nA=1\n", "General", "A", "2", kBom + "[General]\nA=2\n"},
    {"a new key goes into the first section behind a byte-order mark", kBom + "[General]\nA=1\n",
     "general", "B", "2", kBom + "[General]\nA=1\nB=2\n"},
    {"a new section is written with its name trimmed", "", "   sec   ", "k", "v", "[sec]\nk=v\n"},
    {"a section name given with blanks finds the section", "[sec]\nk=1\n", "\tsec ", "k", "2",
     "[sec]\nk=2\n"},
    {"a new key is written with its name trimmed", "[sec]\n", "sec", "  new key  ", "v",
     "[sec]\nnew key=v\n"},
    {"a key name given with blanks finds the key", "[sec]\nk=1\nj=2\n", "sec", " k ", "3",
     "[sec]\nk=3\nj=2\n"},
    {"a key name given with blanks deletes the key", "[sec]\nk=1\nj=2\n", "sec", " k ",
     std::nullopt, "[sec]\nj=2\n"},
    {"a section name given with blanks deletes the section", "[sec]\nk=1\n[b]\nj=2\n", " sec ",
     std::nullopt, std::nullopt, "[b]\nj=2\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UntidyWrite, ::testing::ValuesIn(kWriteRows));

// A plain TEST may share the name of the table above, because the rows are registered under the
// prefix Cases/. The first write makes the section, the second must find it under the same
// untrimmed name, and the third must find it under the bare name.
TEST(UntidyWrite, ASectionNamedWithBlanksIsWrittenOnce) {
    TempFolder folder;
    const std::string ini = (folder.path() / "test.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("   sec   ", "a", "1", ini));
    ASSERT_TRUE(WritePrivateProfileString("   sec   ", "b", "2", ini));
    ASSERT_TRUE(WritePrivateProfileString("sec", "a", "3", ini));
    EXPECT_EQ(ReadFile(ini), "[sec]\na=3\nb=2\n");
    // The default is empty, so a lookup that missed because of the blanks would give "" and not
    // "2".
    EXPECT_EQ(GetPrivateProfileString(" sec ", " b ", "", 10, ini), "2");
}

// Names that would be stored as something else: a key that another key, a comment or a section
// header would read back as, a section header that would end early.
TEST(UntidyWrite, NamesThatWouldReadBackAsSomethingElseAreRefused) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    const std::string old = "[s]\nk=1\n";
    WriteFile(ini, old);
    // Written as they are, "a=b" would read back as key a with the value "b=v", ";k" as a comment
    // and "[x]" as the start of a section. The last two are empty once trimmed. An empty text is
    // still a key that was given, unlike nullopt, so it must be refused and not taken as a request
    // to delete the section.
    for (const char* key : {"a=b", ";k", "[x]", "", "  \t "}) {
        EXPECT_FALSE(WritePrivateProfileString("s", key, "v", ini.string())) << '"' << key << '"';
        // Deletion stores no name, yet it is held to the same rule as writing.
        EXPECT_FALSE(WritePrivateProfileString("s", key, std::nullopt, ini.string())) << key;
    }
    // A header "[a]b]" would end at its first bracket and read back as section a.
    EXPECT_FALSE(WritePrivateProfileString("a]b", "k", "v", ini.string()));
    EXPECT_FALSE(WritePrivateProfileString("s]", std::nullopt, std::nullopt, ini.string()));
    // One comparison after all the refused calls is enough, as a change made by any of them would
    // still show here.
    EXPECT_EQ(ReadFile(ini), old);
}

// A settings file that opens but cannot be read, as a link to /proc/self/mem: every read gives
// its default, and no write replaces what could not be read.
TEST(UnreadableProfile, ReadsGiveTheDefaultAndWritesLeaveItAlone) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    // Opening the memory of one's own process succeeds, but a read at offset 0 fails because
    // nothing is mapped at that address. Unlike a file without read permission, this also fails
    // for root.
    fs::create_symlink("/proc/self/mem", ini);
    EXPECT_EQ(GetPrivateProfileString("General", "TabSize", "8", 10, ini.string()), "8");
    EXPECT_FALSE(WritePrivateProfileString("General", "TabSize", "4", ini.string()));
    // symlink_status looks at the link itself where status would follow it. A save that renamed a
    // new file over the path would leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ini)));
    EXPECT_EQ(fs::read_symlink(ini), "/proc/self/mem");
    // The refused write must not leave a temporary file behind either.
    EXPECT_EQ(Entries(folder.path()), std::set<std::string>{"test.ini"});
}

TEST(InterruptedSaveLeftovers, AreRemovedByTheNextWrite) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    WriteFile(ini, "[s]\nk=1\n");
    // A leftover is named by a dot, the name of the settings file, another dot and six letters or
    // digits. Its content plays no part: the half-written one and the empty one both go.
    WriteFile(folder.path() / ".test.ini.a1B2c3", "half a file");
    WriteFile(folder.path() / ".test.ini.Z9y8x7", "");
    // Not of the save's pattern: someone else's.
    WriteFile(folder.path() / ".test.ini.short", "x");
    // Each of these misses one part of the pattern: ".short" has five characters at the end,
    // ".other.ini" belongs to another settings file, and the last name lacks the leading dot.
    WriteFile(folder.path() / ".other.ini.a1B2c3", "x");
    WriteFile(folder.path() / "test.ini.a1B2c3", "x");
    // The ending has six characters, so the name alone would fit. It must stay because it is a
    // folder.
    fs::create_directory(folder.path() / ".test.ini.folder");

    ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", ini.string()));
    EXPECT_EQ(Entries(folder.path()),
              (std::set<std::string>{"test.ini", ".test.ini.short", ".other.ini.a1B2c3",
                                     "test.ini.a1B2c3", ".test.ini.folder"}));
    EXPECT_EQ(ReadFile(ini), "[s]\nk=2\n");
}

// The temporary file of a save still at work, in another program, is locked by it and stays.
TEST(InterruptedSaveLeftovers, AFileASaveIsStillWritingStays) {
    TempFolder folder;
    const fs::path ini = folder.path() / "test.ini";
    const fs::path working = folder.path() / ".test.ini.w0rk1n";
    WriteFile(working, "[s]\n");
    // flock belongs to the open file description and not to the process, so this descriptor
    // conflicts with one that the save opens itself, just as a lock held by another program would.
    // Read-only access is enough for an exclusive flock.
    const int held = ::open(working.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "1", ini.string()));
    EXPECT_TRUE(fs::exists(working));
    ::close(held);
    // Closing the only descriptor released the lock, so the same file now counts as abandoned.
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", ini.string()));
    EXPECT_FALSE(fs::exists(working)) << "once nobody holds it, it is a leftover";
}

}  // namespace
}  // namespace quelt
