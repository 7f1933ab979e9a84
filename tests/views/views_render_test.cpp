// Real file and summary windows in an MDI area on the offscreen platform, rendered to images and
// checked pixel by pixel; real mouse clicks; the pictures of every view mode.
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "view_screenshots.h"

using namespace quelt;
using quelt::testing::ViewScene;

namespace {

// The limits leave room for smoothed glyph edges: pure blue passes, while white fails on its red
// and green parts.
bool Blueish(QRgb p) { return qBlue(p) > 150 && qRed(p) < 110 && qGreen(p) < 110; }
bool Greenish(QRgb p) { return qGreen(p) > 150 && qRed(p) < 110 && qBlue(p) < 110; }
// Brightness alone decides, so coloured text can count as dark too: qGray turns pure blue into 39
// and pure red into 87, but pure green into 127.
bool Dark(QRgb p) { return qGray(p) < 110; }
// The window colour with a little of the text colour in it.
bool Band(QRgb p) { return qGray(p) > 200 && qGray(p) < 250 && std::abs(qRed(p) - qBlue(p)) < 12; }

// Clipping lets callers pass rectangles that run past the right edge, as the text rows do. A box
// wholly outside the image counts 0, so a check for 0 needs a second check that the row is really
// there.
int CountIn(const QImage& image, QRect box, bool (*test)(QRgb)) {
    box = box.intersected(image.rect());
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += test(image.pixel(x, y));
    return n;
}

// Grabbing paints the viewport anew into a picture, so the result does not depend on what was on
// the screen. The fixed format makes pixel values comparable between images.
QImage Client(queltMDIChild& child) {
    return child.ClientView()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the screen shows of `viewport`: the top-level window's stored picture, where a scroll
// moved the earlier picture and painted only the exposed strip.
QImage OnScreen(QWidget* viewport) {
    QWidget* top = viewport->window();
    // grabWindow takes its position relative to the window whose id it gets, so the viewport's
    // corner is mapped to the top-level window first.
    QPoint at = viewport->mapTo(top, QPoint(0, 0));
    return top->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same area painted afresh in one piece.
QImage FullRepaint(QWidget* viewport) {
    return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// lastIndex is itself a valid line, hence the inclusive loop. Callers use the result as a row
// number too, which holds only while no lines are hidden or aligned and the view is not scrolled.
// With no such line the result is -1.
int FirstLineWith(queltMDIChild& child, LineStatus status) {
    for (int i = 0; i <= child.store.lastIndex; ++i)
        if (child.store.Line(i).status == status) return i;
    return -1;
}

}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every case gets
// its own scene and may change options, line statuses and window sizes freely. The sample folder
// is shared and its two files are rewritten by each scene.
class ViewsRenderTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir samples_;
    std::unique_ptr<ViewScene> scene_;

    // Puts the switches the tests depend on into a known state, so that no test relies on the
    // defaults of OptionClass. Redisplay is needed because writing the record alone does not tell
    // the windows.
    void ResetView() {
        OptionClass& o = scene_->Options();
        o.HideLineNums = o.HideComments = o.ShowTabs = o.ShowDiffersOnly = 0;
        o.AlignFiles = o.ScrollTogether = o.HighlightChanges = 0;
        scene_->File(0).SetCommentMode(false);
        scene_->Redisplay();
    }

private slots:
    void init() {
        scene_ = std::make_unique<ViewScene>(samples_.path());
        // OnScreen reads the displayed window, so the area must be exposed before a test starts.
        QVERIFY(QTest::qWaitForWindowExposed(&scene_->Area()));
        ResetView();
    }
    // Without this the next init would build its scene while the old one still existed, since
    // make_unique finishes before the assignment releases the previous object.
    void cleanup() { scene_.reset(); }

    void differingLinesAreBlueAndMatchedOnesAreNot() {
        queltMDIChild& child = scene_->File(0);
        int differing = FirstLineWith(child, LineStatus::Differing);
        int matched = FirstLineWith(child, LineStatus::Matched);
        QVERIFY(differing >= 0);
        QVERIFY(matched >= 0);
        QImage image = Client(child);
        // The gutter takes five digit widths and the text starts half a digit after it: with
        // digits 8 pixels wide, the line is at 40 and the text at 44. Starting there keeps the
        // number and gutter out of the counts.
        int textLeft = 5 * child.digitWidth + child.digitWidth / 2;
        QRect differingRow(textLeft, differing * child.lineHeight, image.width(), child.lineHeight);
        QRect matchedRow(textLeft, matched * child.lineHeight, image.width(), child.lineHeight);
        QVERIFY2(CountIn(image, differingRow, Blueish) > 10, "a differing line is drawn in blue");
        QCOMPARE(CountIn(image, matchedRow, Blueish), 0);
        // Dark pixels prove that the matched row is inside the image and has text, which gives the
        // zero count of blue its meaning.
        QVERIFY(CountIn(image, matchedRow, Dark) > 10);
    }

    void theGutterLineAndNumbersStandWhereTheDigitWidthSays() {
        queltMDIChild& child = scene_->File(0);
        QImage image = Client(child);
        int x5 = 5 * child.digitWidth;
        int height = image.height();
        // One dark pixel is required at each height, so the line must be unbroken from top to
        // bottom, even beside rows without text.
        QCOMPARE(CountIn(image, QRect(x5, 0, 1, height), Dark), height);
        // Numbers end half a digit left of the gutter line: the strip between is empty.
        int gapLeft = x5 - child.digitWidth / 2 + 1;
        // With digits 8 pixels wide, gapLeft is 40 - 4 + 1 = 37 and the strip covers columns 37 to
        // 39, just short of the gutter line.
        QCOMPARE(CountIn(image, QRect(gapLeft, 0, x5 - gapLeft, height), Dark), 0);
        QVERIFY2(CountIn(image, QRect(0, 0, x5, child.lineHeight), Dark) > 3, "number 1 drawn");
    }

    void hiddenNumbersStartTheTextAtTheLeftEdgeWithoutGutter() {
        scene_->Options().HideLineNums = 1;
        scene_->Redisplay();
        queltMDIChild& child = scene_->File(0);
        QImage image = Client(child);
        int x5 = 5 * child.digitWidth;
        // Letters may now cross the old gutter column, so some dark pixels are allowed there; only
        // a continuous line would fill half the height.
        QVERIFY(CountIn(image, QRect(x5, 0, 1, image.height()), Dark) < image.height() / 2);
        int matched = FirstLineWith(child, LineStatus::Matched);
        QVERIFY(matched >= 0);
        // The samples have at most two-digit line numbers, which end 4.5 digits from the left and
        // so would start at about 2.5. Dark pixels in the first two digit widths can therefore
        // only come from text.
        QVERIFY(
            CountIn(image,
                    QRect(0, matched * child.lineHeight, 2 * child.digitWidth, child.lineHeight),
                    Dark) > 3);
    }

    void separatorRowsAreDashDotLines() {
        queltMDIChild& child = scene_->File(0);
        int separator = -1;
        // An entry of -1 in displayList stands for a separator, and its index is the row it takes
        // once only differences are shown. The loop keeps the last one; the check for more than 0
        // also rejects the starting value -1.
        for (int j = 0; j < child.store.displayCount; ++j)
            if (child.store.displayList[j] == -1) separator = j;
        QVERIFY2(separator > 0, "the sample files differ in more than one block");
        scene_->Options().ShowDiffersOnly = 1;
        scene_->Redisplay();
        QImage image = Client(child);
        int y = separator * child.lineHeight + child.lineHeight / 2;
        int width = image.width();
        // Samples a single pixel line through the middle of the row. In a window 480 pixels wide,
        // more than 120 and fewer than 432 pixels must be dark, which tells a dashed line from an
        // empty row and from a solid one.
        int on = CountIn(image, QRect(0, y, width, 1), Dark);
        QVERIFY2(on > width / 4 && on < width * 9 / 10, "broken, not solid, not missing");
    }

    void aRealClickInCommentModeMarksTheRowsLineGreen() {
        queltMDIChild& child = scene_->File(0);
        child.SetCommentMode(true);
        QWidget* viewport = child.ClientView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, child.RowRect(3).center());
        QCOMPARE(child.store.Line(3).status, LineStatus::Comment);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, child.RowRect(5).center());
        QCOMPARE(child.store.Line(4).status, LineStatus::Comment);
        QCOMPARE(child.store.Line(5).status, LineStatus::Comment);
        QImage image = Client(child);
        int textLeft = 5 * child.digitWidth + child.digitWidth / 2;
        QVERIFY(CountIn(image,
                        QRect(textLeft, 3 * child.lineHeight, image.width(), child.lineHeight),
                        Greenish) > 10);
        // The right button takes the mark off a single line, which then counts as unmatched.
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, child.RowRect(4).center());
        QCOMPARE(child.store.Line(4).status, LineStatus::Unmatched);
    }

    // The values of a row follow the order of the addColumn calls. dx and dy give the direction of
    // a single step in the first pass, with 0 for no movement on that axis; the second pass
    // reverses them.
    void scrolledPicturesEqualAFullRepaint_data() {
        QTest::addColumn<int>("window");  // 0: file 1, 2: the summary
        QTest::addColumn<bool>("hideComments");
        QTest::addColumn<bool>("differsOnly");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("aligned");  // aligned, changes highlighted
        QTest::newRow("file rows scrolled down one at a time")
            << 0 << false << false << 0 << 1 << false;
        QTest::newRow("file rows scrolled back up") << 0 << false << false << 0 << -1 << false;
        QTest::newRow("file columns scrolled right and back")
            << 0 << false << false << 1 << 0 << false;
        QTest::newRow("file with hidden comments") << 0 << true << false << 0 << 1 << false;
        QTest::newRow("file differences only with separators")
            << 0 << false << true << 1 << 1 << false;
        QTest::newRow("summary rows scrolled down") << 2 << false << false << 0 << 1 << false;
        QTest::newRow("summary columns scrolled right") << 2 << false << false << 1 << 0 << false;
        QTest::newRow("aligned rows with fillers and changes")
            << 0 << false << false << 1 << 1 << true;
        QTest::newRow("aligned with hidden comments") << 0 << true << false << 0 << 1 << true;
        QTest::newRow("aligned differences only") << 0 << false << true << 0 << 1 << true;
    }

    // Each scroll step moves the picture and paints only the exposed strip; after every step
    // the screen must show what painting the whole window afresh shows.
    void scrolledPicturesEqualAFullRepaint() {
        QFETCH(int, window);
        QFETCH(bool, hideComments);
        QFETCH(bool, differsOnly);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, aligned);
        scene_->Options().AlignFiles = scene_->Options().HighlightChanges = aligned;
        scene_->Options().HideComments = hideComments;
        scene_->Options().ShowDiffersOnly = differsOnly;
        scene_->Redisplay();
        QWidget* frame = window == 2 ? static_cast<QWidget*>(&scene_->SummaryFrame())
                                     : static_cast<QWidget*>(&scene_->File(window));
        ScrollView* view =
            window == 2 ? scene_->Summary().ClientView() : scene_->File(window).ClientView();
        // The frame gets three rows plus whatever it needs around the viewport. With rows of 16, a
        // frame of 480 and a viewport of 440 the new height is 48 + 40 = 88.
        int rowHeight =
            window == 2 ? scene_->Summary().lineHeight : scene_->File(window).lineHeight;
        // Few rows, so that every line takes part in the scrolling.
        frame->resize(frame->width() / 2,
                      3 * rowHeight + frame->height() - view->viewport()->height());
        // The scroll bars take their new ranges from the resize, so it has to be delivered before
        // maximum is read.
        QCoreApplication::processEvents();
        QScrollBar* bar = dy != 0 ? view->verticalScrollBar() : view->horizontalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the window can scroll");
        if (dx != 0 && dy != 0) QVERIFY(view->horizontalScrollBar()->maximum() > 0);
        // The cap limits the running time, and the maximum keeps short ranges from being overrun:
        // a maximum of 5 gives 5 steps, one of 40 gives 12.
        int steps = std::min(bar->maximum(), 12);
        // A backward case has to start away from the beginning, or its first pass would not move
        // at all. For dy = -1 the first pass goes from this position up to 0 and the second comes
        // back down.
        if (dy < 0 || (dy == 0 && dx < 0)) bar->setValue(steps);
        QCoreApplication::processEvents();
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < steps; ++i) {
                // The product gives the direction: dx = 1 adds a step in pass 0 and subtracts one
                // in pass 1. When both axes move, the two scrolls happen before events are
                // processed, so their exposed strips are handled together.
                if (dx != 0)
                    view->horizontalScrollBar()->triggerAction(
                        dx * (pass == 0 ? 1 : -1) > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                      : QAbstractSlider::SliderSingleStepSub);
                if (dy != 0)
                    view->verticalScrollBar()->triggerAction(
                        dy * (pass == 0 ? 1 : -1) > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                      : QAbstractSlider::SliderSingleStepSub);
                QCoreApplication::processEvents();
                // The screen is read before the fresh painting, so that the second picture cannot
                // influence the first. The events processed just before have delivered the paint
                // of this step.
                QImage shown = OnScreen(view->viewport());
                QImage fresh = FullRepaint(view->viewport());
                QVERIFY2(shown == fresh,
                         qPrintable(QStringLiteral("pass %1, step %2").arg(pass).arg(i)));
            }
        }
    }

    void alignedRowsShowFillerBandsAndChangedCharacters() {
        scene_->Options().AlignFiles = scene_->Options().HighlightChanges = 1;
        scene_->Redisplay();
        queltMDIChild& one = scene_->File(0);
        queltMDIChild& two = scene_->File(1);
        // The files have 14 and 15 lines, but fillers give both windows the same number of rows
        // and thus the same range.
        QCOMPARE(one.Scroller().YRange, two.Scroller().YRange);
        // File 2 has a line more after line 6: file 1 shows a filler beside it.
        QCOMPARE(one.LineAtRow(7), -1);
        QCOMPARE(two.LineAtRow(7), 7);
        // Up to row 6 row and line agree in both files. After the filler file 1 is one line behind
        // its row.
        QCOMPARE(one.LineAtRow(8), 7);
        QImage image = Client(one);
        const int textLeft = 5 * one.digitWidth + one.digitWidth / 2;
        const QRect filler(textLeft + 2, 7 * one.lineHeight + 1, image.width() - textLeft - 4,
                           one.lineHeight - 2);
        // Each pixel of the inset rectangle must have the band colour, so a single stroke of text
        // in the filler would fail. The inset leaves out the pixels at the row's borders.
        QCOMPARE(CountIn(image, filler, Band), filler.width() * filler.height());
        // The box ends 4.5 digits from the left and so stays clear of the gutter line at 5.
        QCOMPARE(
            CountIn(image, QRect(0, 7 * one.lineHeight, textLeft - one.digitWidth, one.lineHeight),
                    Dark),
            0);  // no number
        // "int count" against "long count": the changed word stands on another background,
        // in both windows; the rest of the line and the matched lines look as without it.
        for (queltMDIChild* child : {&one, &two}) {
            // Only the highlight switch differs between the two pictures, so their differing
            // pixels are the highlight itself. It is set again for the second window because the
            // first round leaves it off.
            scene_->Options().HighlightChanges = 1;
            scene_->Redisplay();
            const QImage on = Client(*child);
            scene_->Options().HighlightChanges = 0;
            scene_->Redisplay();
            const QImage off = Client(*child);
            auto changed = [&](int row) {
                int n = 0;
                for (int y = row * child->lineHeight; y < (row + 1) * child->lineHeight; ++y)
                    for (int x = 0; x < on.width(); ++x) n += on.pixel(x, y) != off.pixel(x, y);
                return n;
            };
            // With cells of 8 by 16 the count must lie between 336 and 768. The three cells of
            // "int" cover 384 pixels and the four of "long" cover 512, so both fit, while a
            // highlight over the whole line would not.
            QVERIFY2(changed(5) > 3 * child->digitWidth * (child->lineHeight - 2),
                     "a word's cells");
            QVERIFY2(changed(5) < 6 * child->digitWidth * child->lineHeight, "not the whole line");
            QCOMPARE(changed(1), 0);
            for (int y = 5 * child->lineHeight; y < 6 * child->lineHeight; ++y)
                for (int x = 0; x < textLeft; ++x) QCOMPARE(on.pixel(x, y), off.pixel(x, y));
        }
    }

    // Page Down in file 1 moves file 2 to the same rows; file 2 paints once, and shows what a
    // full repaint shows.
    void scrollingTogetherMovesThePartnerWithOnePaint() {
        OptionClass& o = scene_->Options();
        o.AlignFiles = o.ScrollTogether = o.HighlightChanges = 1;
        scene_->Redisplay();
        queltMDIChild& one = scene_->File(0);
        queltMDIChild& two = scene_->File(1);
        for (queltMDIChild* child : {&one, &two})
            child->resize(child->width(), 4 * child->lineHeight + child->height() -
                                              child->ClientView()->viewport()->height());
        // The range must be larger than the four visible rows, or Page Down would stop at the end
        // and YPos would not equal a full page. The resize arrives through events, hence the wait.
        QTRY_VERIFY(one.Scroller().YRange > 4);
        // Paints still pending from the resize are delivered before the counter is installed, so
        // that it counts only those caused by the scroll.
        QCoreApplication::processEvents();
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++paints;
                // Returning false passes the event on, so the viewport still paints while it is
                // counted.
                return false;
            }
        } counter;
        two.ClientView()->viewport()->installEventFilter(&counter);
        one.ClientView()->setFocus();
        QTest::keyClick(one.ClientView(), Qt::Key_PageDown);
        QCOMPARE(one.Scroller().YPos, one.Scroller().YPage);
        QCOMPARE(two.Scroller().YPos, one.Scroller().YPos);
        QTRY_VERIFY(counter.paints > 0);
        // After the first paint has arrived, pending events are delivered once more so that a
        // second paint would show up in the count. The comparison comes before FullRepaint,
        // because grabbing paints the viewport again and would raise it.
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 1);
        QVERIFY(OnScreen(two.ClientView()->viewport()) ==
                FullRepaint(two.ClientView()->viewport()));
        two.ClientView()->viewport()->removeEventFilter(&counter);
        // Sideways too.
        QTest::keyClick(one.ClientView(), Qt::Key_Right);
        QCOMPARE(two.Scroller().XPos, one.Scroller().XPos);
        // Equal positions would also hold if neither window had moved, so the partner must have
        // left column 0.
        QVERIFY(two.Scroller().XPos > 0);
    }

    void scrollingShowsTheLaterLinesAtTheTop() {
        queltMDIChild& child = scene_->File(0);
        child.resize(child.width(), 6 * child.lineHeight + 60);
        QTRY_VERIFY(child.Scroller().YRange > 0);
        QScrollBar* bar = child.ClientView()->verticalScrollBar();
        QCOMPARE(bar->maximum(), child.Scroller().YRange);
        bar->setValue(2);
        QCOMPARE(child.Scroller().YPos, 2);
        child.SetCommentMode(true);
        QTest::mouseClick(child.ClientView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          child.RowRect(0).center());
        QCOMPARE(child.store.Line(2).status, LineStatus::Comment);
    }

    void minimisingKeepsTheScrollRanges() {
        queltMDIChild& child = scene_->File(0);
        child.resize(child.width(), 6 * child.lineHeight + 60);
        QTRY_VERIFY(child.Scroller().YRange > 0);
        int range = child.Scroller().YRange;
        child.showMinimized();
        QTRY_VERIFY(child.isMinimized());
        // Resize events that follow the change of state are delivered before the range is
        // compared. A range recomputed for the tiny minimised viewport would differ from the saved
        // one.
        QCoreApplication::processEvents();
        QCOMPARE(child.Scroller().YRange, range);
        child.showNormal();
        QTRY_VERIFY(!child.isMinimized());
        QCOMPARE(child.Scroller().YRange, range);
    }

    void theSummaryIsDrawnInTheSystemColours() {
        queltTextWindow& summary = scene_->Summary();
        QVERIFY(summary.LineCount() > 0);
        QImage image = summary.ClientView()->viewport()->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
        int first = 0;
        std::string text;
        // Finds the first line with visible characters, since blank rows have nothing to count.
        // GetLine gives a negative value past the end, so an all-blank summary stops with first
        // equal to LineCount and fails the next check.
        while (summary.GetLine(first, text) >= 0 &&
               text.find_first_not_of(" \t") == std::string::npos)
            ++first;
        QVERIFY(first < summary.LineCount());
        QVERIFY(CountIn(image,
                        QRect(0, first * summary.lineHeight, image.width(), summary.lineHeight),
                        Dark) > 10);
        QCOMPARE(CountIn(image, QRect(0, 0, image.width(), image.height()), Blueish), 0);
        // Space below the last line exists only when the summary is shorter than the viewport;
        // there no stray text may remain.
        int below = summary.LineCount() * summary.lineHeight;
        if (below < image.height())
            QCOMPARE(CountIn(image, QRect(0, below, image.width(), image.height() - below), Dark),
                     0);
    }

    void noWindowOffersClose() {
        for (QMdiSubWindow* w : scene_->Area().subWindowList()) {
            // A subwindow may have no system menu, and then there is no entry to check. The
            // ampersand that marks the shortcut letter is removed first, so "&Close" is recognised
            // as well.
            if (QMenu* menu = w->systemMenu())
                for (QAction* a : menu->actions())
                    QVERIFY2(!a->text().remove('&').startsWith("Close"),
                             qPrintable(w->windowTitle()));
            // The title bar's close button comes with either of these.
            QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(w->windowFlags() & Qt::WindowSystemMenuHint));
            // Missing buttons and menu entries do not stop a call to close, so the window must
            // also refuse that and stay visible.
            w->close();
            QVERIFY(w->isVisible());
        }
    }

    void aPaletteChangeIsTheSystemColourChange() {
        OptionClass& o = scene_->Options();
        o.MatchesFollowsSystem = 1;
        const Colour matched = o.LineColour[1];
        // The palette belongs to the whole application and outlives the scene, so it is kept and
        // put back for the tests that follow.
        QPalette saved = QApplication::palette();
        QPalette red = saved;
        red.setColor(QPalette::Text, QColor(200, 0, 0));
        QApplication::setPalette(red);
        // Redisplay is not called here: the window has to take the new colour from the palette
        // change event by itself, which may arrive a little later.
        QTRY_COMPARE(scene_->File(0).textColor, MakeColour(200, 0, 0));
        QCOMPARE(o.LineColour[1], matched);  // the record is its owner's to change
        QApplication::setPalette(saved);
    }

    void picturesOfEveryViewModeAreWritten() {
        QTemporaryDir out;
        QStringList written = scene_->WriteShots(out.path());
        // Seven view modes, a second picture for each of the two aligned ones, the summary and the
        // whole area make 7 + 2 + 2 = 11.
        QCOMPARE(written.size(), 11);
        for (const QString& path : written) {
            QImage image(path);
            QVERIFY2(!image.isNull() && image.width() > 100, qPrintable(path));
        }
    }
};

// QTEST_MAIN supplies the application object and runs the private slots. Because the Q_OBJECT
// class is defined in a source file, its moc output has to be included after it.
QTEST_MAIN(ViewsRenderTest)
#include "views_render_test.moc"
