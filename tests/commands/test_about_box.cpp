// The version block reader and the About box built on it.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include "app/about_box.h"
#include "app/project_rc_version.h"
#include "tests/commands/version_block_builder.h"

using quelt::ProjectRCVersion;
using quelt::QvAboutDlgV2;
using Block = std::vector<std::uint8_t>;
using Strings = std::vector<std::pair<std::string, std::string>>;

// The data tables carry a Block as a column, and addColumn and QFETCH need its type registered for
// that.
Q_DECLARE_METATYPE(Block)

namespace {

const Strings kFullTable = {{"ProductName", "Quelt for Windows"},
                            {"ProductVersion", "2.1a "},
                            {"LegalCopyright", "Copyright \xa9 the testers"}};

// The reader hands out the block's bytes; these tests store Latin 1 texts.
QString Text(const char* value) { return value != nullptr ? QString::fromLatin1(value) : "-"; }

// Writes a block where the About box can read it as a module.
QString WriteModule(const QTemporaryDir& dir, const Block& block) {
    // The name is the same for each block, so two blocks written to one folder would replace each
    // other. The rows avoid that with a temporary folder each.
    const QString path = dir.filePath("module.ver");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    return path;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test it
// is named after, which then runs once per row.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void ownBlockHoldsTheStamp();
    void readerLookup_data();
    void readerLookup();
    void damagedBlockIsNeverReadPastItsEnd();
    void aboutBoxTexts_data();
    void aboutBoxTexts();
    void okClosesTheBox();
};

// The block compiled into the program carries every value of the stamp, found through the
// lower-case table name the reader builds although the block names it in upper case.
void AboutBoxTest::ownBlockHoldsTheStamp() {
    const ProjectRCVersion own;
    QVERIFY(own.HasData());
    // The language 0x0409 is the high half and 0x04E4 the low half, the same eight digits that
    // name the string table in the paths below.
    QCOMPARE(own.TranslationValue(), 0x040904E4u);

    const char* value = nullptr;
    QVERIFY(own.GetProductName(value));
    QCOMPARE(Text(value), QString("Quelt for Windows"));
    QVERIFY(own.GetProductVersion(value));
    QCOMPARE(Text(value), QString("2.1a "));
    QVERIFY(own.GetCopyright(value));
    // Just the start is compared, so the rest of the line may change without breaking this test.
    QVERIFY(Text(value).startsWith(QString::fromLatin1("Copyright \xa9")));

    // The raw bytes are read again to look up, by full path, values that are not fetched through
    // the reader here.
    const Block bytes = quelt::ReadModuleVersionData(quelt::kOwnVersionModule);
    const struct {
        const char* path;
        const char* text;
    } others[] = {{"\\StringFileInfo\\040904E4\\FileDescription", "Quelt for Windows"},
                  {"\\StringFileInfo\\040904E4\\FileVersion", "2.1a "},
                  {"\\StringFileInfo\\040904E4\\InternalName", "Quelt"}};
    for (const auto& other : others) {
        const std::uint8_t* found = nullptr;
        std::size_t length = 0;
        QVERIFY2(quelt::VerQueryValue(bytes.data(), bytes.size(), other.path, found, length),
                 other.path);
        QCOMPARE(Text(reinterpret_cast<const char*>(found)), QString(other.text));
        // The length counts the terminating zero: "Quelt" has five characters and gives 6.
        QCOMPARE(length, std::strlen(other.text) + 1);
    }

    // The fixed part: its signature, then a 16-bit Windows application.
    const std::uint8_t* fixed = nullptr;
    std::size_t length = 0;
    // A path of a single backslash asks for the root, whose value is the fixed part.
    QVERIFY(quelt::VerQueryValue(bytes.data(), bytes.size(), "\\", fixed, length));
    // 52 bytes are 13 words of 4 bytes. A different length ends the test here, before the copy
    // below could read too far.
    QCOMPARE(length, std::size_t{52});
    std::uint32_t words[13];
    std::memcpy(words, fixed, sizeof words);
    QCOMPARE(words[0], 0xFEEF04BDu);
    QCOMPARE(words[8], 1u);  // VOS__WINDOWS16
    QCOMPARE(words[9], 1u);  // VFT_APP
}

// In the three text columns "-" stands for a getter that returns false.
void AboutBoxTest::readerLookup_data() {
    QTest::addColumn<Block>("block");
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("copyright");

    QTest::newRow("upper-case table name is found by the lower-case path")
        << MakeVersionBlock("040904E4", kFullTable) << true << "Quelt for Windows"
        << "2.1a " << QString::fromLatin1("Copyright \xa9 the testers");
    QTest::newRow("lower-case table name is found too")
        << MakeVersionBlock("040904e4", kFullTable) << true << "Quelt for Windows"
        << "2.1a " << QString::fromLatin1("Copyright \xa9 the testers");
    // Table name and translation both say 0407 here, so a reader with 0409 built in would fail
    // this row.
    QTest::newRow("the table of the first translation is read")
        << MakeVersionBlock("040704E4", kFullTable, true, 0x0407) << true << "Quelt for Windows"
        << "2.1a " << QString::fromLatin1("Copyright \xa9 the testers");
    // The translation says 0407 but the table is named 0409. HasData stays true because a
    // translation exists, while each lookup misses.
    QTest::newRow("a table of another language is not read")
        << MakeVersionBlock("040904E4", kFullTable, true, 0x0407) << true << "-"
        << "-"
        << "-";
    // The string table is in the block, but without a translation the reader has no table name to
    // look for.
    QTest::newRow("without a translation there is no version data")
        << MakeVersionBlock("040904E4", kFullTable, false) << false << "-"
        << "-"
        << "-";
    QTest::newRow("a missing value is reported missing, the others are read")
        << MakeVersionBlock("040904E4", {{"ProductName", "Quelt for Windows"}}) << true
        << "Quelt for Windows"
        << "-"
        << "-";
    QTest::newRow("an empty block is no version data") << Block{} << false << "-"
                                                       << "-"
                                                       << "-";
}

void AboutBoxTest::readerLookup() {
    QFETCH(Block, block);
    QFETCH(bool, hasData);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, copyright);

