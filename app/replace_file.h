#pragma once

#include <string>
#include <string_view>

namespace quelt {

// Writes `bytes` as the whole of the file `path`, into a new file beside it that then takes
// the place of `path`: a failure leaves what was there untouched and no part of the new file.
// A link is followed, so the file it leads to is replaced; a replaced file keeps its
// permissions, a new one gets those of a file created as usual (0666 less the umask). False,
// with nothing changed, when `path` names something other than a regular file (a folder, a
// device) or a file that may not be written, or the writing failed.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace quelt
