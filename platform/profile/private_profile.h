#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile/profile_document.h"

namespace quelt {

// Private-profile files: INI text read and written one key at a time, or read once and written
// once for many keys (ReadProfile, UpdateProfile).
//
// Section and key names match without regard to ASCII letter case; values keep theirs. Blanks
// and tabs around names and values are ignored, around the names a caller gives as around the
// names in the file, and one matching pair of outer quotes (" or ') around a value is removed. A
// line is a comment only when ';' is its very first character. Lines that hold no key, and text
// before the first section, are kept when the file is rewritten. Of two sections or keys of the
// same name the first one counts. A UTF-8 byte-order mark at the start of the file is skipped
// when reading and kept when writing.

// The folder that holds the program's settings files: $XDG_CONFIG_HOME, else $HOME/.config.
// Empty when neither variable is set.
std::filesystem::path SettingsDirectory();

// Where a profile file lives: a bare name ("queltwin.ini") is taken in the settings directory,
// a name with a folder in it is taken as it is.
std::filesystem::path ProfilePath(const std::string& fileName);

// The value of `key` in `section`, cut to bufferSize - 1 characters. An absent file, section or
// key, or a file that cannot be read, gives `defaultText` without its trailing blanks and tabs
// (cut the same way); a key present with an empty value gives "".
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
// not look). A name or value that would read back as something else (a line break, for one)
// cannot be stored and is refused the same way; so is any write to a file that cannot be read.
bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName);

// The whole file read in one go, for many reads: an absent file, or one that cannot be read,
// gives an empty document.
ProfileDocument ReadProfile(const std::string& fileName);

// Reads the file as it is now, lets `edit` change it, and writes the result back in one atomic
// replacement, as WritePrivateProfileString writes one key. Nothing is written when `edit`
// answers Unchanged (true) or Refused (false), and nothing when the file cannot be read (false).
bool UpdateProfile(const std::string& fileName,
                   const std::function<ProfileDocument::Edit(ProfileDocument&)>& edit);

}  // namespace quelt
