#include "platform/widgets/BoxText.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

namespace {

constexpr QChar Nul(0);

class NulDropping : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        pos -= int(QStringView(input).left(pos).count(Nul));
        input.remove(Nul);
        return Acceptable;
    }
};

// The line that text given to `target` goes into: the box itself, or an
// editable drop-down's line, which gets its keys and its menu through the drop-down.
QLineEdit *lineOf(QObject *target)
{
    if (auto *combo = qobject_cast<QComboBox *>(target))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(target);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void pasteAsOneLine(QLineEdit *line)
{
    const QString text = AsOneLine(clipboardText());
    if (!line->isReadOnly() && (!text.isEmpty() || line->hasSelectedText()))
        line->insert(text);
}

// The line edit's own menu, its "粘贴" pasting as one line.
void showMenu(QLineEdit *line, const QPoint &at)
{
    QMenu *menu = line->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        // The item that pastes is the one the box's own paste hangs on, by
        // name or by pointer as the Qt release connects it.
        if (QObject::disconnect(action, SIGNAL(triggered()), line, SLOT(paste())) ||
            QObject::disconnect(action, &QAction::triggered, line, &QLineEdit::paste))
            QObject::connect(action, &QAction::triggered, line, [line] { pasteAsOneLine(line); });
    }
    menu->popup(at);
}

// Sends the drop on with its text as one line; false when it needs no change.
bool dropAsOneLine(QLineEdit *line, QDropEvent *drop)
{
    const QString text = drop->mimeData()->text();
    const QString oneLine = AsOneLine(text);
    if (oneLine == text)
        return false;
    QMimeData mended;
    mended.setText(oneLine);
    QDropEvent resent(drop->position(), drop->possibleActions(), &mended, drop->buttons(), drop->modifiers());
    resent.setDropAction(drop->dropAction());
    QCoreApplication::sendEvent(line, &resent);
    drop->setDropAction(resent.dropAction());
    drop->setAccepted(resent.isAccepted());
    return true;
}

class LineEditGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Before the box is first shown, when nothing can have been put into it yet.
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && !edit->validator())
                edit->setValidator(new NulDropping(edit));
            return false;
        case QEvent::KeyPress: {
            QLineEdit *line = lineOf(watched);
            if (!line || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return false;
            // A text that is one line already is pasted as the box pastes it.
            if (AsOneLine(clipboardText()) == clipboardText())
                return false;
            pasteAsOneLine(line);
            return true;
        }
        case QEvent::ContextMenu: {
            QLineEdit *line = lineOf(watched);
            if (!line || static_cast<QWidget *>(watched)->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            showMenu(line, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        case QEvent::Drop: {
            auto *line = qobject_cast<QLineEdit *>(watched);
            return line && dropAsOneLine(line, static_cast<QDropEvent *>(event));
        }
        default:
            return false;
        }
    }
};

} // namespace

QString WithoutNul(QString text)
{
    return text.remove(Nul);
}

QString AsOneLine(QString text)
{
    text.remove(Nul);
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const char breakOrTab : {'\r', '\n', '\t'})
        text.replace(QLatin1Char(breakOrTab), QLatin1Char(' '));
    return text;
}

void KeepLineEditsToOneLine(QApplication &app)
{
    app.installEventFilter(new LineEditGuard(&app));
}
