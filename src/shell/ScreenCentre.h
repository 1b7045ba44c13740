#pragma once
// How the shell's own forms look and where they open.
#include "platform/widgets/ScreenPlacement.h"
#include "shell/UserPassword.h"
#include <QFont>
#include <QLineEdit>

// The forms' font: 宋体 where it is installed, else a CJK font that has the glyphs.
inline QFont songtiFont(qreal pointSize = 9)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPointSizeF(pointSize);
    return font;
}

// A password box that shows "*" for each character typed and takes no more
// characters than a password has.
inline void makePasswordBox(QLineEdit *edit)
{
    edit->setMaxLength(PasswordMaxLength);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}
