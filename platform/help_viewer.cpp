/*
 * Shows the topics of a help file in one window that is reused from call to call. RunHelpViewer
 * loads and parses the file, hands it to the window with SetFile, then asks for a topic, a context
 * id or the keyword index. Every page goes through ShowPage, which keeps the history for Back and
 * brings the window to the front. The index works in two steps: a keyword row fills the list of
 * topics found, and a row of that list opens a page. SetFile has to come before any request for a
 * page, since the lookups return pointers into the window's own copy of the file.
 */
#include "platform/help_viewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace quelt {

namespace {

// The viewer is named after the program that opened it.
QString ViewerCaption() { return QCoreApplication::applicationName() + QStringLiteral(" Help"); }

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 127 give where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // A text of nothing but blanks ends here; going on would pass npos to substr, which throws.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Text after a directive word, or empty when the line is not that directive.
std::optional<std::string> Directive(const std::string& line, const std::string& word) {
    // The word must stand at the very start of the line, so an indented directive counts as body
    // text. A line shorter than the word fails here too, which makes the index in the next test
    // valid.
    if (line.compare(0, word.size(), word) != 0) return std::nullopt;
    // The word must end there or be followed by a blank: "#topics" is not "#topic". A bare
    // "#topic" still is one and gives an empty string, which differs from no value.
    if (line.size() > word.size() && line[word.size()] != ' ' && line[word.size()] != '\t')
        return std::nullopt;
    return Trim(line.substr(word.size()));
}

// The window of the viewer. Made on first use and kept until Quit or the user closes it.
class HelpViewerWindow : public QWidget {
public:
    HelpViewerWindow() {
        setObjectName("helpViewer");
        // Closing deletes the window. The QPointer in Viewer() then turns null, and the next call
        // builds a new window.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(ViewerCaption());
        resize(720, 560);

        auto* buttons = new QHBoxLayout;
        auto* contents = new QPushButton("&Contents");
        auto* search = new QPushButton("&Search");
        back_ = new QPushButton("&Back");
        auto* usingHelp = new QPushButton("&Using help");
        contents->setObjectName("helpContents");
        search->setObjectName("helpSearch");
        back_->setObjectName("helpBack");
        usingHelp->setObjectName("helpUsing");
        for (QPushButton* b : {contents, search, back_, usingHelp}) {
            b->setAutoDefault(false);
            buttons->addWidget(b);
        }
        buttons->addStretch();

        index_ = new QWidget;
        index_->setObjectName("helpIndex");
        auto* indexLayout = new QVBoxLayout(index_);
        indexLayout->setContentsMargins(0, 0, 0, 0);
        auto* prompt = new QLabel("&Type a word, or select one from the list:");
        indexLayout->addWidget(prompt);
        typed_ = new QLineEdit;
        typed_->setObjectName("helpKeyword");
        // The buddy makes the label's Alt+T move the focus to the input field.
        prompt->setBuddy(typed_);
        keywordList_ = new QListWidget;
        keywordList_->setObjectName("helpKeywords");
        indexLayout->addWidget(typed_);
        indexLayout->addWidget(keywordList_, 2);
        indexLayout->addWidget(new QLabel("Topics found:"));
        topicList_ = new QListWidget;
        topicList_->setObjectName("helpTopics");
        indexLayout->addWidget(topicList_, 1);
        auto* go = new QPushButton("&Go To");
        go->setAutoDefault(false);
        indexLayout->addWidget(go);

        browser_ = new QTextBrowser;
        browser_->setObjectName("helpText");
        // The browser must not load links itself: a "topic:" address means something only to the
        // anchorClicked handler below.
        browser_->setOpenLinks(false);

        auto* split = new QSplitter;
        split->addWidget(index_);
        split->addWidget(browser_);
        split->setStretchFactor(1, 3);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(split);
        // Hidden until OpenIndex shows it; after that it stays visible for as long as the window
        // lives.
        index_->hide();

        connect(contents, &QPushButton::clicked, this, [this] { ShowTopic("contents"); });
        connect(usingHelp, &QPushButton::clicked, this, [this] { ShowTopic("using-help"); });
        // The single blank counts as an empty prefix in KeywordIndexFor, so the index opens at its
        // first keyword.
        connect(search, &QPushButton::clicked, this, [this] { OpenIndex(" "); });
        connect(back_, &QPushButton::clicked, this, [this] { GoBack(); });
        connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            // For "topic:using-help" the scheme is "topic" and the path "using-help". Links with
            // another scheme do nothing, and a name the file lacks leaves the page as it is.
            if (url.scheme() == "topic") ShowTopic(url.path().toStdString());
        });
        // textEdited fires for the user's typing only, not for the setText in OpenIndex, which
        // selects the row itself. When no keyword begins with the text, the last selection stays.
        connect(typed_, &QLineEdit::textEdited, this, [this](const QString& text) {
            const int row = KeywordIndexFor(keywords_, text.toStdString());
            if (row >= 0) keywordList_->setCurrentRow(row);
        });
        connect(keywordList_, &QListWidget::currentRowChanged, this,
                [this](int row) { FillTopics(row); });
        connect(keywordList_, &QListWidget::itemActivated, this, [this] { GoToSelected(); });
        connect(typed_, &QLineEdit::returnPressed, this, [this] { GoToSelected(); });
        connect(topicList_, &QListWidget::itemActivated, this, [this] { GoToSelected(); });
        connect(go, &QPushButton::clicked, this, [this] { GoToSelected(); });
    }

    // Replaces the file and all that was derived from it. Rows of keywordList_ are used as indexes
    // into keywords_, so the two must be refilled together and in the same order.
    void SetFile(HelpFile file) {
        file_ = std::move(file);
        keywords_ = file_.Keywords();
        keywordList_->clear();
        for (const std::string& k : keywords_) keywordList_->addItem(QString::fromStdString(k));
        // The history holds topic names of the former file. With current_ cleared as well, the
        // first page shown from the new file puts nothing into the history.
        history_.clear();
        current_.clear();
        back_->setEnabled(false);
    }

    // False when the file has no such topic; the page shown, the history and the caption then stay
    // as they were.
    bool ShowTopic(const std::string& name) { return ShowPage(file_.Find(name)); }

    bool ShowContext(unsigned long context) { return ShowPage(file_.FindContext(context)); }

    void ShowFirst() { ShowPage(file_.topics.empty() ? nullptr : &file_.topics.front()); }

    void OpenIndex(const std::string& key) {
        // The index opens beside the contents when no topic is shown yet.
        if (current_.empty()) ShowTopic("contents");
        index_->show();
        typed_->setText(QString::fromStdString(key));
        const int row = KeywordIndexFor(keywords_, key);
        // Row -1, for a key no keyword begins with, clears the selection.
        keywordList_->setCurrentRow(row);
        // Called directly because currentRowChanged does not fire when the row is the one already
        // selected.
        FillTopics(row);
        typed_->setFocus();
        RaiseViewer();
    }

