// The line array of a loaded file is sized from the file: never far beyond the lines it holds,
// whatever the first block of the file suggests.
#include <gtest/gtest.h>

#include <string>

#include "engine/line_store.h"
#include "engine_fakes.h"
#include "tests/support/temp_files.h"

namespace quelt {
namespace {

struct SizeRow {
    const char* name;
    std::string text;
};

void PrintTo(const SizeRow& r, std::ostream* os) { *os << r.name; }

class LineArraySize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(LineArraySize, StaysWithinTwiceTheLines) {
    test::TempFolder folder;
    const auto path = folder.path() / "file.txt";
    test::WriteFile(path, GetParam().text);
    testing::FakeOwner owner;
    LineStore store(path.string(), owner);
    store.Load();
    ASSERT_GT(store.LineCount(), 0);
    EXPECT_LE(store.lines.capacity(), 2 * store.lines.size() + 1)
        << store.lines.capacity() << " records for " << store.lines.size() << " lines";
}

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    return text;
}

const SizeRow kSizes[] = {
    {"line feeds alone in the first 64 KiB, then long lines",
     std::string(65536, '\n') + Repeat(std::string(200, 'x') + "\n", 8'000'000)},
    {"a file alike throughout", Repeat("int x = 1;\n", 4'000'000)},
    {"long lines, then line feeds alone",
     Repeat(std::string(250, 'x') + "\n", 65536) + std::string(1'000'000, '\n')},
    {"a small file", "a\nb\nc\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineArraySize, ::testing::ValuesIn(kSizes));

}  // namespace
}  // namespace quelt
