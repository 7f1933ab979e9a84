/*
 * Parses INI text into lines that remember where their name and value stand, answers lookups from
 * them, and joins them into text again. Classify is the one place that decides what a line means:
 * the constructor runs it on the lines of the file, and Write runs it on the lines it composes, so
 * a written key is found just like a parsed one. Lines it cannot interpret are stored as they are,
 * which lets Text give back comments and stray text unchanged apart from line ends.
 */
#include "platform/profile/profile_document.h"

#include <algorithm>

namespace quelt {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string_view TrimEnd(std::string_view s) {
    const auto last = s.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z alone, 'A' (65) to 'a' (97), whatever the locale; bytes of other UTF-8
        // letters must match exactly.
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool BreaksLine(std::optional<std::string_view> s) {
    return s && s->find_first_of("\r\n") != std::string_view::npos;
}

// A read trims blanks and tabs around a value and removes one pair of outer quotes, so a value
// that begins or ends with a blank, or stands in quotes itself, is written inside quotes to
// read back as it was written.
std::string StoredValue(std::string_view value) {
    const bool padded = !value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                                           value.back() == ' ' || value.back() == '\t');
    // A lone quote character is not a pair, here or in Classify, so it is stored bare. The value
    // "a" with its quotes becomes ""a"", and reading strips just the outer pair, so inner quotes
    // need no escaping.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (padded || quoted) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

}  // namespace

bool ProfileDocument::IsBlank(const Line& line) { return Trim(line.text).empty(); }

ProfileDocument::Line ProfileDocument::Classify(std::string_view raw, bool insideSection) {
    Line line;
    line.text = raw;
    // Views the line's own copy rather than `raw`, so that places are counted within it. Places
    // are kept instead of views because moving a short string can move its characters. For `  Key
    // = "a b"` the name is at 2 with size 3, and the value at 9 with size 3.
    const std::string_view text = line.text;
    auto place = [&text](std::string_view part) {
        return static_cast<std::uint32_t>(part.data() - text.data());
    };
    if (!text.empty() && text.front() == ';') return line;
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const auto close = trimmed.find(']');
        if (close != std::string_view::npos) {
            const std::string_view name = Trim(trimmed.substr(1, close - 1));
            line.kind = LineKind::Section;
            // Trim gives a view with a null pointer for an empty name, from which no place can be
            // computed.
            line.nameAt = name.empty() ? 0 : place(name);
            line.nameSize = static_cast<std::uint32_t>(name.size());
        }
        return line;
    }
    if (!insideSection) return line;
    // The first '=' divides the line, so a value may hold more of them: `a=b=c` is key `a` with
    // value `b=c`.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return line;
    const std::string_view key = Trim(text.substr(0, equals));
    if (key.empty()) return line;
    std::string_view value = Trim(text.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    line.kind = LineKind::Key;
    line.nameAt = place(key);
    line.nameSize = static_cast<std::uint32_t>(key.size());
    line.valueAt = value.empty() ? 0 : place(value);
    line.valueSize = static_cast<std::uint32_t>(value.size());
    return line;
}

ProfileDocument::ProfileDocument(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    std::size_t start = 0;
    // Text that ends in a line break yields no extra empty line, while a last line without one
    // still counts.
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        std::size_t next;
        if (end == text.size()) {
            next = end;
        } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            next = end + 2;
        } else {
            next = end + 1;
        }
        Line line = Classify(text.substr(start, end - start), !sections_.empty());
        if (line.kind == LineKind::Section) {
            sections_.push_back(Section{std::move(line), {}});
        } else if (sections_.empty()) {
            preamble_.push_back(std::move(line));
        } else {
            sections_.back().body.push_back(std::move(line));
        }
        start = next;
    }
}

ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) {
    for (Section& s : sections_) {
        if (SameName(s.header.name(), name)) return &s;
    }
    return nullptr;
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const {
    return const_cast<ProfileDocument*>(this)->FindSection(name);
}

// Looks only in the first section of that name, even when a later one has the key. The view
// returned points into the stored line, so it must not be used after an edit of that line or after
// the document is gone.
std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) const {
    const Section* s = FindSection(Trim(section));
    if (s == nullptr) return std::nullopt;
    key = Trim(key);
    for (const Line& line : s->body) {
        if (line.kind == LineKind::Key && SameName(line.name(), key)) return line.value();
    }
    return std::nullopt;
}

