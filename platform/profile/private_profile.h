#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quelt {

// Private-profile files: INI text read and written one key at a time.
//
// Section and key names match without regard to ASCII letter case; values keep theirs. When
// reading, blanks and tabs around names and values are ignored and one matching pair of outer
// quotes (" or ') around a value is removed. A line is a comment only when ';' is its very first
// character. Lines that hold no key, and text before the first section, are kept when the file is
// rewritten. Of two sections or keys of the same name the first one counts.

// The folder that holds the program's settings files: $XDG_CONFIG_HOME, else $HOME/.config.
// Empty when neither variable is set.
std::filesystem::path SettingsDirectory();

// Where a profile file lives: a bare name ("queltwin.ini") is taken in the settings directory,
// a name with a folder in it is taken as it is.
std::filesystem::path ProfilePath(const std::string& fileName);

// The value of `key` in `section`, cut to bufferSize - 1 characters. An absent file, section or
// key gives `defaultText` (cut the same way); a key present with an empty value gives "".
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultText, std::size_t bufferSize,
                                    const std::string& fileName);

// With a key and a value: sets the key, in place when it exists (keeping its place and spelling),
// else at the end of its section, creating the section at the end of the file when needed. A
// value that begins or ends with a blank or a tab, or stands in matching quotes, is stored in
// quotes, so that it reads back as it was given. With a key and no value: removes that key.
// With no key: removes every section of that name with all it holds. The file is replaced
// atomically (a symbolic link stays, the file it leads to is replaced), its folder created when
// needed; on failure the old file stays whole and false is returned (the settings record does
// not look). A name or value holding a line break cannot be stored and is refused the same way.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName);

}  // namespace quelt
