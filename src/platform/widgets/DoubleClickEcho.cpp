/*
 * A filter installed on the application sees each mouse press at its QWindow before the widget
 * does. It records the press time, and changedByLastPress or a Show event of an ordinary window
 * marks windows changed by that press. A later press on a marked window within the double-click
 * time is swallowed, together with its double click and its release.
 */
#include "platform/widgets/DoubleClickEcho.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// Watches the presses as the window system delivers them to a window, before
// the window hands them to the widget under the pointer.
class DoubleClickEcho : public QObject
{
public:
    using QObject::QObject;

    void changedByLastPress(QWidget *window)
    {
        // Before any press, nothing is recorded.
        if (m_pressed && window)
            m_changed.emplace_back(window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *widget = qobject_cast<QWidget *>(watched);
            // Popups and tooltips are excluded, since showing them is no new window to protect.
            if (widget && widget->isWindow() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
                changedByLastPress(widget);
            return false;
        }
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const quint64 at = static_cast<QMouseEvent *>(event)->timestamp();
            // Swallowed presses do not reset the record, so a third quick press is compared with
            // the original press.
            m_swallowing = isEcho(window, at);
            if (!m_swallowing) {
                m_pressed = true;
                m_lastPress = at;
                m_changed.clear();
            }
            return m_swallowing;
        }
        case QEvent::MouseButtonDblClick:
            return m_swallowing;
        case QEvent::MouseButtonRelease:
            // The release ends the swallowing, and it is swallowed too only if its press was.
            return std::exchange(m_swallowing, false);
        default:
            return false;
        }
    }

private:
    bool isEcho(const QWindow *window, quint64 at) const
    {
        const auto doubleClickTime = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // The `at < m_lastPress` test avoids unsigned wraparound. Example: with an interval of
        // 400, a last press at 1000 and a new one at 1300, the gap is 300, so the new press counts
        // as an echo if its window changed.
        if (!m_pressed || at < m_lastPress || at - m_lastPress >= doubleClickTime)
            return false;
        return std::any_of(m_changed.begin(), m_changed.end(), [window](const QPointer<QWidget> &changed) {
            // Windows that have been destroyed are skipped because their QPointer is null.
            return changed && changed->windowHandle() == window;
        });
    }

    bool m_pressed = false;
    quint64 m_lastPress = 0;
    // The windows opened and forms emptied since the last press.
    std::vector<QPointer<QWidget>> m_changed;
    bool m_swallowing = false;
};

QPointer<DoubleClickEcho> echo;

} // namespace

void IgnoreSecondPressOfOpeningClicks(QApplication &app)
{
    echo = new DoubleClickEcho(&app);
    app.installEventFilter(echo);
}

void FormClearedByClick(QWidget *form)
{
    // Before IgnoreSecondPressOfOpeningClicks runs, `echo` is null and this does nothing.
    if (echo)
        echo->changedByLastPress(form->window());
}
