/*
 * Applies numberInCell to one cell, reading it only for number columns.
 */
#include "platform/export/TableSource.h"

std::optional<double> TableSource::cellNumber(int row, int column) const
{
    return numberInCell(cellKind(column) == CellKind::Number, [&] { return cell(row, column); });
}
