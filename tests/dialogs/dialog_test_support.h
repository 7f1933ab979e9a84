#pragma once

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>

#include "settings/option_class.h"
#include "tests/support/scripted_desktop.h"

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

// The rows of a behaviour table as QtTest data: one row per case, named by the case and
// carrying its index.
template <class Row>
void AddRowsByName(const std::vector<Row>& rows) {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(rows.size()); ++i) QTest::newRow(qPrintable(rows[i].name)) << i;
}

// A record with every field away from its initial value, so that a field a dialog writes by
// mistake shows up.
OptionClass UnusualRecord();

}  // namespace quelt::test
