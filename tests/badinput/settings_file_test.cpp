// Bad settings files and places: binary, enormous, very long lines, duplicate sections, and
// places where the settings file cannot be written. Loading always gives a usable record;
// a save that cannot be written leaves everything on disk exactly as it was.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/profile/private_profile.h"
#include "settings/option_class.h"
#include "settings/settings_file.h"
#include "tests/badinput/bad_input_support.h"

namespace quelt::badinput {
namespace {

namespace fs = std::filesystem;

// Writes damaged or awkward settings files, loads them into an OptionClass, saves the record and
// checks both the record and the bytes on disk. The tests of readable files go through Loaded, and
// several load again after the save and use Difference to show that the record survived. The
// parameterised suite takes the opposite case: each row makes a place where a save must fail, and
// a Snapshot of the folder before and after shows that nothing there changed. Its rows also state
// the LookAhead that loading must give, which tells whether the old file was read.
constexpr Colour kSystemText = MakeColour(10, 20, 30);

// Each record is built with the same fixed colour, so two records passed to Difference start from
// equal values. The ini name is set before LoadSettings because that is where the call finds its
// file.
OptionClass Loaded(const std::string& ini) {
    OptionClass o(kSystemText);
    o.IniFileName = ini;
    LoadSettings(o);
    return o;
}

// Returns from the enclosing function with the field's name as text, so it works only where two
// records named a and b are in scope and the function returns a string.
#define DIFFER(field) \
    if (!(a.field == b.field)) return #field

// The first field in which two records differ, or "" when they are the same.
std::string Difference(const OptionClass& a, const OptionClass& b) {
    // IniFileName is not in the list, which lets a record loaded from one file be compared with
    // one loaded from another. A field added to the record has to be added here too, or the
    // round-trip tests will not notice when it is lost.
    DIFFER(RestrictColumns);
    DIFFER(Comments);
    DIFFER(IgnoreBlankLines);
    DIFFER(ExpandTabs);
    DIFFER(Specific);
    DIFFER(Use);
    DIFFER(Value);
    DIFFER(Caseignore);
    DIFFER(LeadingSubstring);
    DIFFER(HideLineNums);
    DIFFER(HideComments);
    DIFFER(ShowTabs);
    DIFFER(ShortSummary);
    DIFFER(ShowDiffersOnly);
    DIFFER(LineColour);
    DIFFER(MatchesFollowsSystem);
    DIFFER(Name);
    DIFFER(LaunchSelected);
    DIFFER(LaunchBoth);
    DIFFER(IsMDI);
    DIFFER(LookAhead);
    DIFFER(StartColumn);
    DIFFER(EndColumn);
    DIFFER(TabSize);
    DIFFER(CustomString);
    DIFFER(CustomLength);
    DIFFER(LastUsedFileType);
    DIFFER(FilesFont);
    DIFFER(TextFont);
    DIFFER(Custcol);
    return "";
}

// Everything under a folder: each entry's kind and, for files, its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // The iterator does not descend into symbolic links to folders, so the walk stays inside the
    // test's folder.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // symlink_status describes the link itself, and links are handled first, by their target's
        // name. Following them would mean reading /dev/zero without end in one of the rows below.
        const auto status = entry.symlink_status();
        std::string what;
        if (fs::is_symlink(status))
            what = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status))
            what = "file " + ReadAll(entry.path().string());
        else if (fs::is_directory(status))
            what = "folder";
        else
            what = "other";
        // Keyed by path, so a file left behind by a failed save shows up as an extra entry, and a
        // removed one as a missing entry. A FIFO is only noted as "other" and not opened, since
        // that could block.
        out[entry.path().string()] = what;
    }
    return out;
}

TEST(BadInput, BinarySettingsFileLoadsTheDefaultsAndKeepsItsBytes) {
    TempFolder folder;
    std::string junk;
    // Each of the 256 byte values in order, 40 times over: 10240 bytes, with NUL, Ctrl-Z, quotes
    // and brackets among them.
    for (int round = 0; round < 40; ++round) {
        for (int b = 0; b < 256; ++b) junk += static_cast<char>(b);
    }
    const std::string ini = folder.Write("queltwin.ini", junk);

    OptionClass record = Loaded(ini);
    // The absent file stands for the defaults, so this says that the junk set no field at all.
    EXPECT_EQ(Difference(record, Loaded(folder.PathOf("absent.ini"))), "");

    SaveSettings(record);
    EXPECT_EQ(Difference(Loaded(ini), record), "");
    // The junk holds no section, so it is kept; the settings follow it.
    const std::string saved = ReadAll(ini);
    // The first line feed is byte 10, so the bytes 0 to 9 are the ones that must still open the
    // saved file.
    const std::size_t firstLineEnd = junk.find('\n');
    EXPECT_EQ(saved.substr(0, firstLineEnd), junk.substr(0, firstLineEnd));
    // The editor's name was not in the file, so this also shows that a save writes out values that
    // are still at their default.
    EXPECT_NE(saved.find("[Editor]\nName=xdg-open\n"), std::string::npos);
}

