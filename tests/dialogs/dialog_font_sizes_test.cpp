// The option dialogs follow the application's font: laid out in its dialog units, every text
// shows whole at the small, middle and large sizes a desktop is set to, and a font too large
// for the screen is made smaller until the dialog fits.
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "dialog_fixture.h"
#include "dialogs/dialog_units.h"
#include "dialogs/display_option_dialog.h"
#include "dialogs/editor_option_dialog.h"
#include "dialogs/option_dialog.h"

using namespace quelt;
using namespace quelt::test;

namespace {

using MakeDialog = std::function<std::unique_ptr<QvDialog>(OptionClass&, Desktop&, int&)>;

const std::pair<const char*, MakeDialog> kDialogs[] = {
    {"Match Options",
     [](OptionClass& o, Desktop& d, int& h) {
         return std::make_unique<OptionDialog>(nullptr, o, d, "queltwin.hlp", h);
     }},
    {"Set display properties",
     [](OptionClass& o, Desktop& d, int& h) {
         return std::make_unique<DisplayOptionDialog>(nullptr, o, d, "queltwin.hlp", h);
     }},
    {"Editor Options",
     [](OptionClass& o, Desktop& d, int& h) {
         return std::make_unique<EditorOptionDialog>(nullptr, o, d, "queltwin.hlp", h);
     }},
};

}  // namespace

class DialogFontSizesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initial_ = QApplication::font(); }
    void cleanup() { QApplication::setFont(initial_); }

    void everyTextShowsWholeAtEachSize_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("dialog");
        for (int points : {8, 12, 18, 40}) {
            for (int i = 0; i < int(std::size(kDialogs)); ++i) {
                QTest::addRow("%s at %d points", kDialogs[i].first, points) << points << i;
            }
        }
    }

    void everyTextShowsWholeAtEachSize() {
        QFETCH(int, points);
        QFETCH(int, dialog);
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
        OptionClass options = UnusualRecord();
        ScriptedDesktop desktop;
        int helpState = 0;
        const std::unique_ptr<QvDialog> shown =
            kDialogs[dialog].second(options, desktop, helpState);
        QCOMPARE(shown->windowTitle(), QString::fromLatin1(kDialogs[dialog].first));
        // Laid out in the application's font, at the size asked for where the dialog fits the
        // screen at it; else smaller, and then the dialog fits with its frame.
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        const bool fits =
            shown->width() + 16 <= room.width() && shown->height() + 48 <= room.height();
        QVERIFY2(fits, qPrintable(QString("%1x%2 on %3x%4")
                                      .arg(shown->width())
                                      .arg(shown->height())
                                      .arg(room.width())
                                      .arg(room.height())));
        QVERIFY(shown->font().pointSize() <= points);
        QCOMPARE(shown->Units().baseHeight(), QFontMetrics(shown->font()).height());
        QVERIFY(ShowAndActivate(*shown));
        QCOMPARE(ClippedTexts(*shown), QStringList());
    }

    // A larger font gives a larger dialog: the units grow with it (sizes at which the dialog
    // fits the test's screen).
    void unitsGrowWithTheFont() {
        QSize previous;
        for (int points : {7, 9, 10}) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            QApplication::setFont(font);
            OptionClass options;
            ScriptedDesktop desktop;
            int helpState = 0;
            OptionDialog dialog(nullptr, options, desktop, "queltwin.hlp", helpState);
            QVERIFY2(dialog.width() > previous.width() && dialog.height() > previous.height(),
                     qPrintable(QString::number(points)));
            previous = dialog.size();
        }
    }

    // The font is the largest that fits the room, and the application's font when that fits.
    void fittingFontIsTheLargestThatFits() {
        QFont font = QApplication::font();
        font.setPointSize(20);
        QApplication::setFont(font);
        const int w = 324, h = 264;  // dialog units: the Match Options dialog
        auto pixels = [&](const QFont& f) {
            const DialogUnits units(f);
            return QSize(units.x(w), units.y(h));
        };
        QCOMPARE(FittingDialogFont(w, h, QRect(0, 0, 10000, 10000)).pointSize(), 20);
        for (const QSize room : {QSize(1280, 800), QSize(1024, 768), QSize(800, 600)}) {
            const QFont fitting = FittingDialogFont(w, h, QRect(QPoint(0, 0), room));
            const QSize at = pixels(fitting);
            QVERIFY(at.width() + 16 <= room.width() && at.height() + 48 <= room.height());
            QVERIFY(fitting.pointSize() < 20);
            QFont larger = fitting;
            larger.setPointSize(fitting.pointSize() + 1);
            const QSize above = pixels(larger);
            QVERIFY2(above.width() + 16 > room.width() || above.height() + 48 > room.height(),
                     qPrintable(QString::number(fitting.pointSize())));
        }
        // Never below 6 points, even where nothing fits.
        QCOMPARE(FittingDialogFont(w, h, QRect(0, 0, 50, 50)).pointSize(), 6);
    }

private:
    QFont initial_;
};

QTEST_MAIN(DialogFontSizesTest)
#include "dialog_font_sizes_test.moc"