private:
    // The only place that changes the page. A null topic, the result of a failed lookup, is
    // refused before anything is touched.
    bool ShowPage(const HelpTopic* topic) {
        if (!topic) return false;
        // The page being left is remembered, but showing the same topic again adds no entry. Going
        // from "contents" to "printing" and asking for "printing" once more leaves just "contents"
        // in the history.
        if (!current_.empty() && current_ != topic->name) {
            history_.push_back(current_);
            back_->setEnabled(true);
        }
        current_ = topic->name;
        browser_->setHtml(QString::fromStdString(topic->html));
        setWindowTitle(ViewerCaption() + " - " + QString::fromStdString(topic->title));
        RaiseViewer();
        return true;
    }

    void GoBack() {
        if (history_.empty()) return;
        // A copy, not a reference, because pop_back destroys the string.
        const std::string name = history_.back();
        history_.pop_back();
        current_.clear();  // going back adds nothing to the history
        ShowTopic(name);
        // Set after the page is shown, from what is left in the history; going back to the oldest
        // page disables the button.
        back_->setEnabled(!history_.empty());
    }

    void FillTopics(int row) {
        topicList_->clear();
        found_.clear();
        // Row -1 means no keyword is selected; both lists then stay empty.
        if (row < 0 || row >= static_cast<int>(keywords_.size())) return;
        found_ = file_.TopicsFor(keywords_[row]);
        for (const HelpTopic* t : found_) topicList_->addItem(QString::fromStdString(t->title));
        // Preselecting the first topic lets Enter in the input field or Go To open a page without
        // another choice.
        if (!found_.empty()) topicList_->setCurrentRow(0);
    }

    // Rows of topicList_ match the entries of found_, as FillTopics fills both in one order. With
    // no topic selected the row is -1 and nothing happens.
    void GoToSelected() {
        const int row = topicList_->currentRow();
        if (row >= 0 && row < static_cast<int>(found_.size())) ShowPage(found_[row]);
    }

    void RaiseViewer() {
        // Placed before the first show, so the window does not appear in one spot and then jump to
        // another.
        if (!placed_) PlaceNearAsker();
        QWidget::show();
        raise();
        activateWindow();
    }

    // The first time only: a viewer the user has moved stays where it was put.
    void PlaceNearAsker() {
        placed_ = true;
        // The viewer is not visible yet, so it cannot be the active window itself. From a dialog
        // the loop below climbs through the parents to the outermost window; with no active window
        // the primary screen is used.
        QWidget* asker = QApplication::activeWindow();
        while (asker && asker->parentWidget()) asker = asker->parentWidget()->window();
        QScreen* screen = asker ? asker->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        // The asker's border stands for the viewer's own, which is not known before it shows.
        QMargins border;
        // Without a visible asker the whole free area serves as the frame. Neither side has room
        // then, so the viewer lands offset from the top left corner.
        QRect frame = screen->availableGeometry();
        if (asker && asker->isVisible()) {
            frame = asker->frameGeometry();
            const QRect inner = asker->geometry();
            border = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                              frame.right() - inner.right(), frame.bottom() - inner.bottom());
        }
        // The placement reckons with outer sizes, while resize takes the inner one. With borders
        // of 8 left, right and below and 32 above, extra is 16 by 40: 720 by 560 is placed as 736
        // by 600, and the border is taken off again for resize.
        const QSize extra(border.left() + border.right(), border.top() + border.bottom());
        const QRect outer = HelpViewerPlacement(frame, size() + extra, screen->availableGeometry());
        move(outer.topLeft());
        resize(outer.size() - extra);
    }

    HelpFile file_;
    std::vector<std::string> keywords_;
    std::vector<const HelpTopic*> found_;
    std::vector<std::string> history_;
    std::string current_;
    bool placed_ = false;
    QPushButton* back_ = nullptr;
    QWidget* index_ = nullptr;
    QLineEdit* typed_ = nullptr;
    QListWidget* keywordList_ = nullptr;
    QListWidget* topicList_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