TEST(BadInput, EnormousSettingsFileIsReadToItsEnd) {
    TempFolder folder;
    std::string text = "[Window]\nSize=1 2 3 4\n";
    const std::string filler = "; " + std::string(98, 'c') + "\n";
    while (text.size() < 4'000'000) text += filler;
    // Placed behind 4,000,000 bytes of comment lines, so a reader that stopped early would miss it
    // and LookAhead would not be 7.
    text += "[General]\nLookAhead=7\n";
    const std::string ini = folder.Write("queltwin.ini", text);

    OptionClass record = Loaded(ini);
    EXPECT_EQ(record.LookAhead, 7);
    // Only this field is changed; LookAhead must come through the save with the value that was
    // read.
    record.TabSize = 4;
    SaveSettings(record);

    const OptionClass again = Loaded(ini);
    EXPECT_EQ(again.TabSize, 4);
    EXPECT_EQ(again.LookAhead, 7);
    // The window's size is not among the fields compared by Difference, so it is read straight
    // from the file. It shows that a save keeps a section it was not asked to change.
    EXPECT_EQ(GetPrivateProfileString("Window", "Size", "", 20, ini), "1 2 3 4");
    EXPECT_GT(fs::file_size(ini), 4'000'000u) << "the other lines are kept";
}

