// The profile layer on any INI text: a read gives a value within its buffer; a write makes the
// written value the one read back, also under the names given without the blanks around them,
// and changes no other key, and a value with a line break is
// refused; deleting a section leaves only defaults for its keys and changes no key of another
// section; no temporary file stays behind.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/profile/private_profile.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using quelt::fuzz::Check;
using quelt::fuzz::FuzzInput;

// The names the settings file uses, and names made of the input.
const char* const kNames[] = {"General", "Specific",     "Custom0",   "Custom Colours",
                              "Editor",  "Window",       "Value",     "Leading substring",
                              "Matches", "matches",      "Name",      "Size",
                              "0",       "Custom Fonts", "FilesName", "LookAhead"};

std::string MakeName(FuzzInput& in) {
    const std::uint8_t pick = in.Byte();
    const std::string named = kNames[pick % (sizeof kNames / sizeof kNames[0])];
    // A name as a caller may give it, with blanks or a tab around it: the same name.
    if (pick >= 160 && pick < 200) return (pick % 2 ? " " : "\t") + named + (pick % 3 ? "  " : "");
    if (pick < 200) return named;
    std::string name = in.Short(12);
    std::string out;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '.' || c == '-';
        out += ok ? c : 'x';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    return out.empty() ? std::string("k") : out;
}

std::string Bare(const std::string& name) {
    const auto first = name.find_first_not_of(" \t");
    return first == std::string::npos
               ? std::string()
               : name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// Names match ignoring ASCII case and the blanks around them.
bool SameName(const std::string& given, const std::string& other) {
    const std::string a = Bare(given), b = Bare(other);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// A value as the program writes one: any bytes but line ends, unless `breaks` keeps them.
std::string MakeValue(FuzzInput& in, bool breaks) {
    std::string value = in.Short(40);
    for (char& c : value) {
        if (!breaks && (c == '\r' || c == '\n')) c = ' ';
    }
    return value;
}

constexpr std::size_t kWide = 100000;
constexpr const char* kAbsent = "(absent)";

std::string Get(const std::string& s, const std::string& k, const std::string& file) {
    return quelt::GetPrivateProfileString(s, k, kAbsent, kWide, file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t op = in.Byte();
    const std::size_t buffer = in.Byte();
    const std::string section = MakeName(in);
    const std::string key = MakeName(in);
    const std::string value = MakeValue(in, (op & 0x80) != 0);
    const std::string otherSection = MakeName(in);
    const std::string otherKey = MakeName(in);

    const auto folder = quelt::fuzz::ScratchFolder();
    const auto path = folder / "queltwin.ini";
    const std::string file = path.string();
    quelt::fuzz::WriteFile(path, in.Rest());

    const std::string cut = quelt::GetPrivateProfileString(section, key, "fallback", buffer, file);
    Check(buffer == 0 ? cut.empty() : cut.size() < buffer, "a read stays within its buffer");

    const bool other = !(SameName(section, otherSection) && SameName(key, otherKey));
    const bool otherInSection = SameName(section, otherSection);
    const std::string before = Get(otherSection, otherKey, file);

    const bool breaksLine = value.find_first_of("\r\n") != std::string::npos;
    switch (op % 3) {
        case 0: {
            if (breaksLine) {
                // A line break would make keys of its own: refused, and the file left alone.
                const std::string bytes = quelt::fuzz::ReadFile(path);
                Check(!quelt::WritePrivateProfileString(section, key, value, file),
                      "a value with a line break is refused");
                Check(quelt::fuzz::ReadFile(path) == bytes, "a refused write changes nothing");
                break;
            }
            Check(quelt::WritePrivateProfileString(section, key, value, file), "write succeeds");
            const std::string back = Get(section, key, file);
            Check(back == value, "the value written is read back: [" + section + "] " + key +
                                     "=\"" + value + "\" read \"" + back + "\"");
            Check(Get(Bare(section), Bare(key), file) == value,
                  "a name given with blanks around it is written without them");
            if (other)
                Check(Get(otherSection, otherKey, file) == before, "a write changes no other key");
            break;
        }
        case 1:
            Check(quelt::WritePrivateProfileString(section, key, std::nullopt, file),
                  "deleting a key succeeds");
            if (other)
                Check(Get(otherSection, otherKey, file) == before,
                      "deleting a key changes no other key");
            break;
        case 2:
            Check(quelt::WritePrivateProfileString(section, std::nullopt, std::nullopt, file),
                  "deleting a section succeeds");
            Check(Get(section, key, file) == kAbsent, "a deleted section holds no key");
            if (!otherInSection)
                Check(Get(otherSection, otherKey, file) == before,
                      "deleting a section changes no key of another section");
            break;
    }

    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++entries;
    }
    Check(entries == 1, "no temporary file stays beside the settings file");
    return 0;
}
