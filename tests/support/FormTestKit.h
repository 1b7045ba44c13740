#pragma once
// Small helpers for tests that drive windows: showing, focusing, typing, and
// a connection on a fresh Data folder.
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include "support/TempDataFolder.h"
#include <QApplication>
#include <QtTest>
#include <memory>

namespace formtest {

inline void showActive(QWidget *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

inline void focusOn(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

// A box that closed leaves its window to be activated again, as the desktop does.
inline void expectFocus(QWidget *control)
{
    QTRY_COMPARE(control->window()->focusWidget(), control);
    QApplication::setActiveWindow(control->window());
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

// Typing as an input method delivers it: key events carrying the text.
inline void typeText(QWidget *control, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// The data module on a fresh Data folder.
struct Database
{
    TempDataFolder folder;
    std::unique_ptr<TF_DataModule> module;

    Database()
    {
        if (folder.isValid())
            module = std::make_unique<TF_DataModule>(folder.programDir(), nullptr);
    }
    bool ok() const { return module && module->connected(); }
    int execute(const QString &sql, const QVariantList &values = {})
    {
        return module->ADOCon->execute(sql, values);
    }
    void addDictValue(const QString &list, const QString &value)
    {
        execute(QStringLiteral("insert into data_dict (cfield_name, cfield_value) values (?, ?)"), {list, value});
    }
    // The first column of the first row of a statement.
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        Query q;
        q.setConnection(module->ADOCon);
        q.setSqlLines({sql});
        q.setParameters(values);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    qlonglong count(const QString &table)
    {
        return scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
    }
};

} // namespace formtest
