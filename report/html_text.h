#pragma once

#include <string>
#include <string_view>

#include "report/text_encoding.h"  // IsUtf8

namespace quelt {

class LineStore;

// How the bytes of a file are read for showing: as the views read them.
enum class TextEncoding { Utf8, Latin1 };

// UTF-8 when the whole of `store`'s text is, otherwise Latin-1.
TextEncoding EncodingOf(const LineStore& store);

// Appends `bytes`, read in `encoding`, to `out` as the text of an HTML element: "&", "<", ">"
// and '"' as character references; a control character other than the tab as its picture
// (U+2400 on), and what HTML does not allow in text (C1 controls, noncharacters, UTF-8 cut
// at a stored line's end) as U+FFFD.
void AppendHtmlText(std::string_view bytes, TextEncoding encoding, std::string& out);

}  // namespace quelt
