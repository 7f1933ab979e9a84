#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds version blocks in the 16-bit layout for the tests: a node is its total length, its value
// length, its zero-terminated key padded to four bytes, its value, and its children, each
// starting on a four-byte boundary.
struct VersionNode {
    std::string key;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;

    static VersionNode Text(std::string key, const std::string& text) {
        std::vector<std::uint8_t> value;
        for (const char c : text) {
            value.push_back(std::uint8_t(c));
        }
        value.push_back(0);
        return {std::move(key), std::move(value), {}};
    }

    static VersionNode Translation(std::uint16_t language, std::uint16_t codePage) {
        return {"Translation",
                {std::uint8_t(language), std::uint8_t(language >> 8), std::uint8_t(codePage),
                 std::uint8_t(codePage >> 8)},
                {}};
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(4, 0);
        for (const char c : key) {
            out.push_back(std::uint8_t(c));
        }
        out.push_back(0);
        Pad(out);
        out.insert(out.end(), value.begin(), value.end());
        for (const auto& child : children) {
            Pad(out);
            const auto bytes = child.Bytes();
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        out[0] = std::uint8_t(out.size());
        out[1] = std::uint8_t(out.size() >> 8);
        out[2] = std::uint8_t(value.size());
        out[3] = std::uint8_t(value.size() >> 8);
        return out;
    }

private:
    static void Pad(std::vector<std::uint8_t>& out) {
        while (out.size() % 4 != 0) {
            out.push_back(0);
        }
    }
};

// A whole block: the root with an empty fixed part, the given string table (named `table`), and
// a translation unless `withTranslation` is false.
inline std::vector<std::uint8_t> MakeVersionBlock(
    const std::string& table, const std::vector<std::pair<std::string, std::string>>& strings,
    bool withTranslation = true, std::uint16_t language = 0x0409, std::uint16_t codePage = 0x04E4) {
    VersionNode texts{table, {}, {}};
    for (const auto& [key, text] : strings) {
        texts.children.push_back(VersionNode::Text(key, text));
    }
    VersionNode root{"VS_VERSION_INFO", std::vector<std::uint8_t>(52, 0), {}};
    root.children.push_back({"StringFileInfo", {}, {texts}});
    VersionNode var{"VarFileInfo", {}, {}};
    if (withTranslation) {
        var.children.push_back(VersionNode::Translation(language, codePage));
    }
    root.children.push_back(var);
    return root.Bytes();
}
