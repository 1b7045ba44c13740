#pragma once
#include "platform/grid/DataGrid.h"
#include <QHeaderView>
#include <QTest>

// The user drags the right edge of `column`'s title until the column is
// `width` wide; true when it is.
inline bool dragColumnEdge(DataGrid *grid, int column, int width)
{
    QHeaderView *titles = grid->horizontalHeader();
    grid->scrollTo(grid->model()->index(0, column));
    const int edge = titles->sectionViewportPosition(column) + titles->sectionSize(column) - 1;
    const int to = edge - (titles->sectionSize(column) - width);
    const int middle = titles->height() / 2;
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
    QTest::mouseMove(titles->viewport(), QPoint(to, middle));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, QPoint(to, middle));
    return titles->sectionSize(column) == width;
}
