#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace quelt::test {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own for one test under the system's temporary folder, removed afterwards with
// all it holds, also the folders the test took the permissions from. Only its owner may enter it,
// unless it is made for everyone: a test that runs part of its work as an unprivileged user
// needs that user to reach the files.
class TempFolder {
public:
    enum Access { kOwnerOnly, kEveryone };

    explicit TempFolder(Access access = kOwnerOnly) {
        std::string pattern = (fs::temp_directory_path() / "quelt-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        if (access == kEveryone) fs::permissions(path_, fs::perms::all);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(
                 path_, fs::directory_options::skip_permission_denied, ec)) {
            if (entry.is_directory(ec) && !entry.is_symlink(ec))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    // The full name of `name` inside the folder, which need not exist.
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }
    // Writes `bytes` as the file `name` (folders in the name are made) and gives its full name.
    std::string Write(const std::string& name, const std::string& bytes) const {
        WriteFile(path_ / name, bytes);
        return PathOf(name);
    }

private:
    fs::path path_;
};

}  // namespace quelt::test
