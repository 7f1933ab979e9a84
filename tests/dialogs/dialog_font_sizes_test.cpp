// The option dialogs follow the application's font: laid out in its dialog units, every text
// shows whole at the small, middle and large sizes a desktop is set to.
#include <QApplication>
#include <QFont>
#include <QtTest>
#include <functional>
#include <memory>

#include "dialog_fixture.h"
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
        for (int points : {8, 12, 18}) {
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
        // Laid out in the application's font, at the size asked for.
        QCOMPARE(shown->font().pointSize(), points);
        QCOMPARE(shown->Units().baseHeight(), QFontMetrics(font).height());
        QVERIFY(ShowAndActivate(*shown));
        QCOMPARE(ClippedTexts(*shown), QStringList());
    }

    // A larger font gives a larger dialog: the units grow with it.
    void unitsGrowWithTheFont() {
        QSize previous;
        for (int points : {8, 12, 18}) {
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

private:
    QFont initial_;
};

QTEST_MAIN(DialogFontSizesTest)
#include "dialog_font_sizes_test.moc"