// Holds the one viewer without owning it; null before the first use and again after the window was
// closed and deleted.
QPointer<HelpViewerWindow>& Viewer() {
    static QPointer<HelpViewerWindow> viewer;
    return viewer;
}

// The viewer reports its own problems, without holding up the program that asked.
void Report(const QString& text) {
    // Shown with show, not exec, so the call returns at once. The box has no owner and deletes
    // itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, ViewerCaption(), text, QMessageBox::Ok);
    box->setObjectName("helpProblem");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace

// Names are compared exactly, case included, and the first of several equal names wins. The
// pointer is valid only while the topics vector is unchanged.
const HelpTopic* HelpFile::Find(const std::string& name) const {
    for (const HelpTopic& t : topics)
        if (t.name == name) return &t;
    return nullptr;
}

// A topic without a context id never matches, not even for context 0.
const HelpTopic* HelpFile::FindContext(unsigned long context) const {
    for (const HelpTopic& t : topics)
        if (t.context && *t.context == context) return &t;
    return nullptr;
}

std::vector<std::string> HelpFile::Keywords() const {
    std::vector<std::string> all;
    for (const HelpTopic& t : topics)
        for (const std::string& k : t.keywords) {
            const std::string low = Lower(k);
            // The first spelling in file order is kept: "Print" in one topic and "print" in a
            // later one give the single entry "Print".
            if (std::none_of(all.begin(), all.end(),
                             [&](const std::string& a) { return Lower(a) == low; }))
                all.push_back(k);
        }
    std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
        return Lower(a) < Lower(b);
    });
    return all;
}

std::vector<const HelpTopic*> HelpFile::TopicsFor(const std::string& keyword) const {
    std::vector<const HelpTopic*> found;
    const std::string low = Lower(keyword);
    for (const HelpTopic& t : topics)
        if (std::any_of(t.keywords.begin(), t.keywords.end(),
                        [&](const std::string& k) { return Lower(k) == low; }))
            found.push_back(&t);
    return found;
}

