/*
 * FlatButton is a focusless, auto-raised tool button with its text beside the icon. The helpers
 * build the named buttons, the separators and the cool-bar frame that holds them in a row.
 */
#include "platform/widgets/FlatButton.h"
#include <QFrame>
#include <QHBoxLayout>

FlatButton::FlatButton(const QString &caption, QWidget *parent) : FlatButton(QIcon(), caption, parent) {}

FlatButton::FlatButton(const QIcon &icon, const QString &caption, QWidget *parent) : QToolButton(parent)
{
    setText(caption);
    setIcon(icon);
    setAutoRaise(true);
    // Clicking never moves the focus away from the control being edited.
    setFocusPolicy(Qt::NoFocus);
    // Without an icon the style draws the caption alone.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

FlatButton *NewBarButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new FlatButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // A short caption still gives a button at least 56 pixels wide.
    button->setMinimumWidth(56);
    return button;
}

QFrame *NewBarSeparator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFrame *NewCoolBar(QWidget *parent, std::initializer_list<FlatButton *> buttons)
{
    auto *coolBar = new QFrame(parent);
    // Every cool bar made here carries the same object name.
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    coolBar->setFrameShape(QFrame::StyledPanel);
    auto *bar = new QHBoxLayout(coolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    for (FlatButton *button : buttons) {
        // A null entry becomes a separator line at that place.
        if (button)
            bar->addWidget(button);
        else
            bar->addWidget(NewBarSeparator(coolBar));
    }
    // The stretch keeps the buttons packed at the left as the bar widens.
    bar->addStretch();
    return coolBar;
}
