/*
 * Brings the shared test fakes into quelt::testing and adds helpers that turn lines into file text
 * and a store into strings. Inside quelt a bare testing means this namespace, so gtest's own is
 * written ::testing.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "engine/match_run.h"
#include "tests/support/engine_fakes.h"
#include "tests/support/temp_files.h"

namespace quelt::testing {

using test::FakeHost;
using test::FakeOwner;
using test::ShownMessage;
using test::TempFolder;

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    // The last line gets a line feed too, so "a" and "b" give "a\nb\n".
    for (const std::string& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

inline std::vector<std::string> TextsOf(const LineStore& store) {
    std::vector<std::string> out;
    for (const matchline& l : store.lines) {
        out.emplace_back(l.text());
    }
    return out;
}

}  // namespace quelt::testing
