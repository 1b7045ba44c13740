#include "platform/widgets/FlatButton.h"

FlatButton::FlatButton(const QString &caption, QWidget *parent) : FlatButton(QIcon(), caption, parent) {}

FlatButton::FlatButton(const QIcon &icon, const QString &caption, QWidget *parent) : QToolButton(parent)
{
    setText(caption);
    setIcon(icon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // Without an icon the style draws the caption alone.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}
