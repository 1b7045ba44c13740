#pragma once
// Plays the user at the login dialog that the main window's creation shows.
#include "shell/P_pass_Login.h"
#include "support/ModalAnswerer.h"
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// Runs `script` once on the next login dialog. It runs from the event loop,
// not from the answerer's poll, so the answerer stays free to answer the
// message boxes the script provokes.
inline void playLogin(ModalAnswerer &answerer, std::function<void(TF_pass_login &)> script)
{
    answerer.setDialogHandler([script](QWidget *modal) {
        auto *login = qobject_cast<TF_pass_login *>(modal);
        if (!login || login->property("played").toBool())
            return;
        login->setProperty("played", true);
        QTimer::singleShot(0, login, [login, script] { script(*login); });
    });
}

// Types the password and presses Enter, as a user logs in.
inline void playLoginWith(ModalAnswerer &answerer, const QString &password)
{
    playLogin(answerer, [password](TF_pass_login &login) {
        QTest::keyClicks(login.EditPass, password);
        QTest::keyClick(login.EditPass, Qt::Key_Return);
    });
}
