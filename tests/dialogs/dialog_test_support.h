#pragma once

#include <string>

#include <QAbstractButton>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/scripted_desktop.h"
#include "settings/option_class.h"

namespace quelt::test {

// Every field of the record, one per line, so that a comparison names the field that differs.
QString DumpRecord(const OptionClass& options);

// The control with id `id` (its object name), or null.
template <class T>
T* Control(QWidget& dialog, int id) {
    return dialog.findChild<T*>(QString::number(id));
}

// Collects the desktop's errors: unexpected windows and answers left unused.
struct DesktopErrors {
    explicit DesktopErrors(ScriptedDesktop& desktop);
    ~DesktopErrors();  // the desktop may outlive the list: it reports no further here
    DesktopErrors(const DesktopErrors&) = delete;
    DesktopErrors& operator=(const DesktopErrors&) = delete;

    ScriptedDesktop& desktop;
    QStringList errors;
};

// The message texts the desktop showed, in order.
QStringList MessagesShown(const ScriptedDesktop& desktop);

// A record with every field away from its initial value, so that a field a dialog writes by
// mistake shows up.
OptionClass UnusualRecord();

}  // namespace quelt::test