std::string ProfileDocument::Get(std::string_view section, std::string_view key,
                                 std::string_view defaultText, std::size_t bufferSize) const {
    const std::string_view found = Find(section, key).value_or(TrimEnd(defaultText));
    // Size 0 is caught before the subtraction, which would wrap round to a huge count; sizes 0 and
    // 1 both give an empty string. Size 4 cuts `hello` to `hel`. The cut counts bytes and can
    // split a UTF-8 character.
    return std::string(found.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
}

ProfileDocument::Edit ProfileDocument::Write(std::string_view sectionName,
                                             std::optional<std::string_view> keyName,
                                             std::optional<std::string_view> value) {
    // A line break would end the line early and turn the rest into keys nobody wrote.
    if (BreaksLine(sectionName) || BreaksLine(keyName) || BreaksLine(value)) return Edit::Refused;
    const std::string_view section = Trim(sectionName);
    if (section.find(']') != std::string_view::npos) return Edit::Refused;

    if (!keyName) {
        const auto before = sections_.size();
        std::erase_if(sections_,
                      [&](const Section& s) { return SameName(s.header.name(), section); });
        return sections_.size() == before ? Edit::Unchanged : Edit::Changed;
    }
    const std::string_view key = Trim(*keyName);
    if (key.empty() || key.find('=') != std::string_view::npos || key.front() == ';' ||
        key.front() == '[')
        return Edit::Refused;
    // Dereferences `value`, so it may run only once the branches without a value have returned.
    auto keyLine = [&] { return Classify(std::string(key) + "=" + StoredValue(*value), true); };

    Section* s = FindSection(section);
    if (s == nullptr) {
        if (!value) return Edit::Unchanged;  // no such key to delete
        // A blank line before the new section, unless the text already ends in one.
        std::vector<Line>& tail = sections_.empty() ? preamble_ : sections_.back().body;
        const Line* lastLine = !tail.empty()        ? &tail.back()
                               : !sections_.empty() ? &sections_.back().header
                                                    : nullptr;
        // Must come before the push_back below, which can move the sections and leave `tail` and
        // `lastLine` dangling. An empty document has no last line, so its first section starts at
        // the top.
        if (lastLine != nullptr && !IsBlank(*lastLine)) tail.push_back(Line{});
        sections_.push_back(
            Section{Classify("[" + std::string(section) + "]", false), {keyLine()}});
        return Edit::Changed;
    }

    auto& body = s->body;
    const auto existing = std::find_if(body.begin(), body.end(), [&](const Line& line) {
        return line.kind == LineKind::Key && SameName(line.name(), key);
    });
    if (existing != body.end()) {
        if (value) {
            // In place, keeping the spelling the file has.
            *existing = Classify(std::string(existing->name()) + "=" + StoredValue(*value), true);
        } else {
            body.erase(existing);
        }
        return Edit::Changed;
    }
    if (!value) return Edit::Unchanged;
    // After the section's last line that is not blank, so the blank line before the next
    // section stays where it was.
    std::size_t at = body.size();
    while (at > 0 && IsBlank(body[at - 1])) --at;
    // For a body of `a=1` and two blank lines this is place 1; a body of blanks alone gives 0,
    // right below the header.
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), keyLine());
    return Edit::Changed;
}

std::string ProfileDocument::Text() const {
    std::size_t size = byteOrderMark_ ? kByteOrderMark.size() : 0;
    // One more for the LF that `put` adds. Both passes visit the same lines, so the reserved size
    // fits the text exactly.
    auto measure = [&size](const Line& line) { size += line.text.size() + 1; };
    std::for_each(preamble_.begin(), preamble_.end(), measure);
    for (const Section& s : sections_) {
        measure(s.header);
        std::for_each(s.body.begin(), s.body.end(), measure);
    }
    std::string text;
    text.reserve(size);
    if (byteOrderMark_) text += kByteOrderMark;
    auto put = [&text](const Line& line) {
        text += line.text;
        text += '\n';
    };
    std::for_each(preamble_.begin(), preamble_.end(), put);
    for (const Section& s : sections_) {
        put(s.header);
        std::for_each(s.body.begin(), s.body.end(), put);
    }
    return text;
}

}  // namespace quelt
