#include "platform/widgets/SetupTimer.h"
#include <QEvent>
#include <QWidget>

SetupTimer::SetupTimer(QWidget *window, std::function<void()> setUp) : QTimer(window), m_setUp(std::move(setUp))
{
    setObjectName(QStringLiteral("Timer1"));
    setSingleShot(true);
    setInterval(DelayMs);
    connect(this, &QTimer::timeout, this, [this] { m_setUp(); });
    window->installEventFilter(this);
}

bool SetupTimer::eventFilter(QObject *watched, QEvent *event)
{
    // A window given back by the window system after minimizing is not a new showing.
    if (watched == parent() && event->type() == QEvent::Show && !event->spontaneous())
        start();
    return QTimer::eventFilter(watched, event);
}
