#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quelt::fuzz {

// Hands out the bytes of one fuzz input piece by piece; an exhausted input gives zeros and
// empty strings, so every input, however short, is a valid one.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : data_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t Byte() {
        if (pos_ >= data_.size()) return 0;
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    std::uint16_t Word() {
        const std::uint16_t high = Byte();
        return static_cast<std::uint16_t>((high << 8) | Byte());
    }
    bool Bit(std::uint8_t flags, int bit) const { return ((flags >> bit) & 1) != 0; }

    // A short string: one length byte (taken modulo maxLength + 1), then that many bytes.
    std::string Short(std::size_t maxLength) {
        const std::size_t n = Byte() % (maxLength + 1);
        return Take(n);
    }
    std::string Take(std::size_t n) {
        const std::size_t got = std::min(n, data_.size() - std::min(pos_, data_.size()));
        std::string out(data_.substr(std::min(pos_, data_.size()), got));
        pos_ += got;
        return out;
    }
    std::string Rest() { return Take(data_.size()); }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

// Splits `text` at every occurrence of `marker`.
inline std::vector<std::string> SplitAt(std::string_view text, std::string_view marker) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(marker, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + marker.size();
    }
}

// A private folder for the files one fuzzing process writes, in memory when the system has a
// memory file system (the profile layer syncs every file it writes). Removed at exit.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/quelt-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        static std::filesystem::path made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives a file a last-write time of its own, so that a rewrite is seen as a change even when
// it happens within the file system's time resolution.
inline void SetWriteTime(const std::filesystem::path& path, long seconds) {
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A broken promise of the code under test: says which and stops, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Check(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

}  // namespace quelt::fuzz
