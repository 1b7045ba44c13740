/*
 * A masked line edit for a date or a date and time, typed digit by digit into "yyyy-MM-dd" or
 * "yyyy-MM-dd hh:mm:ss" places, with a calendar button in its right margin. Values are always read
 * back from the displayed text. `hasValidDate` needs every date place filled, a real date, and a
 * time that `typedTime` accepts; `date`, `dateTime` and `value` all return null when it fails.
 * `setDateTime` and `clearDate` write the text and put the cursor on the first place. User edits
 * and calendar picks report through `m_link`, and the focus and mouse handlers decide where the
 * cursor lands.
 */
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DropDownKey.h"
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int DatePlaces = 10;       // "yyyy-MM-dd"
constexpr int TimeStart = 11;        // after the blank
constexpr int ButtonWidth = 18;
constexpr const char *TimeFormat = "hh:mm:ss";
constexpr const char *MinuteFormat = "hh:mm";
constexpr int MinutePlaces = 5;      // "hh:mm"

// The date-and-time mask adds a blank and "hh:mm:ss", so the time starts at place 11 (TimeStart).
QString maskFor(DBDateTimeEdit::Kind kind)
{
    // '9' is an optional digit, shown as the blank after ';' until typed.
    return kind == DBDateTimeEdit::Kind::Date ? QStringLiteral("9999-99-99; ")
                                              : QStringLiteral("9999-99-99 99:99:99; ");
}

// Separators count as both filled and blank, so `placesFilled` and `placesBlank` look only at the
// digit places; a half-typed part is neither.
bool isSeparator(QChar c)
{
    return c == u'-' || c == u':';
}

// Every place of the part holds a digit.
bool placesFilled(const QString &part)
{
    return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return isSeparator(c) || c.isDigit(); });
}

// An untyped place shows as ' ', the blank character the mask gives after ';'.
bool placesBlank(const QString &part)
{
    return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return isSeparator(c) || c == u' '; });
}
} // namespace

DBDateTimeEdit::DBDateTimeEdit(QWidget *parent, Kind kind)
    : QLineEdit(parent), m_kind(kind), m_button(new QToolButton(this))
{
    setInputMask(maskFor(kind));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setAccessibleName(QStringLiteral("选择日期"));
    // The button takes no focus, so clicking it leaves the focus in the box.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    // The right margin keeps the text from running under the button, which `resizeEvent` places
    // there.
    setTextMargins(0, 0, ButtonWidth, 0);
    connect(m_button, &QToolButton::clicked, this, &DBDateTimeEdit::showCalendar);
    OpenWithDropDownKeys(this, m_button);
    // textEdited is emitted only for user edits and not for setText, so loading a value does not
    // report a change.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.userChanged(); });
}

void DBDateTimeEdit::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    // The value is read under the old kind, because the new mask rewrites the text. A
    // date-and-time loses its time in a date box, and a date gains midnight.
    const QDateTime held = dateTime();
    m_kind = kind;
    setInputMask(maskFor(kind));
    // A bound box shows its field again: what the other kind showed may lack the time.
    if (const auto bound = m_link.field())
        loadFromField(bound);
    else
        setDateTime(held);
}

QString DBDateTimeEdit::datePart() const
{
    return displayText().left(DatePlaces);
}

QString DBDateTimeEdit::timePart() const
{
    return m_kind == Kind::DateTime ? displayText().mid(TimeStart) : QString();
}

bool DBDateTimeEdit::isEmptyDate() const
{
    return placesBlank(displayText());
}

QTime DBDateTimeEdit::typedTime() const
{
    // In a date box `timePart` is empty, and `placesBlank` accepts an empty part, so the time is
    // midnight.
    const QString time = timePart();
    if (placesBlank(time))
        return QTime(0, 0);
    // Seconds left blank are none: a time typed to the minute.
    const QString toMinute = time.left(MinutePlaces);
    // For example, "09:30:  " gives 09:30, "09:30:15" parses whole, and "09:3 :  " is an invalid
    // time, which makes `hasValidDate` false.
    if (placesBlank(time.mid(MinutePlaces)) && placesFilled(toMinute))
        return QTime::fromString(toMinute, QLatin1String(MinuteFormat));
    return placesFilled(time) ? QTime::fromString(time, QLatin1String(TimeFormat)) : QTime();
}

bool DBDateTimeEdit::hasValidDate() const
{
    const QString day = datePart();
    if (!placesFilled(day) || !QDate::fromString(day, QLatin1String(DateFormat)).isValid())
        return false;
    return typedTime().isValid();
}

QDate DBDateTimeEdit::date() const
{
    return hasValidDate() ? QDate::fromString(datePart(), QLatin1String(DateFormat)) : QDate();
}

QDateTime DBDateTimeEdit::dateTime() const
{
    if (!hasValidDate())
        return {};
    return QDateTime(date(), typedTime());
}

