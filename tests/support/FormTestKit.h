#pragma once
// Small helpers for tests that drive windows: showing, focusing, typing, and
// a connection on a fresh Data folder.
#include "platform/db/Query.h"
#include "shell/P_DataModule.h"
#include "support/TempDataFolder.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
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

// Pasting as a user does: the text on the clipboard, Ctrl+V in the focused control.
inline void pasteText(const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

// Pasting with the middle button, where the platform keeps a selection (X11
// does, offscreen does not): `text` selected elsewhere, a middle click in `line`.
inline void middleClickPaste(QWidget *line, const QString &text, QPoint at = {})
{
    QApplication::clipboard()->setText(text, QClipboard::Selection);
    QTest::mouseClick(line, Qt::MiddleButton, {}, at);
}

// An input method's commit of `text` to the control that has the focus.
inline void commitText(const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
}

// The line a user types into: an editable drop-down's own line edit, or the box itself.
inline QLineEdit *typingLine(QWidget *box)
{
    auto *combo = qobject_cast<QComboBox *>(box);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
}

inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// A data table of one text column, a row per name.
inline void addRowPerName(const char *column, const QStringList &names)
{
    QTest::addColumn<QString>(column);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// The first column of the first row of a statement, on the program's data
// module (F_DataModule) unless another connection is named.
inline QVariant scalar(const QString &sql, const QVariantList &values = {}, Connection *connection = nullptr)
{
    Query q;
    q.setConnection(connection ? connection : F_DataModule->ADOCon);
    q.setSqlLines({sql});
    q.setParameters(values);
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).value();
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
    QString errorText() const
    {
        return folder.isValid() ? QStringLiteral("no connection to the fresh Data folder") : folder.errorText();
    }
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
        return formtest::scalar(sql, values, module->ADOCon);
    }
    qlonglong count(const QString &table)
    {
        return scalar(QStringLiteral("select count(*) from ") + table).toLongLong();
    }
};

// For a test program's initTestCase: the data module on a fresh Data folder,
// null (with the reason logged) when there is none.
inline std::unique_ptr<Database> openDatabase()
{
    auto db = std::make_unique<Database>();
    if (db->ok())
        return db;
    qWarning() << "no data module:" << db->errorText();
    return nullptr;
}

// Makes a fresh folder the current directory, where the windows keep their layout files.
inline bool makeCurrent(const QTemporaryDir &folder)
{
    return folder.isValid() && QDir::setCurrent(folder.path());
}

} // namespace formtest
