#pragma once
#include <QToolButton>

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
