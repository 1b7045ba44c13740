#include "platform/export/TableSource.h"

std::optional<double> TableSource::cellNumber(int row, int column) const
{
    if (cellKind(column) != CellKind::Number)
        return std::nullopt;
    const QVariant value = cell(row, column);
    bool isNumber = false;
    const double number = value.isNull() ? 0 : value.toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}