    const ProjectRCVersion reader(block);
    QCOMPARE(reader.HasData(), hasData);
    const char* value = nullptr;
    QCOMPARE(reader.GetProductName(value) ? Text(value) : "-", name);
    // Clearing the pointer keeps the text of the previous getter from passing as the result of the
    // next one.
    value = nullptr;
    QCOMPARE(reader.GetProductVersion(value) ? Text(value) : "-", version);
    value = nullptr;
    QCOMPARE(reader.GetCopyright(value) ? Text(value) : "-", copyright);
}

// Every cut of a good block, and the same block with each length field spoiled, is read without
// straying outside it: whatever it finds is a text that ends inside the block.
void AboutBoxTest::damagedBlockIsNeverReadPastItsEnd() {
    const Block good = MakeVersionBlock("040904E4", kFullTable);
    std::vector<Block> damaged;
    // The cuts run from the empty block to one byte short of the whole.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        damaged.emplace_back(good.begin(), good.begin() + cut);
    }
    // Entries start on 4-byte boundaries, so this step meets their length fields, and other bytes
    // such as texts as well. FF 7F is 0x7FFF, or 32767, with the low byte first.
    for (std::size_t at = 0; at + 1 < good.size(); at += 4) {
        Block spoiled = good;
        spoiled[at] = 0xFF;
        spoiled[at + 1] = 0x7F;
        damaged.push_back(spoiled);
    }
    // If the reader refused all the damaged blocks, the loop would check nothing and still pass.
    // This count rules that out.
    int readable = 0;
    for (const Block& block : damaged) {
        // The reader copies the block; a heap copy of exactly its size lets a sanitizer see a
        // read beyond the end.
        const ProjectRCVersion reader(block);
        const char* value = nullptr;
        // The text lies in the reader's own copy, so it is measured while the reader still exists.
        // A length below the block's size leaves room for the terminating zero.
        if (reader.GetProductName(value)) {
            QVERIFY(std::strlen(value) < block.size());
            ++readable;
        }
    }
    // The spoiled fields after the product name leave it readable in some of them.
    QVERIFY(readable > 0);
}

