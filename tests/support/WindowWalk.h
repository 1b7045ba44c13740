#pragma once
// Opens every window a user reaches from the main window and from the buttons
// of the windows opened, each kind once, and hands each to an inspection.
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class ModalAnswerer;
class QWidget;
class TF_Main;

namespace formtest {

class WindowWalk
{
public:
    // `inspect` sees each window once, shown and past its set-up; modal
    // windows are walked from the event loop while they are shown.
    WindowWalk(ModalAnswerer &answerer, std::function<void(QWidget *)> inspect);
    ~WindowWalk();

    // Clicks every function label of the main window in turn (backup and
    // restore, which show Qt's file dialog, left out); the main window is
    // inspected on each page the labels turn to.
    void walkFrom(TF_Main &main);
    void inspect(QWidget *window);
    QSet<QString> seen() const { return m_seen; }

private:
    void walk(QWidget *modal);
    void openFurther(QPointer<QWidget> window);

    ModalAnswerer &m_answerer;
    std::function<void(QWidget *)> m_inspect;
    QSet<QString> m_seen;
};

// The windows the walk reaches, by object name.
extern const QStringList WalkedWindows;

} // namespace formtest
