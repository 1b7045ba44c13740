#pragma once
#include <QTimer>
#include <functional>

// The windows' one-shot set-up: each time the window is shown the timer starts,
// and 100 ms later it runs the set-up once, so the window is painted before it
// loads. The timer stops before the set-up runs, so a set-up that fails is not
// repeated.
class SetupTimer : public QTimer
{
    Q_OBJECT
public:
    static constexpr int DelayMs = 100;
    // The timer is the window's child, named "Timer1" like the windows' own.
    SetupTimer(QWidget *window, std::function<void()> setUp);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_setUp;
};
