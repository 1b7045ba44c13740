#pragma once
#include "platform/widgets/DataAware.h"
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;
class QToolButton;

// The date box: "yyyy-MM-dd" (and " hh:mm:ss" in the date-and-time kind) with
// blanks in the places not yet typed, so an empty box shows only the
// separators. Typed digits fill the places left to right, past the
// separators; typing starts at the first place whenever the box gets the
// focus, is cleared or set by the program, or an empty box is clicked. The
// button at the right, or F4 or Alt+Down in the box, drops a calendar to pick
// a day: the arrows move the day, Enter picks it, Esc closes it unchanged. Bound to a field it
// stores a date (or date and time), or null while it holds no valid one; the
// kind and the binding may be set in either order.
class DBDateTimeEdit : public QLineEdit, public DataAware
{
    Q_OBJECT
public:
    enum class Kind { Date, DateTime };
    static constexpr const char *DateFormat = "yyyy-MM-dd";
    static constexpr const char *DateTimeFormat = "yyyy-MM-dd hh:mm:ss";

    explicit DBDateTimeEdit(QWidget *parent = nullptr, Kind kind = Kind::Date);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    // No digit typed.
    bool isEmptyDate() const;
    // Every date place typed and the date possible; in the date-and-time kind
    // the time may be left blank (midnight) or typed to the minute (no
    // seconds), but not half typed.
    bool hasValidDate() const;
    // Null unless hasValidDate().
    QDate date() const;
    QDateTime dateTime() const;
    // QDate or QDateTime by kind; null when the box holds no valid date.
    QVariant value() const;

    void setDate(const QDate &date);
    void setDateTime(const QDateTime &dateTime);
    void clearDate();

    void setReadOnly(bool readOnly) override;
    bool isReadOnly() const override { return QLineEdit::isReadOnly(); }

    // Drops the calendar below the box (nothing when read-only).
    void showCalendar();
    // The open calendar, or null.
    QCalendarWidget *calendar() const;
    QToolButton *dropButton() const { return m_button; }
    QSize sizeHint() const override;

protected:
    void loadFromField(const std::optional<Field> &field) override;
    void storeToField(Field &field) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void pick(const QDate &day);
    QString datePart() const;
    QString timePart() const;
    // The time of day typed; invalid when half typed or impossible.
    QTime typedTime() const;

    Kind m_kind;
    QToolButton *m_button;
    QPointer<QWidget> m_popup;
    // The focus went with the window or to a popup, not to another control:
    // coming back, the user goes on where they were.
    bool m_leftForAWhile = false;
};
