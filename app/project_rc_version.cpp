/*
 * Reads a version block, a tree of nodes that each carry their own length, and looks up texts in
 * it by name. Take copies the block, finds the translation pair and exchanges its halves in place;
 * GetValue writes that pair into a path, which VerQueryValue follows through FindChild and
 * ParseNode. The texts handed out point into the object's block and last no longer than the
 * object. DecodeVersionText turns such bytes into a QString according to a code page.
 */
#include "app/project_rc_version.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <optional>

// The resource file compiled into the app library; an explicit reference keeps the linker from
// dropping it from the static library.
static void InitVersionResource() {
    static bool done = false;
    if (!done) {
        // Q_INIT_RESOURCE has to be used outside any namespace, which is why this function stands
        // before namespace quelt.
        Q_INIT_RESOURCE(about);
        done = true;
    }
}

namespace quelt {

namespace {

std::uint16_t ReadLe16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Rounds up to a multiple of four: 7 becomes 8, while 8 stays 8.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// One node of a version block, as offsets into it.
struct Node {
    std::size_t end = 0;  // one past the node's last byte
    std::string_view key;
    std::size_t value = 0;
    std::size_t valueLength = 0;
    std::size_t children = 0;
};

// The node at `offset`, which must lie wholly before `limit`.
std::optional<Node> ParseNode(const std::uint8_t* block, std::size_t offset, std::size_t limit) {
    // The two 16-bit lengths must fit before they are read.
    if (offset + 4 > limit) {
        return std::nullopt;
    }
    const std::size_t length = ReadLe16(block + offset);
    Node node;
    node.valueLength = ReadLe16(block + offset + 2);
    // Five bytes are the least a node can have: four for the lengths and one for the zero that
    // ends an empty key. The second test keeps the node inside its parent.
    if (length < 5 || length > limit - offset) {
        return std::nullopt;
    }
    node.end = offset + length;
    const auto* keyBegin = block + offset + 4;
    const auto* keyEnd = std::find(keyBegin, block + node.end, std::uint8_t{0});
    if (keyEnd == block + node.end) {
        return std::nullopt;
    }
    node.key = std::string_view(reinterpret_cast<const char*>(keyBegin), keyEnd - keyBegin);
    // Padding counts from the start of the block, not of the node. For a node at 0 with the key
    // "ab", the zero is at 6, so the value starts at Align4(7) = 8.
    node.value = Align4(std::size_t(keyEnd - block) + 1);
    if (node.value + node.valueLength > node.end) {
        // The last node may end right after its key when it has no value and no padding.
        if (node.valueLength != 0) {
            return std::nullopt;
        }
        node.value = node.end;
    }
    // Padding after the value may reach past the node's end; the limit turns that into an empty
    // list of children.
    node.children = std::min(Align4(node.value + node.valueLength), node.end);
    return node;
}

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<Node> FindChild(const std::uint8_t* block, const Node& parent,
                              std::string_view name) {
    // ParseNode accepts no node shorter than five bytes, so each turn moves forward and the loop
    // ends. A malformed child ends the search, since its length cannot lead to the next one.
    for (std::size_t at = parent.children; at + 4 <= parent.end;) {
        const auto child = ParseNode(block, at, parent.end);
        if (!child) {
            return std::nullopt;
        }
        if (SameName(child->key, name)) {
            return child;
        }
        at = Align4(child->end);
    }
    return std::nullopt;
}

}  // namespace

// Follows the names in subBlock from the root, ignoring letter case. Repeated backslashes count as
// one, and an empty path or one of backslashes alone gives the root's own value. On failure value
// and length stay untouched; on success value points into block.
bool VerQueryValue(const std::uint8_t* block, std::size_t size, std::string_view subBlock,
                   const std::uint8_t*& value, std::size_t& length) {
    if (block == nullptr) {
        return false;
    }
    auto node = ParseNode(block, 0, size);
    while (node && !subBlock.empty()) {
        const auto start = subBlock.find_first_not_of('\\');
        if (start == std::string_view::npos) {
            break;
        }
        subBlock.remove_prefix(start);
        const auto name = subBlock.substr(0, subBlock.find('\\'));
        subBlock.remove_prefix(name.size());
        node = FindChild(block, *node, name);
    }
    if (!node) {
        return false;
    }
    value = block + node->value;
    length = node->valueLength;
    return true;
}

std::vector<std::uint8_t> ReadModuleVersionData(const std::string& module) {
    // The resource must be registered before the open below, in case module names a file inside
    // it.
    InitVersionResource();
    QFile file(QString::fromStdString(module));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

ProjectRCVersion::ProjectRCVersion(const std::string& module) {
    Take(ReadModuleVersionData(module));
}

ProjectRCVersion::ProjectRCVersion(std::vector<std::uint8_t> data) { Take(std::move(data)); }

ProjectRCVersion::~ProjectRCVersion() = default;

void ProjectRCVersion::Take(std::vector<std::uint8_t> data) {
    // With no data there is no block, and GetValue then reports each text as missing.
    if (data.empty()) {
        return;
    }
    Block = std::make_unique<std::uint8_t[]>(data.size());
    BlockSize = data.size();
    std::copy(data.begin(), data.end(), Block.get());

    const std::uint8_t* pair = nullptr;
    std::size_t length = 0;
    if (!VerQueryValue(Block.get(), BlockSize, "\\VarFileInfo\\Translation", pair, length) ||
        length < 4) {
        // Without a full four-byte pair no text path can be formed, so the block is given up and
        // the object behaves as if it had no data.
        Block.reset();
        BlockSize = 0;
        return;
    }
    // Stored as language, then code page; exchanged so that the pair reads as one number.
    Translation = Block.get() + (pair - Block.get());
    std::swap_ranges(Translation, Translation + 2, Translation + 2);
}

std::uint32_t ProjectRCVersion::TranslationValue() const {
    if (Translation == nullptr) {
        return 0;
    }
    // Language 0x0409 and code page 0x04B0 are stored as 09 04 B0 04 and exchanged to B0 04 09 04,
    // which reads here as 0x040904B0. GetValue writes it as "040904b0".
    return std::uint32_t(ReadLe16(Translation)) | std::uint32_t(ReadLe16(Translation + 2)) << 16;
}

bool ProjectRCVersion::GetValue(std::string_view name, const char*& value) const {
    if (Block == nullptr) {
        return false;
    }
    char path[64 + 256];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%08lx\\%.*s",
                  static_cast<unsigned long>(TranslationValue()), int(name.size()), name.data());
    const std::uint8_t* text = nullptr;
    std::size_t length = 0;
    if (!VerQueryValue(Block.get(), BlockSize, path, text, length)) {
        return false;
    }
    // A text must end inside its value; one that does not is taken as missing.
    if (length == 0 || std::find(text, text + length, std::uint8_t{0}) == text + length) {
        return false;
    }
    value = reinterpret_cast<const char*>(text);
    return true;
}

bool ProjectRCVersion::GetProductName(const char*& value) const {
    return GetValue("ProductName", value);
}

bool ProjectRCVersion::GetProductVersion(const char*& value) const {
    return GetValue("ProductVersion", value);
}

bool ProjectRCVersion::GetCopyright(const char*& value) const {
    return GetValue("LegalCopyright", value);
}

QString DecodeVersionText(const char* text, std::uint16_t codePage) {
    if (codePage == 65001) {
        return QString::fromUtf8(text);
    }
    if (codePage != 1252) {
        return QString::fromLatin1(text);
    }
    // Windows Latin 1 differs from Latin 1 only in 0x80 to 0x9F; 0 marks the unassigned codes.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString result;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        // Byte 0x80 takes entry 0 and becomes U+20AC, the euro sign. Byte 0x81 meets a 0 entry and
        // keeps its own number, as do the bytes outside the table.
        const char16_t high = *p >= 0x80 && *p < 0xA0 ? kHigh[*p - 0x80] : 0;
        result += QChar(high != 0 ? high : char16_t(*p));
    }
    return result;
}

}  // namespace quelt
