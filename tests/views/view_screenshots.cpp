/*
 * Writes two small C files, opens them in file windows above a summary window, matches them and
 * saves pictures of the outcome. The constructor loads and classifies both files before RunMatch,
 * whose result comes back through SceneHost into the layout, the summary document and the
 * difference rows. All three windows share one option record, so a change of view is a write to
 * its switches followed by Redisplay, and WriteShots repeats that step for each mode before it
 * grabs a picture.
 */
#include "view_screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <fstream>
#include <vector>

#include "engine/comment_classifier.h"
#include "engine/match_run.h"
#include "report/difference_rows.h"
#include "report/summary_writer.h"

namespace quelt::testing {

namespace {

const char* const kFirst[] = {
    "/* Sample program */",
    "#include <stdio.h>",
    "",
    "int main(void)",
    "{",
    "\tint count = 0;\t/* lines seen */",
    "\tchar line[256];",
    "",
    "\twhile (fgets(line, sizeof line, stdin))",
    "\t\tcount++;",
    "\tprintf(\"%d lines\\n\", count);",
    "\treturn 0;",
    "}",
    "caf\xc3\xa9 in UTF-8",
};

const char* const kSecond[] = {
    "/* Sample program, second edition */",
    "#include <stdio.h>",
    "",
    "int main(void)",
    "{",
    "\tlong count = 0;\t/* lines seen */",
    "\tint seen = 0;",
    "\tchar line[512];",
    "",
    "\twhile (fgets(line, sizeof line, stdin))",
    "\t\tcount++;",
    "\tprintf(\"%ld lines\\n\", count);",
    "\treturn 0;",
    "}",
    "caf\xe9 in Latin-1",
};

// Presents the result as the MDI client does.
class SceneHost : public MatchHost {
public:
    SceneHost(SummaryDocument& document, queltTextWindow& summary, MatchLayout& layout)
        : document_(document), summary_(summary), layout_(layout) {}
    void CloseFile(int) override {}
    void RepaintAll() override {}
    void ShowWaitCursor() override {}
    void RestoreCursor() override {}
    void ForgetResult() override {
        document_.lines.clear();
        layout_.Forget();
    }
    // LinesChanged comes last, because the summary window must look at the document only after
    // WriteSummary has filled it.
    void PresentResult(const MatchResult& result, LineStore& file1, LineStore& file2,
                       const OptionClass& options) override {
        layout_.Present(result, file1, file2);
        WriteSummary(result, file1, file2, options, document_);
        FillDifferenceRows(result, 0, file1);
        FillDifferenceRows(result, 1, file2);
        summary_.LinesChanged();
    }

private:
    SummaryDocument& document_;
    queltTextWindow& summary_;
    MatchLayout& layout_;
};

template <std::size_t N>
QString WriteSample(const QString& folder, const char* name, const char* const (&lines)[N]) {
    QString path = QDir(folder).filePath(QString::fromLatin1(name));
    // Binary mode keeps the explicit CR LF pairs and the raw accented bytes as they are. The
    // stream closes on return, so the file is complete before a window loads it.
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
    for (const char* line : lines) out << line << "\r\n";
    return path;
}

}  // namespace

ViewScene::ViewScene(const QString& folder) : options_(MakeColour(0, 0, 0)), desktop_(&area_) {
    options_.LineColour[1] = desktop_.WindowTextColour();
    options_.Specific[5] = 1;  // C block comments, so that the comment views have lines to hide
    area_.resize(1000, 720);
    QString paths[2] = {WriteSample(folder, "first.c", kFirst),
                        WriteSample(folder, "second.c", kSecond)};
    for (int slot = 0; slot < 2; ++slot) {
        // The MDI area takes ownership in addSubWindow; the pointers in files_ are only for access
        // and are not deleted here.
        auto* child =
            new queltMDIChild(QFile::encodeName(paths[slot]).toStdString(), &options_, desktop_);
        area_.addSubWindow(child);
        child->setWindowTitle(QString::number(slot + 1) + QStringLiteral(": ") + paths[slot]);
        child->SetupWindow();
        ClassifyComments(child->store, options_);
        child->ShowLayout(&layout_, slot);
        // The handler dereferences both entries of files_, so no scroll may be reported until the
        // loop has filled them.
        child->onScrolled = [this, slot] {
            follower_.Follow(*files_[slot], slot, *files_[1 - slot]);
        };
        files_[slot] = child;
    }
    summary_ = new queltTextWindow(&options_, desktop_);
    summary_->ShowDocument(&document_);
    summaryFrame_ = new queltMDIText(summary_);
    area_.addSubWindow(summaryFrame_);
    summaryFrame_->SetupWindow();

    // At 1000 by 720 the file windows get 500 by 480 each and the summary 1000 by 240 below. The
    // subtractions give pixels lost in integer division to the right and bottom windows.
    int w = area_.width(), h = area_.height();
    files_[0]->setGeometry(0, 0, w / 2, h * 2 / 3);
    files_[1]->setGeometry(w / 2, 0, w - w / 2, h * 2 / 3);
    summaryFrame_->setGeometry(0, h * 2 / 3, w, h - h * 2 / 3);
    area_.show();
    for (auto* child : files_) child->show();
    summaryFrame_->show();
    QApplication::processEvents();

    bool matchDone = false;
    SceneHost host(document_, *summary_, layout_);
    RunMatch(files_[0]->store, files_[1]->store, options_, matchDone, result_, host);
    Redisplay();
}

// The area destroys its windows one after the other, so a late scroll notice could otherwise reach
// a partner that is already gone.
ViewScene::~ViewScene() {
    for (auto* child : files_)
        if (child) child->onScrolled = nullptr;
}

// Metrics are renewed before the scroll range and the range before the repaint. The final
// processEvents delivers the queued paints, so callers can read pixels at once.
void ViewScene::Redisplay() {
    for (auto* child : files_) {
        child->RecomputeMetrics();
        child->UpdateScrollRange();
        child->Refresh();
    }
    summary_->RecomputeMetrics();
    summary_->ClientView()->viewport()->update();
    QApplication::processEvents();
}

QStringList ViewScene::WriteShots(const QString& folder) {
    struct Mode {
        const char* name;
        // Only aligned has a default, so the rows with four values leave it at 0.
        Flag hideLineNums, hideComments, showTabs, differsOnly, aligned = 0;
    };
    const Mode modes[] = {
        {"file-normal", 0, 0, 0, 0},
        {"file-hide-line-numbers", 1, 0, 0, 0},
        {"file-hide-comments", 0, 1, 0, 0},
        {"file-show-tabs", 0, 0, 1, 0},
        {"file-differences-only", 0, 0, 0, 1},
        {"file-aligned-highlighted", 0, 0, 0, 0, 1},
        {"file-aligned-differences-only", 0, 0, 0, 1, 1},
    };
    QStringList written;
    // A path is recorded only when the save succeeds, so the length of the returned list shows
    // whether pictures are missing.
    auto save = [&](QWidget& widget, const QString& name) {
        QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (widget.grab().save(path)) written << path;
    };
    for (const Mode& m : modes) {
        options_.HideLineNums = m.hideLineNums;
        options_.HideComments = m.hideComments;
        options_.ShowTabs = m.showTabs;
        options_.ShowDiffersOnly = m.differsOnly;
        options_.AlignFiles = options_.HighlightChanges = m.aligned;
        Redisplay();
        save(*files_[0], QString::fromLatin1(m.name));
        if (m.aligned) save(*files_[1], QString::fromLatin1(m.name) + QStringLiteral("-2"));
    }
    options_.HideLineNums = options_.HideComments = options_.ShowTabs = options_.ShowDiffersOnly =
        0;
    options_.AlignFiles = options_.HighlightChanges = 0;
    Redisplay();
    save(*summaryFrame_, QStringLiteral("summary"));
    save(area_, QStringLiteral("all-windows"));
    return written;
}

}  // namespace quelt::testing
