/*
 * Implements the shared dialogue and SQL helpers: message and confirmation boxes, form key
 * navigation, the input checks, and the statement runner with the dictionary drop-down filler
 * built on it. ShowSysMessage and ConfirmBox both go through runBox, which relabels the standard
 * buttons before running the box modally. Each check reports a failure through FailCheck, which
 * shows a warning and throws SilentAbort, so a handler stops at its first failed check.
 * OpenQuerySQL keeps a dynamic property on the query that records whether a failed run left its
 * controls detached.
 */
#include "shell/P_SystemModal.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <optional>
#include <stdexcept>

// Every character with a code at or below U+0020, tab and newline included, is cut from both ends:
// "\t ab \n" gives "ab", and an all-blank text gives an empty one.
QString Trim(const QString &text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text.at(first).unicode() <= u' ')
        ++first;
    while (end > first && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(first, end - first);
}

namespace {
struct MessageStyle
{
    QString caption;
    QMessageBox::Icon icon;
};

// A kind outside 1..3 gives no style, and ShowSysMessage then returns without showing a box.
std::optional<MessageStyle> messageStyle(int kind)
{
    switch (kind) {
    case 1:
        return MessageStyle{QStringLiteral("系统警告"), QMessageBox::Warning};
    case 2:
        return MessageStyle{QStringLiteral("系统信息"), QMessageBox::Information};
    case 3:
        return MessageStyle{QStringLiteral("错误"), QMessageBox::Critical};
    default:
        return std::nullopt;
    }
}

// The buttons read as on the system's Chinese desktops, whatever Qt's language.
int runBox(QMessageBox &box)
{
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("确定"));
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("取消"));
    return box.exec();
}

// Enter and the arrows act on these controls themselves.
bool ownsNavigationKeys(QWidget *focused)
{
    // Walks from the focused control up through its parents, stopping at the window, so a memo or
    // grid anywhere around the focus claims the keys; with no focused control the loop does not
    // run and the form handles them.
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (qobject_cast<DBMemo *>(w) || qobject_cast<DataGrid *>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// Posted like the next-control message, so the focus moves after the key
// handler has returned; Qt's own tab traversal wraps within the window.
void postFocusMove(QWidget *form, bool forward)
{
    QCoreApplication::postEvent(form, new QKeyEvent(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                                    forward ? Qt::NoModifier : Qt::ShiftModifier));
}

QString controlText(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(control))
        return rich->toPlainText();
    // Any other kind of control throws std::logic_error instead of being treated as empty.
    throw std::logic_error("a text check was given a control without a text");
}

// Set while a failed open has left the query's controls detached.
constexpr const char *DetachedProperty = "_openQuerySqlDetached";
} // namespace

void ShowSysMessage(int kind, const QString &text, const QString &detail)
{
    const auto style = messageStyle(kind);
    if (!style)
        return;
    // The active window becomes the box's parent, so the box is shown over the window that raised
    // it.
    QMessageBox box(style->icon, style->caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(detail);
    runBox(box);
}

int ConfirmBox(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("系统信息"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Cancel is also the escape button, so Esc, Cancel and the close box all give a result other
    // than Ok and map to 2.
    return runBox(box) == QMessageBox::Ok ? 1 : 2;
}

void HandleFormKey(QWidget *form, int &key)
{
    if (!form || ownsNavigationKeys(form->focusWidget()))
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // The key is consumed only for Enter, Down and Up; Esc closes the form but leaves the key
        // unchanged.
        key = 0;
        postFocusMove(form, true);
        break;
    case Qt::Key_Up:
        key = 0;
        postFocusMove(form, false);
        break;
    case Qt::Key_Escape:
        form->close();
        break;
    default:
        break;
    }
}

void FailCheck(QWidget *control, const QString &message)
{
    // The warning is modal, so the control gets the focus only after the user has dismissed it.
    ShowSysMessage(1, message);
    control->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}

void CheckEmptyEdit(QWidget *control, const QString &message)
{
    if (Trim(controlText(control)).isEmpty())
        FailCheck(control, message);
}

void CheckEmptyCombo(QWidget *control, const QString &message)
{
    // A drop-down's text is its current text, which controlText already reads, so the edit check
    // serves it unchanged.
    CheckEmptyEdit(control, message);
}

void CheckDateInput(DBDateTimeEdit *box, int mode)
{
    if (mode != 1 && mode != 2)
        return;
    // An empty box fails only in mode 1; a filled box must hold a valid date in both modes.
    if (box->isEmptyDate()) {
        if (mode == 1)
            FailCheck(box, QStringLiteral("日期不能为空!"));
        return;
    }
    if (!box->hasValidDate())
        FailCheck(box, QStringLiteral("请输入正确的日期!"));
}

void CheckNumberInput(QWidget *control, const Field &field, const QString &caption)
{
    // A number field keeps a text it cannot read as it was typed.
    if (field.value().typeId() != QMetaType::QString)
        return;
    // A field of any kind other than integer or float raises nothing here, even with a text value.
    if (field.kind() == FieldKind::Integer)
        FailCheck(control, caption + QStringLiteral("只能是整数"));
    if (field.kind() == FieldKind::Float)
        FailCheck(control, caption + QStringLiteral("只能是数字"));
}

void OpenQuerySQL(Query *query, const QString &line1, const QString &line2, const QVariantList &parameters)
{
    // After a failed open the controls are still detached from that run; detaching
    // again would leave them detached for good.
    if (!query->property(DetachedProperty).toBool()) {
        query->disableControls();
        query->setProperty(DetachedProperty, true);
    }
    query->close();
    query->clearSql();
    query->addSqlLine(line1);
    query->addSqlLine(line2);
    query->setParameters(parameters);
    query->setPrepared(true);
    query->open();
    // Reached only when open did not throw. After an error these two steps are skipped, so the
    // mark stays set and the next call does not detach the controls again.
    query->setProperty(DetachedProperty, false);
    query->enableControls();
}

void LoadDictCombo(Query *query, const QString &listName, QComboBox *combo)
{
    // The list name is bound to the `?` mark and the second line is empty; if the open throws, the
    // combo is never touched.
    OpenQuerySQL(query, QStringLiteral("select cfield_value from data_dict WHERE cfield_name=?"), QString(),
                 {listName});
    // The column index is looked up once, then each row is read by position.
    const int column = query->fieldByName(QStringLiteral("cfield_value")).index();
    QStringList items;
    for (int row = 0; row < query->recordCount(); ++row)
        items << Trim(query->valueAt(row, column).toString());
    items << QString::fromUtf8(EditListItem);

    // Filling the list is not a choice of the user's: no change handler runs.
    const QSignalBlocker quiet(combo);
    // Clearing first makes the new items replace the previous list instead of extending it.
    combo->clear();
    combo->clearEditText();
    combo->addItems(items);
    // Adding items to an empty combo makes the first one current, so the index is reset to -1 and
    // the edit text cleared again, leaving nothing chosen.
    combo->setCurrentIndex(-1);
    combo->clearEditText();
    query->close();
}
