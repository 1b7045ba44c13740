#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// A read-only view of a list as the user sees it: visible columns in grid
// order and rows in the data set's current order. Grid exports and list
// reports read through it so neither depends on the grid widget itself.
class TableSource
{
public:
    enum class CellKind { Text, Number, Date };

    virtual ~TableSource() = default;
    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;
    virtual QString columnTitle(int column) const = 0;
    // Display width in screen pixels (the report takes pixels as its units).
    virtual int columnWidth(int column) const = 0;
    virtual Qt::Alignment columnAlignment(int column) const { return Qt::AlignLeft | Qt::AlignVCenter; }
    // The footer text of the column at this moment, empty when it has none.
    virtual QString columnFooter(int column) const { return {}; }
    // The footer is a count or a sum: a figure on screen and paper, never cut.
    virtual bool isFigureFooter(int column) const { return cellKind(column) == CellKind::Number; }
    virtual CellKind cellKind(int column) const = 0;
    // Number cells hold a double or qlonglong, date cells a QDate/QDateTime,
    // text cells a QString already formatted as the grid shows it (yes/no included).
    // A null QVariant is an empty cell.
    virtual QVariant cell(int row, int column) const = 0;
    // Cell as the grid shows it: dates "yyyy-MM-dd" (or with time), numbers plain.
    virtual QString cellText(int row, int column) const = 0;
    // The number a file is to hold for the cell, or nothing when the cell is
    // text: numberInCell for the column's kind and the cell. Every export and
    // the list report go by this alone.
    virtual std::optional<double> cellNumber(int row, int column) const;
};

// The one rule for a number, in files and on screen alike: the value of a
// number column when it reads as a number. Dates, yes/no and texts made of
// digits (a telephone "06536861564", a floor "3/6") stay the text the grid
// shows, as does an empty cell. The value is read only for a number column.
template <class ReadValue>
std::optional<double> numberInCell(bool numberColumn, ReadValue readValue)
{
    if (!numberColumn)
        return std::nullopt;
    const QVariant value = readValue();
    bool isNumber = false;
    const double number = value.isNull() ? 0 : value.toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}
