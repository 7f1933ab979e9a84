#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quelt {

// The help viewer: a window of its own that shows the topics of a help file, as the old help
// engine did beside the program. One viewer lives at a time; every call reuses it.
//
// Contents shows the contents topic, PartialKey opens the keyword index at `key` (a single blank
// lists every keyword), HelpOnHelp shows the page on using help, Context the topic with the
// context id `context`, Quit closes the viewer. Returns nonzero when it could act; a help file
// that is missing or holds no topic is reported by the viewer itself and gives 0.
int RunHelpViewer(const std::string& helpFile, HelpCommand command, unsigned long context,
                  const std::string& key);

// Where the viewer's outer rectangle goes when it first opens: beside `frame` (the outer
// rectangle of the window that asked) on its right, else on its left, where it fits wholly;
// else over the frame, offset from its top left corner. Always wholly inside `available`, the
// size cut down to it when the screen is too small.
QRect HelpViewerPlacement(const QRect& frame, const QSize& size, const QRect& available);

// One topic of a help file.
struct HelpTopic {
    std::string name;                      // what links name it by: <a href="topic:NAME">
    std::string title;                     // shown in the window caption and the index
    std::optional<unsigned long> context;  // the context id the program asks for it by
    std::vector<std::string> keywords;
    std::string html;  // the topic's body
};

// The help file: plain text in lines. A line "#topic NAME" starts a topic; inside a topic the
// lines "#title TEXT", "#context N" and "#keywords A; B; C" describe it and every other line is
// its HTML body. Lines before the first topic are a comment. The topic named "contents" is the
// contents, the topic named "using-help" the page on using help.
struct HelpFile {
    std::vector<HelpTopic> topics;

    const HelpTopic* Find(const std::string& name) const;
    const HelpTopic* FindContext(unsigned long context) const;
    // Every keyword once, sorted without regard to case.
    std::vector<std::string> Keywords() const;
    // The topics that list the keyword (compared without regard to case), in file order.
    std::vector<const HelpTopic*> TopicsFor(const std::string& keyword) const;
};

HelpFile ParseHelpFile(const std::string& text);

// Empty when the file cannot be read or holds no topic.
std::optional<HelpFile> LoadHelpFile(const std::string& path);

// Where the keyword index stands for a typed text: the first keyword that begins with the text
// once its leading blanks are dropped, compared without regard to case; 0 for an empty text,
// -1 when none begins so.
int KeywordIndexFor(const std::vector<std::string>& keywords, const std::string& typed);

}  // namespace quelt
