#include "platform/profile/private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace quelt {
namespace {

enum class LineKind { Other, Section, Key };

// One line of the file as it was read, with what it means.
struct IniLine {
    std::string text;  // the line as stored, without its line end
    LineKind kind = LineKind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed and unquoted
};

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

IniLine Classify(std::string text, bool insideSection) {
    IniLine line;
    line.text = std::move(text);
    const std::string_view raw = line.text;
    if (!raw.empty() && raw.front() == ';')
        return line;
    const std::string_view trimmed = Trim(raw);
    if (!trimmed.empty() && trimmed.front() == '[') {
        const auto close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = Trim(trimmed.substr(1, close - 1));
        }
        return line;
    }
    if (!insideSection)
        return line;
    const auto equals = raw.find('=');
    if (equals == std::string_view::npos)
        return line;
    const std::string_view key = Trim(raw.substr(0, equals));
    if (key.empty())
        return line;
    std::string_view value = Trim(raw.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    line.kind = LineKind::Key;
    line.name = key;
    line.value = value;
    return line;
}

// Lines end in LF, CR LF or CR.
std::vector<IniLine> Parse(const std::string& content) {
    std::vector<IniLine> lines;
    bool insideSection = false;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        std::size_t next;
        if (end == std::string::npos) {
            end = content.size();
            next = end;
        } else if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') {
            next = end + 2;
        } else {
            next = end + 1;
        }
        IniLine line = Classify(content.substr(start, end - start), insideSection);
        if (line.kind == LineKind::Section)
            insideSection = true;
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

enum class ReadResult { Read, Absent, Failed };

ReadResult ReadFile(const std::filesystem::path& path, std::string& content) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return ReadResult::Absent;
    if (ec || !std::filesystem::is_regular_file(status))
        return ReadResult::Failed;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadResult::Failed;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return ReadResult::Failed;
    return ReadResult::Read;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the new text beside the file and renames it over the file, so that a crash or a full
// disk leaves either the old file or the new one, never a part of either.
bool ReplaceFile(const std::filesystem::path& named, const std::vector<IniLine>& lines) {
    std::string data;
    for (const auto& line : lines) {
        data += line.text;
        data += '\n';
    }
    std::error_code ec;
    // A settings file linked in from elsewhere stays a link: the file it leads to is replaced.
    std::filesystem::path path = named;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(named, ec))) {
        const auto target = std::filesystem::weakly_canonical(named, ec);
        if (!ec)
            path = target;
    }
    const auto folder = path.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

// A read trims blanks and tabs around a value and removes one pair of outer quotes, so a value
// that begins or ends with a blank, or stands in quotes itself, is written inside quotes to
// read back as it was written.
std::string StoredValue(std::string_view value) {
    const bool padded = !value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                                           value.back() == ' ' || value.back() == '\t');
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (padded || quoted)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

bool IsBlank(const IniLine& line) {
    return Trim(line.text).empty();
}

}  // namespace

std::filesystem::path SettingsDirectory() {
    // A relative XDG_CONFIG_HOME is not valid and is ignored, as the desktop's rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config";
    }
    return {};
}

std::filesystem::path ProfilePath(const std::string& fileName) {
    if (fileName.empty())
        return {};
    if (fileName.find('/') != std::string::npos)
        return std::filesystem::path(fileName);
    const auto folder = SettingsDirectory();
    if (folder.empty())
        return {};
    return folder / fileName;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultText, std::size_t bufferSize,
                                    const std::string& fileName) {
    auto cut = [bufferSize](std::string_view s) {
        return std::string(s.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
    };
    const auto path = ProfilePath(fileName);
    std::string content;
    if (path.empty() || ReadFile(path, content) != ReadResult::Read)
        return cut(defaultText);
    const auto lines = Parse(content);
    std::size_t i = 0;
    while (i < lines.size() &&
           !(lines[i].kind == LineKind::Section && SameName(lines[i].name, section))) {
        ++i;
    }
    for (++i; i < lines.size() && lines[i].kind != LineKind::Section; ++i) {
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) {
            return cut(lines[i].value);
        }
    }
    return cut(defaultText);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName) {
    const auto path = ProfilePath(fileName);
    if (path.empty())
        return false;
    // A line break would end the line early and turn the rest into keys nobody wrote.
    auto breaksLine = [](std::optional<std::string_view> s) {
        return s && s->find_first_of("\r\n") != std::string_view::npos;
    };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value))
        return false;
    std::string content;
    const ReadResult read = ReadFile(path, content);
    if (read == ReadResult::Failed)
        return false;  // rewriting would lose what we cannot read
    std::vector<IniLine> lines = Parse(content);

    auto isOurSection = [&](const IniLine& line) {
        return line.kind == LineKind::Section && SameName(line.name, section);
    };

    if (!key) {
        std::vector<IniLine> kept;
        bool dropping = false;
        for (auto& line : lines) {
            if (line.kind == LineKind::Section)
                dropping = isOurSection(line);
            if (!dropping)
                kept.push_back(std::move(line));
        }
        if (kept.size() == lines.size())
            return true;  // nothing to delete
        return ReplaceFile(path, kept);
    }

    std::size_t header = 0;
    while (header < lines.size() && !isOurSection(lines[header]))
        ++header;

    if (header == lines.size()) {
        if (!value)
            return true;  // no such key to delete
        if (!lines.empty() && !IsBlank(lines.back()))
            lines.push_back(IniLine{});
        lines.push_back(
            IniLine{"[" + std::string(section) + "]", LineKind::Section, std::string(section), {}});
        lines.push_back(IniLine{std::string(*key) + "=" + StoredValue(*value), LineKind::Key,
                                std::string(*key), std::string(*value)});
        return ReplaceFile(path, lines);
    }

    std::size_t end = header + 1;
    while (end < lines.size() && lines[end].kind != LineKind::Section)
        ++end;
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, *key)) {
            if (value) {
                lines[i].text = lines[i].name + "=" + StoredValue(*value);
                lines[i].value = *value;
            } else {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return ReplaceFile(path, lines);
        }
    }
    if (!value)
        return true;
    // After the section's last line that is not blank, so the blank line before the next
    // section stays where it was.
    std::size_t at = end;
    while (at > header + 1 && IsBlank(lines[at - 1]))
        --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                 IniLine{std::string(*key) + "=" + StoredValue(*value), LineKind::Key,
                         std::string(*key), std::string(*value)});
    return ReplaceFile(path, lines);
}

}  // namespace quelt