TEST(BadInput, LinesOfAHundredThousandCharactersAreCutToTheirFields) {
    TempFolder folder;
    const std::string longText(100'000, 'v');
    // The file opens with three foreign lines: one with no equals sign, a section with an enormous
    // name and a key inside it. The known sections after them must still be found.
    const std::string ini = folder.Write(
        "queltwin.ini", longText + "\n[" + longText + "]\n" + longText + "=x\n" +
                            "[Custom0]\nValue=" + longText +
                            "\nUse=TRUE\n[Custom Fonts]\nFilesName=" + longText +
                            "\nTextName=" + longText + "\n[Editor]\nName=" + longText +
                            "\n[General]\nLookAhead=" + std::string(100'000, '9') + "\n");

    const OptionClass record = Loaded(ini);
    EXPECT_EQ(record.Value[0], std::string(199, 'v'));
    // The length belongs to the text after the cut, 199, and not to the 100,000 characters in the
    // file.
    EXPECT_EQ(record.CustomLength[0], 199);
    EXPECT_TRUE(record.Use[0]);
    ASSERT_TRUE(record.FilesFont.has_value());
    EXPECT_EQ(record.FilesFont->faceName, std::string(31, 'v'));
    ASSERT_TRUE(record.TextFont.has_value());
    EXPECT_EQ(record.TextFont->faceName, std::string(31, 'v'));
    EXPECT_EQ(record.Name, std::string(79, 'v'));
    // Nine digits fit the number's buffer: 999999999 keeps its low 16 bits.
    EXPECT_EQ(record.LookAhead, static_cast<std::int16_t>(999999999 & 0xFFFF));

    SaveSettings(record);
    EXPECT_EQ(Difference(Loaded(ini), record), "");
    EXPECT_EQ(ReadAll(ini).substr(0, 100'000), longText) << "the foreign line is kept";
}

TEST(BadInput, DuplicateSectionsFirstOneCountsAndASaveLeavesOne) {
    TempFolder folder;
    const std::string ini = folder.Write(
        "queltwin.ini",
        "[General]\nLookAhead=5\n[Editor]\nName=first\n[general]\nLookAhead=6\nTabSize=3\n"
        "[EDITOR]\nName=second\nIsMDI=TRUE\n");

    const OptionClass record = Loaded(ini);
    EXPECT_EQ(record.LookAhead, 5);
    // TabSize appears only in the second [general] section. The result is the default 8 and not 3,
    // so later sections of the same name are ignored whole and do not fill in keys the first one
    // lacks.
    EXPECT_EQ(record.TabSize, 8);
    EXPECT_EQ(record.Name, "first");
    EXPECT_FALSE(record.IsMDI);

    SaveSettings(record);
    const std::string saved = ReadAll(ini);
    // Counts exact spellings only, so the checks add up both spellings of a section: it does not
    // matter which one remains, as long as there is one.
    auto count = [&saved](const std::string& needle) {
        std::size_t n = 0;
        for (std::size_t at = saved.find(needle); at != std::string::npos;
             at = saved.find(needle, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("[General]") + count("[general]"), 1u) << saved;
    EXPECT_EQ(count("[Editor]") + count("[EDITOR]"), 1u) << saved;
    EXPECT_EQ(saved.find("second"), std::string::npos) << saved;
    EXPECT_EQ(Difference(Loaded(ini), record), "");
}

// Values that a reader trims or unquotes are written so that they read back as they were.
TEST(BadInput, QuotesAndBlanksInUserStringsSurviveASave) {
    TempFolder folder;
    const std::string ini = folder.PathOf("queltwin.ini");
    OptionClass record(kSystemText);
    record.IniFileName = ini;
    // Matching pairs of quotes, a blank in front, a tab behind, a single quote character alone,
    // and a pair with nothing inside. Written as they are, '' could read back as empty and 'x' as
    // x.
    record.Value = {"'x'", "\"rem\"", " leading", "trailing\t", "\"", "''"};
    record.SyncCustomStrings();
    record.Name = " my editor ";
    // The font is optional, so it must be given a value before its face name can be set.
    record.FilesFont = FontDesc{};
    record.FilesFont->faceName = "'Quoted Face'";
    SaveSettings(record);

    const OptionClass again = Loaded(ini);
    EXPECT_EQ(again.Value, record.Value);
    EXPECT_EQ(again.Name, " my editor ");
    ASSERT_TRUE(again.FilesFont.has_value());
    EXPECT_EQ(again.FilesFont->faceName, "'Quoted Face'");
}

// A byte-order mark, as some editors put at the start of a UTF-8 file, hides no section, and a
// save keeps it and adds no second copy of the first section.
TEST(BadInput, ByteOrderMarkHidesNothingAndStays) {
    TempFolder folder;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string ini =
        folder.Write("queltwin.ini", bom + "[General]\r\nLookAhead=7\r\n[Editor]\r\nName=vi\r\n");
    OptionClass record = Loaded(ini);
    EXPECT_EQ(record.LookAhead, 7);
    EXPECT_EQ(record.Name, "vi");
    record.TabSize = 4;
    SaveSettings(record);

    const std::string saved = ReadAll(ini);
    EXPECT_EQ(saved.substr(0, 3), bom);
    // The mark takes bytes 0 to 2 and the original section starts at 3. Searching from 4 skips
    // that one and finds only a second copy.
    EXPECT_EQ(saved.find("[General]", 4), std::string::npos) << saved;
    const OptionClass again = Loaded(ini);
    EXPECT_EQ(again.LookAhead, 7);
    EXPECT_EQ(again.TabSize, 4);
}

struct UnwritableCase {
    const char* name;
    // Makes the place inside the test's folder; returns the settings file name to use and, when
    // not empty, the settings directory to set.
    std::function<std::pair<std::string, std::string>(const TempFolder&)> make;
    bool needsUnprivilegedUser;  // a permission that root would not feel
    // 7 where the old file can still be read, 100 where loading must fall back on the default.
    int lookAheadLoaded;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class SettingsThatCannotBeWritten : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(SettingsThatCannotBeWritten, LoadGivesARecordAndSaveChangesNothing) {
    const UnwritableCase& c = GetParam();
    TempFolder folder(TempFolder::kEveryone);
    const auto [iniName, settingsDirectory] = c.make(folder);
    // Taken after the row has made its files and before the load, so that a change made by loading
    // would be caught as well.
    const auto before = Snapshot(folder.path());

    // The names from a structured binding are copied into captures of their own, because C++17
    // does not let a lambda capture such names directly. The function returns text so that its
    // result can come back from another process.
    auto loadAndSave = [&, iniName = iniName, settingsDirectory = settingsDirectory] {
        std::string oldHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        // Needed by the row that gives a bare file name, which is looked up through this variable.
        // It is put back before returning because other tests may run in the same process.
        if (!settingsDirectory.empty()) ::setenv("XDG_CONFIG_HOME", settingsDirectory.c_str(), 1);
        OptionClass record(kSystemText);
        record.IniFileName = iniName;
        LoadSettings(record);
        // Kept before the record is changed. The new 9 is neither 7 nor 100, so a save that did
        // get through would alter the file.
        const std::string loaded = std::to_string(record.LookAhead);
        record.LookAhead = 9;
        record.Name = "changed";
        record.Specific[5] = 1;
        SaveSettings(record);
        if (!settingsDirectory.empty()) ::setenv("XDG_CONFIG_HOME", oldHome.c_str(), 1);
        return loaded;
    };
    std::optional<std::string> loaded;
    // Root passes permission checks, so these rows would prove nothing there. The others fail for
    // any user and run in this process.
    if (c.needsUnprivilegedUser) {
        loaded = AsUnprivilegedUser(loadAndSave);
        if (!loaded) GTEST_SKIP() << "running as root and no unprivileged user could be taken";
    } else {
        loaded = loadAndSave();
    }
    EXPECT_EQ(*loaded, std::to_string(c.lookAheadLoaded));
    EXPECT_EQ(Snapshot(folder.path()), before) << "the failed save changed something";
}

// LookAhead is set to something other than the default 100, so the loaded value tells whether this
// text was read.
const char* const kOldSettings = "[General]\nLookAhead=7\n\n[Editor]\nName=vi\n";

INSTANTIATE_TEST_SUITE_P(
    BadInput, SettingsThatCannotBeWritten,
    ::testing::Values(
        UnwritableCase{"InAReadOnlyFolder",
                       [](const TempFolder& f) {
                           fs::create_directory(f.path() / "ro");
                           // Written before the permissions are taken away, since afterwards no
                           // file could be created in the folder. The folder can still be entered
                           // and listed, so loading finds the 7, but no entry can be added,
                           // renamed or removed.
                           const std::string ini = f.Write("ro/queltwin.ini", kOldSettings);
                           fs::permissions(f.path() / "ro",
                                           fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
                           return std::make_pair(ini, std::string());
                       },
                       true, 7},
        UnwritableCase{"ThatCannotBeRead",
                       [](const TempFolder& f) {
                           const std::string ini = f.Write("queltwin.ini", kOldSettings);
                           // The settings exist but cannot be read, so the record holds defaults.
                           // Saving it over the file would replace settings that were never
                           // loaded.
                           fs::permissions(ini, fs::perms::none);
                           return std::make_pair(ini, std::string());
                       },
                       true, 100},
        UnwritableCase{"WhoseSettingsFolderIsAFile",
                       [](const TempFolder& f) {
                           // An ordinary file takes the place of the settings folder, so no path
                           // below it can be opened or created.
                           const std::string notAFolder = f.Write("config", "not a folder\n");
                           return std::make_pair(std::string("queltwin.ini"), notAFolder);
                       },
                       false, 100},
        UnwritableCase{"ThatIsADirectory",
                       [](const TempFolder& f) {
                           fs::create_directory(f.path() / "queltwin.ini");
                           return std::make_pair(f.PathOf("queltwin.ini"), std::string());
                       },
                       false, 100},
        UnwritableCase{"ThatIsAFifo",
                       [](const TempFolder& f) {
                           // Nothing ever writes to this FIFO, so a load that opened it for
                           // reading in the usual way would wait for ever.
                           const std::string ini = f.PathOf("queltwin.ini");
                           ::mkfifo(ini.c_str(), 0666);
                           return std::make_pair(ini, std::string());
                       },
                       false, 100},
        UnwritableCase{"ThatGivesReadErrors",
                       [](const TempFolder& f) {
                           const std::string ini = f.PathOf("queltwin.ini");
                           // The link can be followed and opened, but reading from offset 0 fails.
                           // The snapshot records the link by its target, so replacing it with a
                           // new file would count as a change.
                           fs::create_symlink("/proc/self/mem", ini);
                           return std::make_pair(ini, std::string());
                       },
                       false, 100},
        UnwritableCase{"ThatLinksToDevZero",
                       [](const TempFolder& f) {
                           const std::string ini = f.PathOf("queltwin.ini");
                           // Reading this would never reach an end, so the load has to give the
                           // defaults without trying to take in the whole file.
                           fs::create_symlink("/dev/zero", ini);
                           return std::make_pair(ini, std::string());
                       },
                       false, 100}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace quelt::badinput
