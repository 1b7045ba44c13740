#include "platform/widgets/BoxText.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>

namespace {

constexpr QChar Nul(0);

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// What a box ends up holding after any change, however the text came: one
// line. The cursor stands where the text put in ends, so a break that ends
// it goes there too.
class OneLineKeeping : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const QString before = AsOneLine(input.left(pos));
        const QString after = AsOneLine(input.mid(pos));
        if (before + after != input) {
            input = before + after;
            pos = int(before.size());
        }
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

QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard)
{
    return QGuiApplication::clipboard()->text(mode);
}

bool isOneLine(const QString &text)
{
    return AsOneLine(text) == text;
}

// The box's own paste, of the clipboard (Ctrl+V, the menu) or of the
// selection (the middle button, Ctrl+Shift+Insert), with the text made one line first.
void pasteAsOneLine(QLineEdit *line, QClipboard::Mode mode = QClipboard::Clipboard)
{
    const QString text = AsOneLine(clipboardText(mode));
    if (!line->isReadOnly() && (!text.isEmpty() || line->hasSelectedText()))
        line->insert(text);
}

// Which text a paste key takes, as the box itself chooses: where the desktop
// binds Ctrl+Shift+Insert to pasting (X11), that key pastes the selection.
QClipboard::Mode pasteModeOf(const QKeyEvent *key)
{
    const QKeyCombination selectionPaste(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Insert);
    const bool selection = key->keyCombination() == selectionPaste
                           && QKeySequence::keyBindings(QKeySequence::Paste).contains(QKeySequence(selectionPaste));
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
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
    if (isOneLine(text))
        return false;
    QMimeData mended;
    mended.setText(AsOneLine(text));
    QDropEvent resent(drop->position(), drop->possibleActions(), &mended, drop->buttons(), drop->modifiers());
    resent.setDropAction(drop->dropAction());
    QCoreApplication::sendEvent(line, &resent);
    drop->setDropAction(resent.dropAction());
    drop->setAccepted(resent.isAccepted());
    return true;
}

// The middle button pastes the selection where the press put the cursor;
// false when the box can paste it itself.
bool middleClickAsOneLine(QLineEdit *line, QMouseEvent *release)
{
    if (release->button() != Qt::MiddleButton || line->isReadOnly() || !QGuiApplication::clipboard()->supportsSelection()
        || isOneLine(clipboardText(QClipboard::Selection)))
        return false;
    line->deselect();
    pasteAsOneLine(line, QClipboard::Selection);
    return true;
}

// Sends an input method's text on as one line to `target` (the box, or the
// drop-down that hands it to its line); false when it needs no change.
bool commitAsOneLine(QObject *target, QInputMethodEvent *commit)
{
    if (isOneLine(commit->commitString()))
        return false;
    QInputMethodEvent mended(commit->preeditString(), commit->attributes());
    mended.setCommitString(AsOneLine(commit->commitString()), commit->replacementStart(), commit->replacementLength());
    QCoreApplication::sendEvent(target, &mended);
    commit->setAccepted(mended.isAccepted());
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
            // Before the box is first shown; a text its window put in before
            // then is made one line now.
            if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && !edit->validator()) {
                edit->setValidator(new OneLineKeeping(edit));
                if (!isOneLine(edit->text()))
                    edit->setText(AsOneLine(edit->text()));
            }
            return false;
        case QEvent::KeyPress: {
            QLineEdit *line = lineOf(watched);
            auto *key = static_cast<QKeyEvent *>(event);
            if (!line || !key->matches(QKeySequence::Paste))
                return false;
            // A text that is one line already is pasted as the box pastes it.
            const QClipboard::Mode mode = pasteModeOf(key);
            if (isOneLine(clipboardText(mode)))
                return false;
            pasteAsOneLine(line, mode);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *line = qobject_cast<QLineEdit *>(watched);
            return line && middleClickAsOneLine(line, static_cast<QMouseEvent *>(event));
        }
        case QEvent::InputMethod:
            return lineOf(watched) && commitAsOneLine(watched, static_cast<QInputMethodEvent *>(event));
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
    // A copied cell or line ends in a break that is no part of its text.
    while (!text.isEmpty() && isLineBreak(text.back()))
        text.chop(1);
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : text) {
        if (isLineBreak(c) || c == u'\t')
            c = u' ';
    }
    return text;
}

void KeepLineEditsToOneLine(QApplication &app)
{
    app.installEventFilter(new LineEditGuard(&app));
}