HelpFile ParseHelpFile(const std::string& text) {
    HelpFile file;
    std::istringstream in(text);
    std::string line;
    HelpTopic* topic = nullptr;
    while (std::getline(in, line)) {
        // The file is read in binary mode, so lines that end in CR LF still carry the CR.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto name = Directive(line, "#topic")) {
            // The name doubles as the title until a "#title" line replaces it.
            file.topics.push_back(HelpTopic{*name, *name, std::nullopt, {}, {}});
            // Taken anew after each push_back, which may move the topics and leave an older
            // pointer dangling.
            topic = &file.topics.back();
            continue;
        }
        if (!topic) continue;
        if (auto title = Directive(line, "#title")) {
            topic->title = *title;
        } else if (auto context = Directive(line, "#context")) {
            try {
                // stoul reads the leading digits and ignores what follows, so "12 print" gives 12;
                // text without a leading number throws and leaves the topic without a context.
                topic->context = std::stoul(*context);
            } catch (const std::exception&) {
                // A context that is no number is no context.
            }
        } else if (auto words = Directive(line, "#keywords")) {
            std::istringstream list(*words);
            std::string word;
            // Blank pieces are skipped, so "A; ;B" adds two keywords. Several "#keywords" lines in
            // one topic add up.
            while (std::getline(list, word, ';'))
                if (!Trim(word).empty()) topic->keywords.push_back(Trim(word));
        } else {
            topic->html += line;
            topic->html += '\n';
        }
    }
    return file;
}

std::optional<HelpFile> LoadHelpFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    HelpFile file = ParseHelpFile(text.str());
    // A file without topics counts as unreadable, so callers can rely on at least one topic.
    if (file.topics.empty()) return std::nullopt;
    return file;
}

QRect HelpViewerPlacement(const QRect& frame, const QSize& size, const QRect& available) {
    // The cut must come first: with a size larger than the area, the upper bound in clamped would
    // fall below the lower one, which std::clamp does not allow.
    const QSize fitted = size.boundedTo(available.size());
    // QRect::right() is the last column inside, hence the + 1. In an area 1920 wide, a frame at
    // 100 that is 800 wide ends at 899, and the viewer starts at 900.
    const QRect right(QPoint(frame.right() + 1, frame.top()), fitted);
    const QRect left(QPoint(frame.left() - fitted.width(), frame.top()), fitted);
    // Over the frame, a caption's height in from its corner, as a cascaded window stands.
    constexpr int kOffset = 32;
    QRect place(frame.topLeft() + QPoint(kOffset, kOffset), fitted);
    auto clamped = [&](QRect r) {
        r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
        r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
        return r;
    };
    // Beside the frame where it fits; the frame's top may lie above the area.
    if (available.contains(clamped(right)) && clamped(right).left() > frame.right())
        return clamped(right);
    // A frame at 900, 800 wide, ends at 1699. A viewer 720 wide is clamped to 1200 on the right
    // and would cover it; on the left it takes 180 to 899 and fits.
    if (available.contains(clamped(left)) && clamped(left).right() < frame.left())
        return clamped(left);
    return clamped(place);
}

int KeywordIndexFor(const std::vector<std::string>& keywords, const std::string& typed) {
    const auto start = typed.find_first_not_of(' ');
    const std::string prefix =
        start == std::string::npos ? std::string() : Lower(typed.substr(start));
    if (prefix.empty()) return keywords.empty() ? -1 : 0;
    // The keywords come sorted, so the first hit is the lowest in the alphabet. With "Margins",
    // "Page" and "Print", typing "p" gives 1 and "pr" gives 2.
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (Lower(keywords[i]).compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    return -1;
}

int RunHelpViewer(const std::string& helpFile, HelpCommand command, unsigned long context,
                  const std::string& key) {
    QPointer<HelpViewerWindow>& viewer = Viewer();
    // Handled before the file is loaded, so quitting needs no readable file. It counts as done
    // even when no viewer is open.
    if (command == HelpCommand::Quit) {
        if (viewer) viewer->close();
        return 1;
    }
    // Loaded before the viewer is touched: after a failure an open viewer keeps its former file
    // and page.
    std::optional<HelpFile> file = LoadHelpFile(helpFile);
    if (!file) {
        Report(QString("Cannot open the help file\n%1").arg(QString::fromStdString(helpFile)));
        return 0;
    }
    if (!viewer) viewer = new HelpViewerWindow;
    viewer->SetFile(std::move(*file));
    switch (command) {
        case HelpCommand::Contents:
            if (viewer->ShowTopic("contents")) return 1;
            break;
        case HelpCommand::HelpOnHelp:
            if (viewer->ShowTopic("using-help")) return 1;
            break;
        case HelpCommand::Context:
            if (viewer->ShowContext(context)) return 1;
            break;
        case HelpCommand::PartialKey:
            // A key that matches no keyword still opens the index, with nothing selected, and
            // counts as success.
            viewer->OpenIndex(key);
            return 1;
        case HelpCommand::Quit:
            break;
    }
    // The help file lacks the topic asked for: say so over the viewer's first topic.
    viewer->ShowFirst();
    Report("The help topic asked for is not in the help file.");
    return 0;
}

}  // namespace quelt
