#pragma once
// How the shell's own forms look and where they open.
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

// The windows of the shell open in the middle of the screen, whatever their owner.
inline void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// A window that opens maximized; restored, it takes most of the screen, centred.
inline void openMaximized(QWidget *window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect restored(QPoint(), available.size() * 0.85);
        restored.moveCenter(available.center());
        window->setGeometry(restored);
    }
    window->setWindowState(Qt::WindowMaximized);
}

// The forms' font: 宋体 where it is installed, else a CJK font that has the glyphs.
inline QFont songtiFont(qreal pointSize = 9)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPointSizeF(pointSize);
    return font;
}

// A password box that shows "*" for each character typed.
inline void makePasswordBox(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}
