/*
 * Drives the line store through its life: a first load from a file or from memory, then the
 * refresh made before a match. Tests write real files into a temporary folder and set their write
 * times by hand, while a fake owner records messages, captions and update calls and supplies the
 * answers to questions. Expected lines come from literals or, for large random files, from a slow
 * reader that applies the text rules one character at a time. Refresh tests start from a shared
 * fixture whose file is already loaded with a known time stamp.
 */
#include "engine/line_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine_fakes.h"
#include "settings/option_class.h"

namespace quelt {
namespace {

using testing::FakeOwner;
using testing::ShownMessage;
using testing::TempFolder;

// Title of the message for a failed read; the load and refresh messages carry the file's path as
// their title instead.
const std::string kApp = "Quelt for Windows";

// Sets a file's last-write time, so that a change shows without waiting for the clock.
void SetWriteTime(const std::string& path, long seconds, long nanoseconds = 0) {
    // The first entry is the access time, the second the write time; both get the same value.
    struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // A failed assertion leaves just this helper: the calling test is marked as failed but runs
    // on.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// --- First load --------------------------------------------------------------------------

struct RefusedLoadCase {
    // Serves twice: MakeRefusedFile picks the file to make by it, and it ends the test's name, so
    // a new row needs a branch there and a name of letters, digits or underscores.
    const char* name;
    const char* message;
};

void PrintTo(const RefusedLoadCase& c, std::ostream* os) { *os << c.name; }

class LoadRefused : public ::testing::TestWithParam<RefusedLoadCase> {};

// Makes the file a case refuses; returns its path.
std::string MakeRefusedFile(const TempFolder& dir, const std::string& name) {
    if (name == "Missing") {
        return dir.PathOf("missing.txt");
    }
    if (name == "Directory") {
        std::filesystem::create_directory(dir.PathOf("folder"));
        return dir.PathOf("folder");
    }
    if (name == "Fifo") {
        std::string p = dir.PathOf("pipe");
        // Opening a FIFO for reading normally blocks until a writer comes, so the load must refuse
        // it by its type; if it opened the pipe first, the test would hang.
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    if (name == "Socket") {
        std::string p = dir.PathOf("sock");
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
        // Binding creates the socket's entry in the folder, and that entry stays after the
        // descriptor is closed.
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
        return p;
    }
    if (name == "DanglingLink") {
        std::string p = dir.PathOf("link");
        // The link itself exists but its target does not, so a check that did not follow links
        // would take it for a file.
        std::filesystem::create_symlink(dir.PathOf("nowhere"), p);
        return p;
    }
    if (name == "NoBytes") {
        return dir.Write("empty.txt", "");
    }
    if (name == "OnlyCtrlZ") {
        // The Ctrl-Z is the very first byte, so the text is empty although the file has a size
        // above zero.
        return dir.Write("z.txt",
                         "\x1A"
                         "text after the end\n");
    }
    // Catches a table row that has no branch above, which would otherwise run with an empty path
    // and fail in a puzzling way.
    ADD_FAILURE() << "no such case " << name;
    return {};
}

TEST_P(LoadRefused, ShowsTheMessageAndLeavesNothingLoaded) {
    TempFolder dir;
    std::string path = MakeRefusedFile(dir, GetParam().name);
    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();

    // Comparing the whole list also proves that no second message follows the first.
    EXPECT_EQ(owner.messages,
              (std::vector<ShownMessage>{{GetParam().message, path, MessageKind::Ok}}));
    EXPECT_EQ(store.lastIndex, -1);
    EXPECT_TRUE(store.lines.empty());
    EXPECT_FALSE(store.loaded);
    EXPECT_EQ(store.fileName, "");
    // The owner hears of a refused load too: the caption changes and the metrics are updated once,
    // but with no lines there is no scroll update.
    EXPECT_EQ(owner.captions, std::vector<std::string>{"Noname"});
    EXPECT_EQ(owner.metrics, 1);
    EXPECT_EQ(owner.scrollUpdates, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadRefused,
    ::testing::Values(RefusedLoadCase{"Missing", "File does not exist"},
                      RefusedLoadCase{"Directory", "File does not exist"},
                      RefusedLoadCase{"Fifo", "File does not exist"},
                      RefusedLoadCase{"Socket", "File does not exist"},
                      RefusedLoadCase{"DanglingLink", "File does not exist"},
                      RefusedLoadCase{"NoBytes", "File is empty - cannot use in Quelt"},
                      RefusedLoadCase{"OnlyCtrlZ", "File is empty - cannot use in Quelt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineStoreLoad, LoadsLinesAndRecordsTheStamp) {
    TempFolder dir;
    std::string path = dir.Write("a.txt", "one\r\ntwo\r\n");
    SetWriteTime(path, 1000000000, 123456789);
    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();

    EXPECT_TRUE(owner.messages.empty());
    EXPECT_TRUE(store.loaded);
    EXPECT_EQ(store.fileName, path);
    // The text after the last line feed is a line of its own, even when empty, so two ended lines
    // make three.
    EXPECT_EQ(testing::TextsOf(store), (std::vector<std::string>{"one", "two", ""}));
    EXPECT_EQ(store.lastIndex, 2);
    EXPECT_EQ(store.LineCount(), 3);
    // Indexes count from 0 and line numbers from 1.
    EXPECT_EQ(store.Line(1).number, 2);
    EXPECT_EQ(store.stamp.seconds, 1000000000);
    EXPECT_EQ(store.stamp.nanoseconds, 123456789);
    // The stamp holds the size on disk, CRs and LFs included: 3 + 2 + 3 + 2 bytes.
    EXPECT_EQ(store.stamp.size, 10u);
    // The display list gets room for two entries a line, here 2 * 3.
    EXPECT_GE(store.displayList.capacity(), 6u);
    EXPECT_EQ(store.displayCount, 0);
    EXPECT_EQ(owner.metrics, 1);
    EXPECT_EQ(owner.scrollUpdates, 1);
    EXPECT_TRUE(owner.captions.empty());
}

// Text in memory is read by the rules of a file: the same lines, numbers and statuses.
TEST(LineStoreFromMemory, GivesTheLinesTheSameBytesGiveFromAFile) {
    using namespace std::string_literals;
    // The s suffix keeps the whole literal; without it the text with a NUL would stop at "nul".
    // The literal with Ctrl-Z is split because the "a" of "after" would otherwise be read as
    // another hex digit. The 600 characters fall into lines of 254, 254 and 92.
    const std::string texts[] = {"one\r\ntwo\r\n"s,
                                 "no end"s,
                                 "a\x1A"
                                 "after"s,
                                 "nul\0cut\nx"s,
                                 "\n\n"s,
                                 "\r\r\n"s,
                                 std::string(600, 'w')};
    TempFolder dir;
    for (const std::string& bytes : texts) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        FakeOwner fileOwner, memoryOwner;
        LineStore fromFile(dir.Write("t.txt", bytes), fileOwner);
        fromFile.Load();
        // The name alone matches the file's; the lines come from the bytes passed in.
        LineStore fromMemory("t.txt", memoryOwner);
        fromMemory.LoadFromMemory(bytes);
        EXPECT_EQ(testing::TextsOf(fromMemory), testing::TextsOf(fromFile));
        EXPECT_EQ(fromMemory.lastIndex, fromFile.lastIndex);
        EXPECT_TRUE(fromMemory.loaded);
        EXPECT_EQ(fromMemory.Line(fromMemory.lastIndex).number, fromMemory.LineCount());
        EXPECT_EQ(memoryOwner.metrics, 1);
        EXPECT_EQ(memoryOwner.scrollUpdates, 1);
        EXPECT_GE(fromMemory.displayList.capacity(), 2u * fromMemory.lines.size());
    }
}

TEST(LineStoreFromMemory, TextWithoutALineIsRefusedAsAnEmptyFileIs) {
    // One text has no bytes, the other ends at its first byte; both leave no line to store.
    for (const std::string& bytes : {std::string(), std::string("\x1A"
                                                                "rest")}) {
        FakeOwner owner;
        LineStore store("stdin", owner);
        store.LoadFromMemory(bytes);
        EXPECT_EQ(owner.messages, (std::vector<ShownMessage>{{"File is empty - cannot use in Quelt",
                                                              "stdin", MessageKind::Ok}}));
        EXPECT_EQ(store.lastIndex, -1);
        EXPECT_FALSE(store.loaded);
        EXPECT_EQ(owner.captions, std::vector<std::string>{"Noname"});
    }
}

// There is no file to look at: the lines never count as changed, and a refresh keeps them and
// their statuses without a message, even when a file of that name exists.
TEST(LineStoreFromMemory, RefreshKeepsTheLinesWithoutLookingForAFile) {
    TempFolder dir;
    // The file's text differs from the text in memory, so lines read from it by mistake would
    // show.
    const std::string path = dir.Write("real.txt", "other\ntext\n");
    FakeOwner owner;
    LineStore store(path, owner);
    store.LoadFromMemory("a\nb");
    store.Line(1).status = LineStatus::Comment;
    // Set to a value other than 0 so that the reset is visible: a refresh clears the display count
    // even when it rereads nothing.
    store.displayCount = 2;
    EXPECT_TRUE(store.IsUnchanged());
    EXPECT_TRUE(store.RefreshFromDisk(OptionClass{}));
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_EQ(testing::TextsOf(store), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.Line(1).status, LineStatus::Comment);
    EXPECT_EQ(store.displayCount, 0);
}

TEST(LineStoreLoad, DotFilesAndLinksToFilesAreOrdinaryFiles) {
    TempFolder dir;
    std::string hidden = dir.Write(".hidden", "x\n");
    std::string link = dir.PathOf("link");
    std::filesystem::create_symlink(hidden, link);
    // Both paths lead to the same regular file, one of them through the link, and "x\n" gives two
    // lines, hence last index 1.
    for (const std::string& path : {hidden, link}) {
        FakeOwner owner;
        LineStore store(path, owner);
        store.Load();
        EXPECT_TRUE(owner.messages.empty()) << path;
        EXPECT_EQ(store.lastIndex, 1) << path;
    }
}

TEST(LineStoreLoad, FileOverTheOld16BitLimitLoadsWhole) {
    TempFolder dir;
    std::string bytes;
    for (int i = 1; i <= 40000; ++i) {
        bytes += std::to_string(i) + "\n";
    }
    FakeOwner owner;
    LineStore store(dir.Write("big.txt", bytes), owner);
    store.Load();
    // 40000 line feeds make 40001 lines, the last one empty. That index is beyond 32767, the most
    // a signed 16-bit number holds, so a narrower index or number anywhere on the way would fail
    // here.
    ASSERT_EQ(store.lastIndex, 40000);
    EXPECT_EQ(store.Line(39999).text(), "40000");
    EXPECT_EQ(store.Line(39999).number, 40000);
}

// The DOS text rules one character at a time: the stream drops every CR and ends at a Ctrl-Z;
// each read stores up to 254 characters, consuming the line feed that ends them; the read that
// meets the end of the stream is the last one and is stored even when empty; a NUL ends a text.
std::vector<std::string> ReadLiterally(const std::string& bytes) {
    // CRs are dropped before any line is cut, so they do not count towards the 254 characters.
    std::string stream;
    for (char c : bytes) {
        if (c == '\x1A') {
            break;
        }
        if (c != '\r') {
            stream += c;
        }
    }
    std::vector<std::string> lines;
    // Without this a text of CRs alone would give one empty line, since the loop below stores its
    // last read even when empty.
    if (stream.empty()) {
        return lines;
    }
    std::size_t pos = 0;
    for (bool atEnd = false; !atEnd;) {
        std::string stored;
        // A full line stops before the next character is looked at, so a line feed right after 254
        // characters is left for the next read and makes an empty line: 254 x's, a line feed and
        // "b" give three lines, the second empty.
        while (stored.size() < 254) {
            if (pos == stream.size()) {
                // Set when a read finds nothing left, not when it takes the last character. A
                // stream that ends right after a line feed, or after a full 254 characters,
                // therefore gets one more, empty line.
                atEnd = true;
                break;
            }
            char c = stream[pos++];
            if (c == '\n') {
                break;
            }
            stored += c;
        }
        // The cut comes after the read, so characters behind a NUL are still consumed and count
        // towards the 254. Without a NUL, find returns npos and substr keeps the whole text.
        lines.push_back(stored.substr(0, stored.find('\0')));
    }
    return lines;
}

TEST(LineStoreLoad, FilesOfManyBlocksFollowTheRulesCharacterByCharacter) {
    // Several read blocks long (a file up to 1 MiB is read at once), with CRs, NULs and long
    // lines falling across block edges. Every fourth file holds neither CR nor NUL, the usual
    // file, whose lines are split in place.
    std::mt19937 rng(1222);
    // Twelve rounds pair both kinds of content with all three endings: rounds 3, 7 and 11 are the
    // plain ones, and they leave remainders 0, 1 and 2 when divided by 3.
    for (int round = 0; round < 12; ++round) {
        std::string bytes;
        const bool plain = round % 4 == 3;
        std::size_t size = (std::size_t{1} << 20) + 50000 + rng() % 300000;
        while (bytes.size() < size) {
            const unsigned pick = rng() % 40;
            // In a plain round the picks that would add a CR or a NUL are turned into line feeds.
            switch (plain && pick < 3 ? 5 : pick) {
                case 0:
                    bytes += "\r\n";
                    break;
                case 1:
                    bytes += '\r';
                    break;
                case 2:
                    bytes += '\0';
                    break;
                case 3:
                    // Runs of 200 to 599 characters fall on both sides of the 254 limit, so some
                    // lines stay whole and others are split in two or more.
                    bytes += std::string(200 + rng() % 400, 'L');
                    break;
                case 4:
                    // When this run starts a line, it fills it exactly and the line feed becomes
                    // an empty line of its own.
                    bytes += std::string(254, 'x') + '\n';
                    break;
                case 5:
                case 6:
                case 7:
                case 8:
                    bytes += '\n';
                    break;
                default:
                    bytes += static_cast<char>('a' + rng() % 26);
            }
        }
        if (round % 3 == 1) {
            // The mark lands within the last 70000 bytes, or at the very end when the remainder is
            // 0, so a long text still comes before it.
            bytes.insert(bytes.size() - rng() % 70000, "\x1A");  // the rest is never read
        } else if (round % 3 == 2) {
            bytes += '\n';
        }
        TempFolder dir;
        FakeOwner owner;
        LineStore store(dir.Write("blocks.txt", bytes), owner);
        store.Load();
        ASSERT_TRUE(owner.messages.empty());
        std::vector<std::string> want = ReadLiterally(bytes);
        // An assertion, because the loop below indexes the expected lines by the store's count.
        ASSERT_EQ(store.LineCount(), static_cast<int>(want.size())) << "round " << round;
        for (int i = 0; i < store.LineCount(); ++i) {
            ASSERT_EQ(store.Line(i).text(), want[static_cast<std::size_t>(i)])
                << "round " << round << ", line " << i + 1;
            ASSERT_EQ(store.Line(i).number, i + 1);
        }
    }
}

TEST(LineStoreLoad, ExistingFileThatCannotBeOpenedIsAFailedLoad) {
    TempFolder dir;
    std::string path = dir.Write("locked.txt", "secret\n");
    if (::geteuid() == 0) {
        // Permissions do not stop the superuser; a write-only attribute file does.
        path = "/sys/bus/pci/rescan";
        // The test needs a path that is looked up as a file and yet cannot be opened; if this one
        // is absent or does open, the test is skipped rather than failed.
        std::FILE* opened = LookUpFile(path) ? std::fopen(path.c_str(), "rb") : nullptr;
        if (!LookUpFile(path) || opened != nullptr) {
            if (opened != nullptr) {
                std::fclose(opened);
            }
            GTEST_SKIP() << "no regular file here that the superuser cannot open";
        }
    } else {
        ::chmod(path.c_str(), 0);
    }
    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();
    // The message differs from the one for a missing file: the lookup succeeded and the opening
    // failed.
    EXPECT_EQ(owner.messages,
              (std::vector<ShownMessage>{{"Unable to load file", path, MessageKind::Ok}}));
    EXPECT_EQ(store.lastIndex, -1);
}

TEST(LineStoreLoad, HardReadErrorIsReportedThenTheLoadFails) {
    // Reading a process's memory file from offset 0 fails with an I/O error.
    const std::string path = "/proc/self/mem";
    FakeOwner owner;
    LineStore store(path, owner);
    store.Load();
    // The order matters: the failed read reports itself first, under the program's title, and then
    // the load reports that it failed, under the path.
    EXPECT_EQ(owner.messages, (std::vector<ShownMessage>{
                                  {"Unable to read file " + path, kApp, MessageKind::OkExclamation},
                                  {"Unable to load file", path, MessageKind::Ok}}));
    EXPECT_EQ(store.lastIndex, -1);
}

// --- Before a match ----------------------------------------------------------------------

struct LoadedFile {
    // Members are initialised in the order declared, and that order is needed: path is made by
    // writing into dir, and store is built from path and owner.
    TempFolder dir;
    std::string path;
    FakeOwner owner;
    LineStore store;
    OptionClass options;

    explicit LoadedFile(const std::string& bytes)
        : path(dir.Write("f.txt", bytes)), store(path, owner) {
        // The time is set before the load so that the store's stamp records it; Rewrite's default
        // time is later and so counts as a change.
        SetWriteTime(path, 1500000000);
        store.Load();
        // Clears the update made by the load, so that a test counts those of the refresh alone.
        owner.scrollUpdates = 0;
        options.Specific[4] = 1;  // "//" comments
    }
    void Rewrite(const std::string& bytes, long seconds = 1600000000, long nanoseconds = 0) {
        dir.Write("f.txt", bytes);
        SetWriteTime(path, seconds, nanoseconds);
    }
};

TEST(LineStoreRefresh, UnchangedFileKeepsItsLinesAndStatusesButResetsTheDisplayCount) {
    LoadedFile f("a\nb");
    f.store.Line(0).status = LineStatus::Matched;
    f.store.displayCount = 3;
    EXPECT_TRUE(f.store.IsUnchanged());
    EXPECT_TRUE(f.store.RefreshFromDisk(f.options));
    EXPECT_TRUE(f.owner.messages.empty());
    EXPECT_EQ(f.store.Line(0).status, LineStatus::Matched);
    EXPECT_EQ(f.store.displayCount, 0);
}

TEST(LineStoreRefresh, TouchedFileAsksAndNoKeepsTheOldLinesAndAsksAgain) {
    LoadedFile f("a\nb");
    f.Rewrite("changed\n");
    EXPECT_FALSE(f.store.IsUnchanged());
    // One answer for each of the two refreshes; both say no.
    f.owner.answers = {false, false};
    for (int run = 0; run < 2; ++run) {
        // Declining is not a failure: the refresh returns true and the match can go on with the
        // old lines.
        EXPECT_TRUE(f.store.RefreshFromDisk(f.options));
        EXPECT_EQ(testing::TextsOf(f.store), (std::vector<std::string>{"a", "b"}));
    }
    EXPECT_EQ(
        f.owner.messages,
        (std::vector<ShownMessage>{
            {"File has been altered - reload from disk?", f.path, MessageKind::YesNoQuestion},
            {"File has been altered - reload from disk?", f.path, MessageKind::YesNoQuestion}}));
    // The stamp stays that of the lines in memory, so the file still differs from it and the next
    // refresh asks again.
    EXPECT_EQ(f.store.stamp.seconds, 1500000000);
}

TEST(LineStoreRefresh, ChangeWithinTheSameSecondIsNoticed) {
    LoadedFile f("a\n");
    // Text and size stay the same and the time differs by one nanosecond, so a comparison of sizes
    // or whole seconds would miss it.
    f.Rewrite("a\n", 1500000000, 1);
    EXPECT_FALSE(f.store.IsUnchanged());
}

TEST(LineStoreRefresh, YesRereadsAndClassifiesTheNewLines) {
    LoadedFile f("a\nb");
    f.store.Line(0).status = LineStatus::Comment;  // a mark set by hand is lost
    f.Rewrite("x\n  // note\ny");
    f.owner.answers = {true};
    EXPECT_TRUE(f.store.RefreshFromDisk(f.options));
    EXPECT_EQ(testing::TextsOf(f.store), (std::vector<std::string>{"x", "  // note", "y"}));
    EXPECT_EQ(f.store.lastIndex, 2);
    EXPECT_EQ(f.store.Line(0).status, LineStatus::Unmatched);
    // The indent does not matter: the "//" style switched on by the fixture marks the line as a
    // comment during the refresh itself.
    EXPECT_EQ(f.store.Line(1).status, LineStatus::Comment);
    EXPECT_EQ(f.store.stamp.seconds, 1600000000);
    EXPECT_GE(f.store.displayList.capacity(), 6u);
    EXPECT_EQ(f.owner.scrollUpdates, 1);
    // The stamp was renewed with the lines, so the same change is not asked about twice.
    EXPECT_TRUE(f.store.IsUnchanged());
}

TEST(LineStoreRefresh, AfterTheEditorWasLaunchedAChangeIsRereadWithoutAsking) {
    LoadedFile f("a\n");
    f.store.reloadSilently = true;
    f.Rewrite("new\n");
    EXPECT_TRUE(f.store.RefreshFromDisk(f.options));
    // No answer was prepared, and a question would have been recorded here as a message.
    EXPECT_TRUE(f.owner.messages.empty());
    EXPECT_EQ(f.store.Line(0).text(), "new");
}

TEST(LineStoreRefresh, VanishedFileIsReportedAndTheOldLinesStay) {
    LoadedFile f("a\nb");
    std::filesystem::remove(f.path);
    EXPECT_FALSE(f.store.IsUnchanged());
    // A missing file does not stop the match: the refresh reports it and still returns true, as
    // the old lines can be used.
    EXPECT_TRUE(f.store.RefreshFromDisk(f.options));
    EXPECT_EQ(
        f.owner.messages,
        (std::vector<ShownMessage>{{"File no longer exists, or is in use, using previous data",
                                    f.path, MessageKind::Ok}}));
    EXPECT_EQ(testing::TextsOf(f.store), (std::vector<std::string>{"a", "b"}));
}

TEST(LineStoreRefresh, RereadGivingNoLinesFails) {
    LoadedFile f("a\nb");
    f.Rewrite("");
    f.owner.answers = {true};
    // Here the user agreed to reload and no line came back, so the refresh returns false, unlike
    // the cases of a declined reload or a vanished file.
    EXPECT_FALSE(f.store.RefreshFromDisk(f.options));
    // The question came first, so the failure is looked for at the end of the list.
    EXPECT_EQ(f.owner.messages.back(),
              (ShownMessage{"Unable to reload file", f.path, MessageKind::Ok}));
}

TEST(LineStoreRefresh, FileTurnedIntoADirectoryCountsAsGone) {
    LoadedFile f("a\n");
    std::filesystem::remove(f.path);
    // The path still exists, so this shows that the refresh asks for a regular file and not just
    // for an entry of that name.
    std::filesystem::create_directory(f.path);
    EXPECT_TRUE(f.store.RefreshFromDisk(f.options));
    EXPECT_EQ(f.owner.messages.size(), 1u);
    EXPECT_EQ(f.owner.messages[0].text, "File no longer exists, or is in use, using previous data");
}

TEST(LineStoreResetStatuses, KeepsCommentsAndClearsTheRest) {
    LoadedFile f("a\nb\nc\nd");
    f.store.Line(0).status = LineStatus::Matched;
    f.store.Line(1).status = LineStatus::Differing;
    f.store.Line(2).status = LineStatus::Comment;
    f.store.ResetStatuses();
    EXPECT_EQ(f.store.Line(0).status, LineStatus::Unmatched);
    EXPECT_EQ(f.store.Line(1).status, LineStatus::Unmatched);
    EXPECT_EQ(f.store.Line(2).status, LineStatus::Comment);
    // This line was never given a status, so it shows that the reset leaves a line as it was when
    // there is nothing to clear.
    EXPECT_EQ(f.store.Line(3).status, LineStatus::Unmatched);
}

}  // namespace
}  // namespace quelt