void AboutBoxTest::aboutBoxTexts_data() {
    QTest::addColumn<QString>("module");  // "own": the program's block; "none": no module
    QTest::addColumn<Block>("block");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("copyright");

    // The product line brings its own "Version", so the separate version word is expected to be
    // empty.
    QTest::newRow("the program's block gives name and version over two lines")
        << "own" << Block{} << "Quelt for Windows \n Version 2.1a "
        << ""
        << "Copyright \u00a9 2026 the Quelt authors";
    QTest::newRow("without version data the template's texts stay") << "none" << Block{} << ""
                                                                    << "Version"
                                                                    << "";
    QTest::newRow("a block without a translation counts as none")
        << "file" << MakeVersionBlock("040904E4", kFullTable, false) << ""
        << "Version"
        << "";
    // The product line needs both name and version, so a name alone leaves the template's
    // "Version" standing. The bytes 93 and 94 must come out as curly quotes, which is
    // Windows-1252; read as Latin 1 they would be control characters.
    QTest::newRow("without a version the product line stays empty, the copyright shows")
        << "file"
        << MakeVersionBlock("040904E4", {{"ProductName", "Quelt for Windows"},
                                         {"LegalCopyright", "Copyright \x93quoted\x94"}})
        << ""
        << "Version"
        << "Copyright \u201cquoted\u201d";
    // 300 letters cut to 255 leave 255 times "n" and nothing of the version. The version word is
    // still emptied, because both values were found.
    QTest::newRow("a product line longer than the control holds is cut")
        << "file"
        << MakeVersionBlock("040904E4",
                            {{"ProductName", std::string(300, 'n')}, {"ProductVersion", "1"}})
        << (QString(300, 'n') + " \n Version 1").left(255) << ""
        << "";
}

void AboutBoxTest::aboutBoxTexts() {
    QFETCH(QString, module);
    QFETCH(Block, block);
    QFETCH(QString, product);
    QFETCH(QString, word);
    QFETCH(QString, copyright);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::string path = quelt::kOwnVersionModule;
    if (module == "none") {
        // The temporary folder is new and empty, so this path names no file.
        path = dir.filePath("no-such-module").toStdString();
    } else if (module == "file") {
        path = WriteModule(dir, block).toStdString();
    }

    // The parent is declared before the box, so the box is destroyed first. In the other order the
    // frame would try to delete a child that lives on the stack.
    QWidget frame;
    QvAboutDlgV2 box(&frame, path);
    QCOMPARE(box.windowTitle(), QString("Quelt for Windows"));
    QCOMPARE(box.Static(QvAboutDlgV2::kProductText)->text(), product);
    QCOMPARE(box.Static(QvAboutDlgV2::kVersionWord)->text(), word);
    QCOMPARE(box.Static(QvAboutDlgV2::kCopyrightText)->text(), copyright);
    // Masking with AlignHCenter leaves the vertical alignment out of the comparison.
    QCOMPARE(box.Static(QvAboutDlgV2::kProductText)->alignment() & Qt::AlignHCenter,
             Qt::AlignHCenter);
    QCOMPARE(box.findChildren<QPushButton*>().size(), 1);
    QCOMPARE(box.OkButton()->text(), QString("OK"));
    QVERIFY(box.OkButton()->isDefault());
}

void AboutBoxTest::okClosesTheBox() {
    QWidget frame;
    QvAboutDlgV2 box(&frame);
    // show() returns at once, where exec() would block the test before it could click.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.OkButton(), Qt::LeftButton);
    QVERIFY(!box.isVisible());
    // The result outlives the closing, so it can be read from the hidden box.
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// Widgets need a QApplication, which this main function creates before the tests run.
QTEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"
