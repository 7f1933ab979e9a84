#include "report/html_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/line_store.h"
#include "report/aligned_rows.h"
#include "report/block_extents.h"
#include "report/change_spans.h"
#include "report/html_text.h"
#include "report/line_partners.h"
#include "settings/line_colours.h"
#include "settings/option_class.h"
#include "settings/program_name.h"

namespace quelt {

namespace {

// The page of a browser in dark mode, which the line colours are made readable against.
constexpr Colour kDarkPage = MakeColour(0x1e, 0x1e, 0x1e);
constexpr Colour kWhite = MakeColour(255, 255, 255);

std::string Css(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

double Luminance(Colour c) {
    auto linear = [](unsigned value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}

double Contrast(Colour a, Colour b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `c` mixed with white until it stands out from the dark page as ordinary text must (4.5:1),
// so the hue the user chose stays recognisable.
Colour ReadableOnDark(Colour c) {
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        auto mix = [t](unsigned from, unsigned to) {
            return static_cast<unsigned>(std::lround(from + (to - from) * t));
        };
        const Colour mixed =
            MakeColour(mix(RedOf(c), 255), mix(GreenOf(c), 255), mix(BlueOf(c), 255));
        if (Contrast(mixed, kDarkPage) >= 4.5) return mixed;
    }
    return kWhite;
}

class HtmlPage {
public:
    HtmlPage(const MatchResult& result, const LineStore& file1, const LineStore& file2,
             const OptionClass& options)
        : result_(result),
          files_{&file1, &file2},
          encodings_{EncodingOf(file1), EncodingOf(file2)},
          options_(options) {
        if (options.HighlightChanges)
            extents_ = BlockExtents(result, file1.lastIndex + 1, file2.lastIndex + 1);
    }

    void Write(const std::vector<AlignedRow>& rows, const SummaryDocument& summary,
               std::ostream& out) {
        Head();
        html_ += "<body>\n<main>\n<h1>";
        Text(kAppName);
        html_ += "</h1>\n";
        Legend();
        html_ +=
            "<table class=\"files\">\n<colgroup><col class=\"number\"><col class=\"text\">"
            "<col class=\"number\"><col class=\"text\"></colgroup>\n<thead><tr>";
        for (int f = 0; f < 2; ++f) {
            html_ += "<th colspan=\"2\">";
            html_ += f == 0 ? "1: " : "2: ";
            Text(files_[f]->fileName);
            html_ += "</th>";
        }
        html_ += "</tr></thead>\n<tbody>\n";
        for (const AlignedRow& row : rows) {
            html_ += "<tr>";
            Cells(0, row.line[0]);
            Cells(1, row.line[1]);
            html_ += "</tr>\n";
            Flush(out);
        }
        html_ += "</tbody>\n</table>\n<h2>Match Summary</h2>\n<pre class=\"summary\">";
        for (const std::string& line : summary.lines) {
            AppendHtmlText(line, IsUtf8(line) ? TextEncoding::Utf8 : TextEncoding::Latin1, html_);
            html_ += '\n';
            Flush(out);
        }
        html_ += "</pre>\n</main>\n</body>\n</html>\n";
        Flush(out, true);
    }

private:
    void Text(const std::string& bytes) {
        AppendHtmlText(bytes, IsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Latin1, html_);
    }

    void Head() {
        const int tabSize = options_.TabSize > 0 ? options_.TabSize : 8;
        html_ +=
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"color-scheme\" content=\"light dark\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
        Text(files_[0]->fileName);
        html_ += " - ";
        Text(files_[1]->fileName);
        html_ += "</title>\n<style>\n";
        html_ +=
            ":root { color-scheme: light dark; --filler: #ececec; --rule: #c8c8c8; "
            "--number: #6e6e6e; }\n"
            "body { margin: 0; background: Canvas; color: CanvasText; "
            "font-family: sans-serif; }\n"
            "main { padding: 0.5em 1em 2em; }\n"
            "h1 { font-size: 1.2em; margin: 0.3em 0; }\n"
            "h2 { font-size: 1.1em; margin: 1.2em 0 0.3em; }\n"
            ".legend span { margin-right: 1.5em; font-family: monospace; }\n"
            "table.files { border-collapse: collapse; width: 100%; table-layout: fixed; "
            "font-family: monospace; }\n"
            "col.number { width: 6ch; }\n"
            "th { text-align: left; font-weight: bold; padding: 0.2em 0.5em; "
            "border-bottom: 1px solid var(--rule); overflow-wrap: anywhere; }\n"
            "td { vertical-align: top; padding: 0 0.5em; white-space: pre-wrap; "
            "overflow-wrap: anywhere; tab-size: " +
            std::to_string(tabSize) +
            "; }\n"
            "td.n { text-align: right; color: var(--number); border-right: 1px solid "
            "var(--rule); user-select: none; }\n"
            "td.f { background: var(--filler); }\n"
            "pre.summary { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; tab-size: " +
            std::to_string(tabSize) + "; }\n";
        StatusColours(false);
        ChangeBackground(false);
        html_ +=
            "@media (prefers-color-scheme: dark) {\n"
            ":root { --filler: #2c2c2c; --rule: #505050; --number: #9a9a9a; }\n";
        StatusColours(true);
        ChangeBackground(true);
        html_ += "}\n</style>\n</head>\n";
    }

    // One class per line status; matched lines that follow the system's text colour follow
    // the page's.
    void StatusColours(bool dark) {
        for (int status = 0; status < 4; ++status) {
            html_ += ".s" + std::to_string(status) + " { color: ";
            if (status == 1 && options_.MatchesFollowsSystem) {
                html_ += "CanvasText";
            } else {
                const Colour c = options_.LineColour[static_cast<std::size_t>(status)];
                html_ += Css(dark ? ReadableOnDark(c) : c);
            }
            html_ += "; }\n";
        }
    }

    // A changed stretch of a differing line: its text colour on a background tinted with it.
    void ChangeBackground(bool dark) {
        if (!options_.HighlightChanges) return;
        const Colour differs = options_.LineColour[static_cast<std::size_t>(LineStatus::Differing)];
        const Colour tint = dark ? MixColours(kDarkPage, ReadableOnDark(differs), kChangeShade)
                                 : MixColours(kWhite, differs, kChangeShade);
        html_ += "mark { color: inherit; background: " + Css(tint) + "; }\n";
    }

    void Legend() {
        static const char* const names[4] = {"Unmatched", "Matches", "Differs", "Comment"};
        html_ += "<p class=\"legend\">";
        for (int status : {1, 2, 0, 3}) {
            html_ += "<span class=\"s" + std::to_string(status) + "\">";
            html_ += names[status];
            html_ += "</span>";
        }
        html_ += "</p>\n";
    }

    void Cells(int f, int index) {
        if (index < 0) {
            html_ += "<td class=\"n\"></td><td class=\"f\"></td>";
            return;
        }
        const matchline& line = files_[f]->Line(index);
        html_ += "<td class=\"n\">" + std::to_string(line.number) + "</td><td class=\"s";
        html_ += static_cast<char>('0' + std::clamp(static_cast<int>(line.status), 0, 3));
        html_ += "\">";
        if (!WriteChangedText(f, index)) {
            if (encodings_[f] == TextEncoding::Utf8)
                AppendHtmlText(WholeCharacters(*files_[f], index), TextEncoding::Utf8, html_);
            else
                AppendHtmlText(line.text(), encodings_[f], html_);
        }
        html_ += "</td>";
    }

    // Writes line `index` of file `f` with the characters that its partner lacks marked, when
    // changes are highlighted and the line is a differing one with a partner; false, with
    // nothing written, when it is not written so. A line shown other than as its own bytes (a
    // character cut at a stored line's end, bytes that are no UTF-8 in a UTF-8 file) is written
    // whole.
    bool WriteChangedText(int f, int index) {
        if (!options_.HighlightChanges) return false;
        const matchline& line = files_[f]->Line(index);
        if (line.status != LineStatus::Differing) return false;
        const std::string_view mine = line.text();
        if (encodings_[f] == TextEncoding::Utf8 &&
            (!IsUtf8(mine) || WholeCharacters(*files_[f], index) != mine))
            return false;
        const int partner = ChangePartner(result_, extents_, f, index);
        if (partner < 0 || partner > files_[1 - f]->lastIndex) return false;
        const std::string_view theirs = files_[1 - f]->Line(partner).text();
        std::vector<ByteSpan> spans[2];
        if (!FindChanges(f == 0 ? mine : theirs, f == 0 ? theirs : mine, ChangeRulesOf(options_),
                         spans) ||
            spans[f].empty())
            return false;
        std::size_t done = 0;
        for (const ByteSpan& span : spans[f]) {
            const auto begin = static_cast<std::size_t>(span.begin);
            const auto end = static_cast<std::size_t>(span.end);
            AppendHtmlText(mine.substr(done, begin - done), encodings_[f], html_);
            html_ += "<mark>";
            AppendHtmlText(mine.substr(begin, end - begin), encodings_[f], html_);
            html_ += "</mark>";
            done = end;
        }
        AppendHtmlText(mine.substr(done), encodings_[f], html_);
        return true;
    }

    // The text of stored line `index` with a character cut at the 254-character end of a
    // stored line shown whole, on the row where it begins.
    static std::string WholeCharacters(const LineStore& store, int index) {
        const std::string own(store.Line(index).text());
        std::string text = own;
        if (index > 0 && store.Line(index - 1).text().size() >= kMaxStoredLine)
            text.erase(0, Continuations(own, CutTail(store.Line(index - 1).text())));
        if (own.size() >= kMaxStoredLine && index < store.lastIndex) {
            const std::string_view next = store.Line(index + 1).text();
            text += next.substr(0, Continuations(next, CutTail(own)));
        }
        return text;
    }

    // How many of the first `most` bytes of `text` are continuation bytes of UTF-8.
    static std::size_t Continuations(std::string_view text, std::size_t most) {
        std::size_t n = 0;
        while (n < most && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            ++n;
        return n;
    }

    // How many bytes of the character begun at the end of `text` are missing there: 0 when
    // `text` ends with a whole character.
    static std::size_t CutTail(std::string_view text) {
        for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
            const auto byte = static_cast<unsigned char>(text[text.size() - back]);
            if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: the lead is further back
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? length - back : 0;
        }
        return 0;
    }

    // Hands the page over in pieces of about 64 KiB.
    void Flush(std::ostream& out, bool all = false) {
        if (all || html_.size() >= (1u << 16)) {
            out.write(html_.data(), static_cast<std::streamsize>(html_.size()));
            html_.clear();
        }
    }

    const MatchResult& result_;
    BlockExtents extents_;  // only when changes are highlighted
    const LineStore* files_[2];
    TextEncoding encodings_[2];
    const OptionClass& options_;
    std::string html_;
};

}  // namespace

void WriteHtmlReport(const MatchResult& result, const LineStore& file1, const LineStore& file2,
                     const SummaryDocument& summary, const OptionClass& options,
                     std::ostream& out) {
    HtmlPage page(result, file1, file2, options);
    page.Write(AlignRows(result, file1, file2), summary, out);
}

}  // namespace quelt
