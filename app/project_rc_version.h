#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace quelt {

// The program's own version block: a resource compiled into the executable.
inline constexpr const char* kOwnVersionModule = ":/version/queltwin.ver";

// Looks up a value in a version block (16-bit VERSIONINFO layout) by a path of node names such
// as "\\StringFileInfo\\040904e4\\ProductName"; names match without regard to case. "\\" alone is
// the root's value. On success `value` points into the block and `length` is the value's size in
// bytes. A damaged block never reads outside [block, block + size).
bool VerQueryValue(const std::uint8_t* block, std::size_t size, std::string_view subBlock,
                   const std::uint8_t*& value, std::size_t& length);

// The whole version block of a module (a resource path, or any file path); empty when the module
// has none or it cannot be read.
std::vector<std::uint8_t> ReadModuleVersionData(const std::string& module);

// Reads the product name, version and copyright notice from a version block, in the language and
// code page of the block's first translation.
class ProjectRCVersion {
public:
    // Reads the version data of `module`, by default the program's own.
    explicit ProjectRCVersion(const std::string& module = kOwnVersionModule);
    // Takes a block already read; an empty one is no version data.
    explicit ProjectRCVersion(std::vector<std::uint8_t> data);
    virtual ~ProjectRCVersion();

    ProjectRCVersion(const ProjectRCVersion&) = delete;
    ProjectRCVersion& operator=(const ProjectRCVersion&) = delete;

    // Each gives false without version data or when the value is missing; on success `value`
    // points at the zero-terminated text inside the block, valid while the reader lives.
    bool GetProductName(const char*& value) const;
    bool GetProductVersion(const char*& value) const;
    bool GetCopyright(const char*& value) const;

    bool HasData() const { return Block != nullptr; }
    // The first translation as language * 65536 + code page (0x040904E4); 0 without data.
    std::uint32_t TranslationValue() const;

private:
    // Keeps the block only when it holds a translation, whose halves are exchanged in place.
    void Take(std::vector<std::uint8_t> data);
    bool GetValue(std::string_view name, const char*& value) const;

    // The first language and code-page pair inside Block, rearranged so that its four bytes read
    // as one little-endian 32-bit number give the language in the high half.
    std::uint8_t* Translation = nullptr;
    // The module's whole version data; null when it has none or lacks a translation.
    std::unique_ptr<std::uint8_t[]> Block;
    std::size_t BlockSize = 0;
};

// A version text as the block stores it, in its code page, for the screen: Windows Latin 1 for
// code page 1252, UTF-8 for 65001, Latin 1 for any other.
QString DecodeVersionText(const char* text, std::uint16_t codePage);

}  // namespace quelt
