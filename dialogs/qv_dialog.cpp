#include "dialogs/qv_dialog.h"

#include <utility>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "dialogs/dialog_texts.h"
#include "dialogs/qv_validator.h"
#include "platform/desktop.h"

namespace quelt {

namespace {

// The part of the screen a dialog of `parent` opens on that windows may take.
QRect RoomOnScreen(QWidget* parent) {
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

QvDialog::QvDialog(QWidget* parent, Desktop& desktop, std::string helpFile, int& helpState,
                   unsigned long helpContext, const QString& caption, int widthUnits,
                   int heightUnits)
    : QDialog(parent),
      desktop_(desktop),
      helpFile_(std::move(helpFile)),
      helpState_(helpState),
      helpContext_(helpContext),
      units_(FittingDialogFont(widthUnits, heightUnits, RoomOnScreen(parent))) {
    setFont(units_.font());
    setWindowTitle(caption);
    // Modal to the window it belongs to only, as the old dialogs disabled just their owner: the
    // help viewer that Help opens stays usable while the dialog is open.
    setWindowModality(Qt::WindowModal);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &QvDialog::TakeBackFocus);
    // A modal frame with a caption and a system menu: no resizing, no context help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units_.x(widthUnits), units_.y(heightUnits));
}

int QvDialog::Execute() { return exec() == QDialog::Accepted ? kIdOk : kIdCancel; }

void QvDialog::accept() {
    if (!CanClose()) {
        return;
    }
    TransferFromControls();
    QDialog::accept();
}

void QvDialog::done(int result) {
    const bool wasActive = isActiveWindow();
    QDialog::done(result);
    // As the old dialogs handed the activation back to their owner on closing; without it the
    // keys can end up nowhere when no window manager steps in.
    if (wasActive && parentWidget() != nullptr && parentWidget()->window()->isVisible()) {
        parentWidget()->window()->activateWindow();
    }
}

void QvDialog::Place(QWidget* widget, int id, int x, int y, int w, int h) {
    if (id != -1) {
        widget->setObjectName(QString::number(id));
    }
    widget->setGeometry(units_.rect(x, y, w, h));
}

QCheckBox* QvDialog::AddCheckBox(int id, const QString& text, int x, int y, int w, int h) {
    auto* box = new QCheckBox(text, this);
    Place(box, id, x, y, w, h);
    return box;
}

QRadioButton* QvDialog::AddRadioButton(int id, const QString& text, int x, int y, int w, int h) {
    auto* button = new QRadioButton(text, this);
    Place(button, id, x, y, w, h);
    return button;
}

QPushButton* QvDialog::AddButton(int id, const QString& text, int x, int y, int w, int h) {
    auto* button = new QPushButton(text, this);
    Place(button, id, x, y, w, h);
    return button;
}

QLineEdit* QvDialog::AddEdit(int id, int maxChars, int x, int y, int w, int h) {
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxChars);
    Place(edit, id, x, y, w, h);
    return edit;
}

QLabel* QvDialog::AddStatic(int id, const QString& text, int x, int y, int w, int h) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    Place(label, id, x, y, w, h);
    return label;
}

QGroupBox* QvDialog::AddGroupBox(int id, const QString& text, int x, int y, int w, int h) {
    auto* group = new QGroupBox(text, this);
    Place(group, id, x, y, w, h);
    return group;
}

QFrame* QvDialog::AddHorizontalRule(int x, int y, int w) {
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(units_.x(x), units_.y(y), units_.x(w), 2);
    return rule;
}

void QvDialog::AddOkCancelHelp(int x, int y, int w, int h, int gap) {
    QPushButton* ok = AddButton(kOkId, QStringLiteral("OK"), x, y, w, h);
    ok->setDefault(true);
    QPushButton* cancel = AddButton(kCancelId, QStringLiteral("Cancel"), x + w + gap, y, w, h);
    QPushButton* help = AddButton(kHelpId, QStringLiteral("Help"), x + 2 * (w + gap), y, w, h);
    connect(ok, &QPushButton::clicked, this, &QvDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QvDialog::reject);
    connect(help, &QPushButton::clicked, this, &QvDialog::CmHelp);
}

void QvDialog::SetValidator(QLineEdit* edit, QvValidator* validator) {
    validator->setParent(edit);
    edit->setValidator(validator);
    validated_.push_back(edit);
}

bool QvDialog::CanClose() {
    for (QLineEdit* edit : validated_) {
        if (!edit->isEnabled()) {
            continue;
        }
        const auto* validator = static_cast<const QvValidator*>(edit->validator());
        if (!validator->IsValid(edit->text())) {
            validator->Error();
            edit->setFocus();
            return false;
        }
    }
    return true;
}

void QvDialog::TransferToControls() { block_.ToControls(); }

void QvDialog::TransferFromControls() { block_.FromControls(); }

void QvDialog::SetupWindow() { TransferToControls(); }

// A message box or chooser belongs to the main window, and closing it gives the focus to that
// window, which takes no input while this dialog is open: the focus comes back here instead.
void QvDialog::TakeBackFocus(QWindow* focus) {
    const QWindow* own = windowHandle();
    if (focus == nullptr || own == nullptr || focus == own || !isVisible()) {
        return;
    }
    for (const QWindow* owner = own->transientParent(); owner != nullptr;
         owner = owner->transientParent()) {
        if (focus == owner) {
            activateWindow();
            return;
        }
    }
}

void QvDialog::CmHelp() {
    helpState_ = desktop_.Help(helpFile_, HelpCommand::Context, helpContext_);
}

}  // namespace quelt
