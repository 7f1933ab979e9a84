#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelt {

// The text of a profile file held in memory: parsed once, then read and edited any number of
// times, and written back as one text. Reads and edits follow the rules of the profile
// functions in private_profile.h, which are this document read from the file for one call.
class ProfileDocument {
public:
    ProfileDocument() = default;
    // Lines end in LF, CR LF or CR. A UTF-8 byte-order mark at the very start is no part of
    // the first line; it is kept and written back.
    explicit ProfileDocument(std::string_view text);

    // The value of `key` in the first section named `section`, or nothing. The names given are
    // trimmed of blanks and tabs as the names in the file are.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // Find cut to bufferSize - 1 characters; an absent key gives `defaultText` without its
    // trailing blanks and tabs, cut the same way.
    std::string Get(std::string_view section, std::string_view key, std::string_view defaultText,
                    std::size_t bufferSize) const;

    enum class Edit {
        Changed,    // the text is different now
        Unchanged,  // there was nothing to delete
        Refused,    // a name or value that cannot be stored; nothing changed
    };
    // With a key and a value: sets the key, in place when it exists, else at the end of its
    // section, else in a new section at the end. With a key and no value: removes that key.
    // With no key: removes every section of that name. Names are trimmed of blanks and tabs.
    // Refused: a line break anywhere, an empty key, a key that holds '=' or begins with ';'
    // or '[', a section name that holds ']' - each would read back as something else.
    Edit Write(std::string_view section, std::optional<std::string_view> key,
               std::optional<std::string_view> value);

    // The whole text, every line ended by LF.
    std::string Text() const;

private:
    enum class LineKind : unsigned char { Other, Section, Key };
    // One line as stored, without its line end, and what it means. The name and value are
    // parts of the text, kept as places in it: a large file holds many lines.
    struct Line {
        std::string text;
        LineKind kind = LineKind::Other;
        std::uint32_t nameAt = 0, nameSize = 0;    // section or key name, trimmed
        std::uint32_t valueAt = 0, valueSize = 0;  // key value, trimmed and unquoted

        std::string_view name() const { return std::string_view(text).substr(nameAt, nameSize); }
        std::string_view value() const { return std::string_view(text).substr(valueAt, valueSize); }
    };
    struct Section {
        Line header;
        std::vector<Line> body;  // everything up to the next section
    };

    static Line Classify(std::string_view text, bool insideSection);
    static bool IsBlank(const Line& line);
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;

    bool byteOrderMark_ = false;
    std::vector<Line> preamble_;  // text before the first section: never keys
    std::vector<Section> sections_;
};

}  // namespace quelt
