/*
 * Turns a list window's search boxes into its filter line and reopens the list with it.
 * BuildFilterLine walks the inputs in order, and for each one boundValue trims and converts the
 * box's value, compared wraps date columns in date(), and condition supplies the comparison with
 * its `?`, so the text and the values stay in step. CheckSearchTextLength stops a handler before a
 * cut or overlong text is searched. ApplyFilterLine swaps the query's last line and falls back to
 * the previous line and its parameters when the database refuses the new one.
 */
#include "registers/FilterLine.h"
#include "platform/app/Application.h"
#include "platform/db/DateFormats.h"
#include "platform/db/Query.h"
#include "shell/P_SystemModal.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <stdexcept>

namespace {
// The escape character named by the Text condition's ESCAPE clause; ContainsPattern puts it before
// each %, _ and itself.
constexpr QChar LikeEscape = u'\\';
// SQLite's limit on the length of a LIKE pattern, in bytes of UTF-8.
constexpr qsizetype LikePatternLimit = 50000;

bool isBound(TermShape shape)
{
    return shape == TermShape::AtLeast || shape == TermShape::AtMost;
}

// The shapes whose box holds a typed number; NumberValue answers null for any other shape.
bool isNumber(TermShape shape)
{
    return shape == TermShape::Number || isBound(shape);
}

// The comparison after the column, the `?` included.
QString condition(TermShape shape)
{
    // BuildFilterLine writes Flag terms itself before calling this, so only the six bound shapes
    // are expected here.
    switch (shape) {
    case TermShape::Number:
        return QStringLiteral("=?");
    case TermShape::Text:
        return QStringLiteral(" LIKE ? ESCAPE '\\'");
    case TermShape::AtLeast:
    case TermShape::DateFrom:
        return QStringLiteral(">=?");
    case TermShape::AtMost:
    case TermShape::DateTo:
        return QStringLiteral("<=?");
    case TermShape::Flag:
        break;
    }
    throw std::logic_error("a flag term has no bound value");
}

// A stored date may carry a time of day; comparing its day keeps both bounds inclusive.
QString compared(const FilterInput &input)
{
    // For example, with DateTo a stored value carrying a time late in the bound day still passes,
    // since only its day is compared with the ISO day string.
    const bool date = input.shape == TermShape::DateFrom || input.shape == TermShape::DateTo;
    return date ? QStringLiteral("date(%1)").arg(input.column) : input.column;
}

// The value a box contributes, or null when it adds no term.
QVariant boundValue(const FilterInput &input)
{
    switch (input.shape) {
    case TermShape::Text: {
        // An empty trimmed text adds no term; otherwise "a_b" is bound as "%a\_b%".
        const QString text = Trim(input.value.toString());
        return text.isEmpty() ? QVariant() : QVariant(ContainsPattern(text));
    }
    case TermShape::Number:
    case TermShape::AtLeast:
    case TermShape::AtMost: {
        const QString text = Trim(input.value.toString());
        if (text.isEmpty())
            return {};
        // A refused text throws instead of being skipped, so a bad box never silently drops its
        // term; "12" under AtLeast binds 12.0.
        QVariant number = NumberValue(input.shape, text);
        if (number.isNull())
            throw std::invalid_argument("not a number for " + input.column.toStdString() + ": " + text.toStdString());
        return number;
    }
    case TermShape::DateFrom:
    case TermShape::DateTo: {
        // A null or invalid date adds no term; a valid day is bound in the IsoDate format, to be
        // compared with date(column).
        const QDate day = input.value.toDate();
        return day.isValid() ? QVariant(day.toString(IsoDate)) : QVariant();
    }
    case TermShape::Flag:
        break;
    }
    return {};
}
} // namespace

QVariant NumberValue(TermShape shape, const QString &text)
{
    if (!isNumber(shape))
        return {};
    // Number accepts digits only; the bounds also take a point: "12", "12." and ".5" pass, while
    // ".", "1.2.3" and "-1" do not.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    bool ok = false;
    if (shape == TermShape::Number) {
        // The match runs first, so toLongLong never sees signs or spaces; a digit string past the
        // qlonglong range fails toLongLong and gives null.
        const qlonglong number = wholeNumber.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
        return ok ? QVariant(number) : QVariant();
    }
    const double number = decimal.match(text).hasMatch() ? text.toDouble(&ok) : 0;
    return ok ? QVariant(number) : QVariant();
}

QString ContainsPattern(const QString &text)
{
    // For example, "50%" becomes "%50\%%".
    QString pattern = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == LikeEscape)
            pattern += LikeEscape;
        pattern += c;
    }
    return pattern + u'%';
}

namespace {
// An edit cuts a longer paste at its maximum length without a word, so a box
// filled to that limit cannot tell a text of its own from a cut one.
bool filledToLimit(QWidget *box)
{
    // A combo box is judged by its line edit; a box that is neither, or a combo with no line edit,
    // never counts as full.
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        edit = combo->lineEdit();
    return edit && edit->text().size() >= edit->maxLength();
}
} // namespace

void CheckSearchTextLength(QWidget *box, const QString &text, TermShape shape)
{
    // The pattern is measured in UTF-8 bytes, its two % marks and escapes included; each CJK
    // character counts three bytes.
    const bool tooLong = filledToLimit(box)
                         || (shape == TermShape::Text && ContainsPattern(text).toUtf8().size() > LikePatternLimit);
    if (!tooLong)
        return;
    // Warning, focus, then SilentAbort, which ends the calling handler before the list is touched.
    ShowSysMessage(1, QStringLiteral("查询内容太长,请缩短后再查询!"));
    box->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}

FilterLine BuildFilterLine(const QList<FilterInput> &inputs)
{
    FilterLine line;
    for (const FilterInput &input : inputs) {
        // A Flag term binds nothing: the literal true or false goes into the text, so `values`
        // holds only the other terms' values, in order.
        if (input.shape == TermShape::Flag) {
            line.text += QStringLiteral(" AND (%1=%2)").arg(input.column, input.value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            continue;
        }
        const QVariant value = boundValue(input);
        if (value.isNull())
            continue;
        line.text += QStringLiteral(" AND (%1%2)").arg(compared(input), condition(input.shape));
        line.values << value;
    }
    return line;
}

void ApplyFilterLine(Query *list, const FilterLine &filter)
{
    // The first line is the list's own statement. A single-line query has no filter line yet, so
    // the line restored on failure is empty.
    const QStringList lines = list->sqlLines();
    if (lines.isEmpty())
        return;
    const QString base = lines.first();
    const QString previousLine = lines.size() > 1 ? lines.last() : QString();
    // Saved before reopening, so that the old filter line can be bound again if the new statement
    // fails.
    const QVariantList previousValues = list->parameters();
    try {
        OpenQuerySQL(list, base, filter.text, filter.values);
    } catch (...) {
        try {
            OpenQuerySQL(list, base, previousLine, previousValues);
        } catch (...) {
            // The list's own text fails as well: the first error is the one to report.
        }
        throw;
    }
}
