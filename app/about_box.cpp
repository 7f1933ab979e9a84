/*
 * Builds a modal About dialog of fixed size whose layout is given in dialog units and whose texts
 * come from a module's version block. The constructor sets the font first, because the
 * unit-to-pixel conversion measures it, then creates the controls, places them and sizes the
 * dialog. SetupWindow runs last, since it writes into labels that must already exist.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "settings/program_name.h"

namespace quelt {

namespace {

// The template's sizes in dialog units: a quarter of the font's average character width across,
// an eighth of its height down.
struct DialogUnits {
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        // Two divisions give the average letter width, rounded: the 52 letters' advance over 26 is
        // twice the average, and adding 1 before halving rounds it. An advance of 390 gives 15,
        // then 16, then 8.
        baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
        baseY = metrics.height();
    }
    // Multiplies before dividing, so the fraction is lost only once: with baseX 7, 34 units give
    // 238 / 4 = 59 pixels, where dividing first would give 34.
    int X(int units) const { return units * baseX / 4; }
    int Y(int units) const { return units * baseY / 8; }
    int baseX;
    int baseY;
};

QLabel* MakeStatic(QWidget* parent, int id, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString("static%1").arg(id));
    // Text from the version block is shown literally, even if it looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QvAboutDlgV2::QvAboutDlgV2(QWidget* parent, std::string module)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      module_(std::move(module)) {
    setObjectName("dialog22000");
    setWindowTitle(kAppName);
    setModal(true);
    // The template's 8-point dialog font is the desktop's ordinary interface font here.
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    productText_ = MakeStatic(this, kProductText, QString());
    icon_ = new QLabel(this);
    icon_->setObjectName("icon300");
    icon_->setAlignment(Qt::AlignCenter);
    const QIcon appIcon =
        parent != nullptr ? parent->window()->windowIcon() : QApplication::windowIcon();
    icon_->setPixmap(appIcon.pixmap(32, 32));
    versionWord_ = MakeStatic(this, kVersionWord, "Version");
    copyrightText_ = MakeStatic(this, kCopyrightText, QString());
    okButton_ = new QPushButton("OK", this);
    okButton_->setObjectName("button1");
    okButton_->setDefault(true);
    // Accepting ends exec() with Accepted, which CmHelpAbout turns into kIdOk.
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    Place(productText_, 34, 2, 136, 24);
    Place(icon_, 92, 31, 18, 20);
    Place(versionWord_, 26, 56, 151, 26);
    Place(copyrightText_, 1, 80, 200, 17);
    Place(okButton_, 84, 106, 40, 14);
    const DialogUnits units(font());
    setFixedSize(units.X(204), units.Y(124));
    // Without a parent there is no window to offset from, so the position is left to the window
    // system.
    if (parent != nullptr) {
        move(parent->window()->geometry().topLeft() + QPoint(units.X(12), units.Y(17)));
    }

    SetupWindow();
}

QvAboutDlgV2::~QvAboutDlgV2() = default;

void QvAboutDlgV2::Place(QWidget* control, int x, int y, int cx, int cy) {
    // Measures the dialog's font, not the control's, so that the controls and the dialog's own
    // size share one scale.
    const DialogUnits units(font());
    control->setGeometry(units.X(x), units.Y(y), units.X(cx), units.Y(cy));
}

QLabel* QvAboutDlgV2::Static(int id) const {
    switch (id) {
        case kProductText:
            return productText_;
        case kVersionWord:
            return versionWord_;
        case kCopyrightText:
            return copyrightText_;
        default:
            return nullptr;
    }
}

void QvAboutDlgV2::SetupWindow() {
    const ProjectRCVersion version(module_);
    // The low 16 bits are the code page for decoding the texts: 0x040904E4 gives 0x04E4, that is
    // 1252.
    const auto codePage = std::uint16_t(version.TranslationValue() & 0xFFFF);
    const char* name = nullptr;
    const char* number = nullptr;
    // Both strings are needed; if either is missing, the product line stays empty and the word
    // "Version" stays in its own label.
    if (version.GetProductName(name) && version.GetProductVersion(number)) {
        // Read before the label is emptied below; a second run would find no word here.
        const QString word = versionWord_->text().left(127);
        // Name, line break, the word and the number, each pair set apart by one blank: the
        // centred control shows "name " over " Version number".
        const QString line = DecodeVersionText(name, codePage) + " \n " + word + " " +
                             DecodeVersionText(number, codePage);
        productText_->setText(line.left(kTextLimit));
        versionWord_->setText(QString());
    }
    const char* copyright = nullptr;
    // Independent of the product line, so the notice appears even when the name or number is
    // missing.
    if (version.GetCopyright(copyright)) {
        copyrightText_->setText(DecodeVersionText(copyright, codePage).left(kTextLimit));
    }
}

}  // namespace quelt
