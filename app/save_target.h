#pragma once

#include <array>
#include <string>

namespace quelt {

class Desktop;
class queltMDIChild;

// What a save command may write over: never one of the files being compared, whatever name,
// link or other spelling leads to it. True, after telling the user so, when `fileName` is the
// file loaded in one of `windows`; the command then writes nothing.
bool RefuseSaveOverComparedFile(Desktop& desktop, const std::array<queltMDIChild*, 2>& windows,
                                const std::string& fileName);

}  // namespace quelt
