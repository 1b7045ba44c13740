#pragma once
#include <QToolButton>
#include <initializer_list>

// The flat toolbar-style button the windows use as a plain button: a caption,
// an optional icon beside it, a raised edge only under the mouse. Like the
// graphic buttons it stands for, it never takes the keyboard focus.
class FlatButton : public QToolButton
{
    Q_OBJECT
public:
    explicit FlatButton(QWidget *parent = nullptr) : FlatButton(QString(), parent) {}
    explicit FlatButton(const QString &caption, QWidget *parent = nullptr);
    FlatButton(const QIcon &icon, const QString &caption, QWidget *parent = nullptr);
};

class QFrame;

// A flat button of a window's cool bar, named as the window's code calls it.
FlatButton *NewBarButton(QWidget *parent, const char *name, const QString &caption);

// A sunken vertical line between groups of cool-bar buttons.
QFrame *NewBarSeparator(QWidget *parent);

// The cool bar "CoolBar1" of a sizeable window: `buttons` in a row from the
// left, a null entry standing for a separator line.
QFrame *NewCoolBar(QWidget *parent, std::initializer_list<FlatButton *> buttons);
