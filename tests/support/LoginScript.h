#pragma once
// Plays the user at the login dialog that the main window's creation shows.
#include "shell/P_Main.h"
#include "shell/P_pass_Login.h"
#include "support/ModalAnswerer.h"
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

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

// The main window past a good login, shown and active; none when the login failed.
inline std::unique_ptr<TF_Main> openMainLoggedIn()
{
    ModalAnswerer answerer;
    playLoginWith(answerer, QStringLiteral("admin"));
    auto main = std::make_unique<TF_Main>();
    main->show();
    if (!main->loginPassed() || !QTest::qWaitForWindowActive(main.get()))
        return nullptr;
    return main;
}