QVariant DBDateTimeEdit::value() const
{
    if (!hasValidDate())
        return {};
    // A date box yields a QDate, so a bound field gets no time; when the text holds no valid date,
    // the result is a null QVariant, and `storeToField` stores that as it is.
    return m_kind == Kind::Date ? QVariant(date()) : QVariant(dateTime());
}

void DBDateTimeEdit::setDate(const QDate &date)
{
    setDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime());
}

void DBDateTimeEdit::setDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid()) {
        clearDate();
        return;
    }
    // The cursor goes back to the first place, so typing starts there.
    setText(dateTime.toString(QLatin1String(m_kind == Kind::Date ? DateFormat : DateTimeFormat)));
    setCursorPosition(0);
}

void DBDateTimeEdit::clearDate()
{
    setText(QString());
    // A masked line edit leaves the cursor after the last place, where no digit goes.
    setCursorPosition(0);
}

void DBDateTimeEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
}

QCalendarWidget *DBDateTimeEdit::calendar() const
{
    return m_popup ? m_popup->findChild<QCalendarWidget *>() : nullptr;
}

void DBDateTimeEdit::showCalendar()
{
    // Nothing opens in a read-only box, or while a popup is already open.
    if (isReadOnly() || m_popup)
        return;
    // A Qt::Popup frame closes on a click outside it; it is deleted when it closes.
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Its own line for typed dates reads the digits wrongly; dates are typed
    // into the box.
    calendar->setDateEditEnabled(false);
    // The calendar shows today when the box holds no valid date.
    calendar->setSelectedDate(hasValidDate() ? date() : QDate::currentDate());
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar);
    // A single click or an activation (double-click or Enter) both pick the day.
    connect(calendar, &QCalendarWidget::clicked, this, &DBDateTimeEdit::pick);
    connect(calendar, &QCalendarWidget::activated, this, &DBDateTimeEdit::pick);
    m_popup = popup;

    popup->adjustSize();
    // The popup opens below the box, or above it when it would pass the bottom of the screen. Its
    // x is clamped so its right edge stays on screen: for a 250-wide popup on a screen ending at
    // 1919, an x of 1800 becomes 1669. The std::max keeps clamp's bounds in order when the popup
    // is wider than the screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *shown = screen()) {
        const QRect room = shown->availableGeometry();
        if (at.y() + popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DBDateTimeEdit::pick(const QDate &day)
{
    // A picked day keeps a time already typed.
    const QTime clock = hasValidDate() ? dateTime().time() : QTime(0, 0);
    setDateTime(QDateTime(day, clock));
    // setDateTime emits no textEdited, so the change is reported here.
    m_link.userChanged();
    if (m_popup)
        m_popup->close();
    // Popup focus after the popup's own focus-out counts as returning in `focusInEvent`.
    setFocus(Qt::PopupFocusReason);
}

void DBDateTimeEdit::loadFromField(const std::optional<Field> &field)
{
    // A missing or null field empties the box.
    if (!field || field->isNull())
        clearDate();
    else if (m_kind == Kind::Date)
        setDate(field->asDate());
    else
        setDateTime(field->asDateTime());
}

void DBDateTimeEdit::storeToField(Field &field)
{
    field.setValue(value());
}

QSize DBDateTimeEdit::sizeHint() const
{
    // A line edit is made wide enough for 17 "x"; widen it to the whole date.
    QSize hint = QLineEdit::sizeHint();
    const QString widest = m_kind == Kind::Date ? QStringLiteral("0000-00-00") : QStringLiteral("0000-00-00 00:00:00");
    // For example, if the whole date-and-time text is 120 pixels and 17 "x" is 102, the hint grows
    // by 18; it never shrinks.
    const int missing = fontMetrics().horizontalAdvance(widest) - 17 * fontMetrics().horizontalAdvance(u'x');
    if (missing > 0)
        hint.rwidth() += missing;
    return hint;
}

void DBDateTimeEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Focus coming back from another window or the popup keeps the cursor where it was, unless the
    // box is empty; Tab or a focus set by the program puts it on the first place.
    const bool returning = m_leftForAWhile && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
    m_leftForAWhile = false;
    // A click places the cursor itself (mousePressEvent).
    if (reason == Qt::MouseFocusReason || (returning && !isEmptyDate()))
        return;
    setCursorPosition(0);
}

void DBDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Recorded for the next `focusInEvent`, which clears it.
    m_leftForAWhile = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
}

void DBDateTimeEdit::mousePressEvent(QMouseEvent *event)
{
    // The base class places the cursor at the click first; the override below applies only to an
    // empty box.
    QLineEdit::mousePressEvent(event);
    // In an empty box there is no place to aim at: typing starts at the first.
    if (event->button() == Qt::LeftButton && isEmptyDate())
        setCursorPosition(0);
}

void DBDateTimeEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && isEmptyDate())
        setCursorPosition(0);
}

void DBDateTimeEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button sits inside the frame at the right edge, as tall as the inner height.
    m_button->setGeometry(width() - frame - ButtonWidth, frame, ButtonWidth, height() - 2 * frame);
}
