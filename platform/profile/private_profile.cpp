/*
 * Locates a settings file and moves its text between disk and a ProfileDocument. Reading takes the
 * file into a document and answers from that; updating reads it, runs the caller's edit on the
 * document and replaces the file only when the edit reports a change. The single-key functions are
 * these two operations done for one key.
 */
#include "platform/profile/private_profile.h"

#include <cstdlib>

#include "platform/profile/profile_file.h"

namespace quelt {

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
    if (fileName.empty()) return {};
    if (fileName.find('/') != std::string::npos) return std::filesystem::path(fileName);
    const auto folder = SettingsDirectory();
    // Joining the name to an empty folder would give a relative path, and the file would land in
    // the working directory.
    if (folder.empty()) return {};
    return folder / fileName;
}

ProfileDocument ReadProfile(const std::string& fileName) {
    const auto path = ProfilePath(fileName);
    std::string content;
    if (path.empty() || ReadProfileFile(path, content) != ProfileRead::Read)
        return ProfileDocument();
    return ProfileDocument(content);
}

bool UpdateProfile(const std::string& fileName,
                   const std::function<ProfileDocument::Edit(ProfileDocument&)>& edit) {
    const auto path = ProfilePath(fileName);
    if (path.empty()) return false;
    std::string content;
    // An absent file passes this test with empty content, so the first write starts from an empty
    // document and creates the file.
    if (ReadProfileFile(path, content) == ProfileRead::Failed)
        return false;  // rewriting would lose what we cannot read
    ProfileDocument document(content);
    // The document holds its own copy of each line, so the text read is no longer needed.
    content.clear();
    switch (edit(document)) {
        case ProfileDocument::Edit::Changed:
            return ReplaceProfileFile(path, document.Text());
        case ProfileDocument::Edit::Unchanged:
            return true;
        case ProfileDocument::Edit::Refused:
            break;
    }
    return false;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultText, std::size_t bufferSize,
                                    const std::string& fileName) {
    return ReadProfile(fileName).Get(section, key, defaultText, bufferSize);
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, const std::string& fileName) {
    return UpdateProfile(
        fileName, [&](ProfileDocument& document) { return document.Write(section, key, value); });
}

}  // namespace quelt
