#include "platform/widgets/ScreenPlacement.h"
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

// The title bar and borders around a window. Until the window system has
// framed it a window does not know them, so a usual frame is allowed for.
QMargins frameAround(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    return known.isNull() ? QMargins(8, 32, 8, 8) : known;
}

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The smallest size a window's layout lets it take. A layout that fixes its
// window at the designed size is loosened to the window's default constraint,
// which still keeps every control at its minimum.
QSize smallestSize(QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout || layout->sizeConstraint() != QLayout::SetFixedSize)
        return window->minimumSize();
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->activate();
    return window->minimumSize();
}

// The window's size within `room`: its designed size where that fits.
QSize fittedSize(QWidget *window, QSize room)
{
    const QSize designed = window->size();
    if (designed.width() <= room.width() && designed.height() <= room.height())
        return designed;
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize fitted = designed.boundedTo(room).expandedTo(smallestSize(window));
    if (fixed)
        window->setFixedSize(fitted);
    else
        window->resize(fitted);
    return fitted;
}

// Fits the window to its screen's available area and puts it, framed, at
// `designedPlace` or else in the middle; a window standing past an edge is
// moved in.
void place(QWidget *window, std::optional<QPoint> designedPlace)
{
    const QRect available = availableArea(window);
    if (available.isEmpty())
        return;
    const QMargins frame = frameAround(window);
    QRect framed(QPoint(), fittedSize(window, available.size().shrunkBy(frame)).grownBy(frame));
    if (designedPlace)
        framed.moveTopLeft(*designedPlace);
    else
        framed.moveCenter(available.center());
    framed.moveRight(std::min(framed.right(), available.right()));
    framed.moveBottom(std::min(framed.bottom(), available.bottom()));
    framed.moveLeft(std::max(framed.left(), available.left()));
    framed.moveTop(std::max(framed.top(), available.top()));
    window->setGeometry(framed.marginsRemoved(frame));
}

} // namespace

void centreOnScreen(QWidget *window)
{
    place(window, std::nullopt);
}

void placeOnScreen(QWidget *window, QPoint designedPlace)
{
    place(window, designedPlace);
}

void openMaximized(QWidget *window)
{
    const QRect available = availableArea(window);
    QRect restored(QPoint(), available.size() * 0.85);
    restored.moveCenter(available.center());
    window->setGeometry(restored);
    window->setWindowState(Qt::WindowMaximized);
}
