#pragma once
#include "platform/export/TableSource.h"
#include <QList>
#include <QStringList>
#include <stdexcept>

// A list for report and export tests: columns with titles, widths, footers
// and kinds, and rows of texts in their order as the grid shows them.
class FakeTableSource : public TableSource
{
public:
    struct Column
    {
        QString title;
        int width = 80;
        QString footer;
        CellKind kind = CellKind::Text;
    };

    QList<Column> columns;
    QList<QStringList> rows;
    int failAtRow = -1;   // reading this row throws, as a broken data set would

    int columnCount() const override { return int(columns.size()); }
    int rowCount() const override { return int(rows.size()); }
    QString columnTitle(int column) const override { return columns.at(column).title; }
    int columnWidth(int column) const override { return columns.at(column).width; }
    QString columnFooter(int column) const override { return columns.at(column).footer; }
    CellKind cellKind(int column) const override { return columns.at(column).kind; }
    // A number column's cells hold the numbers their texts show.
    QVariant cell(int row, int column) const override
    {
        const QString text = cellText(row, column);
        if (text.isEmpty())
            return {};
        return columns.at(column).kind == CellKind::Number ? QVariant(text.toDouble()) : QVariant(text);
    }
    QString cellText(int row, int column) const override
    {
        if (row == failAtRow)
            throw std::runtime_error("row cannot be read");
        return rows.at(row).value(column);
    }

    // A house list of `count` rows: number, district, address, area, price.
    static FakeTableSource houses(int count)
    {
        FakeTableSource source;
        source.columns = {{QStringLiteral("房号"), 50, QStringLiteral("共%1条").arg(count)},
                          {QStringLiteral("区域"), 70, {}},
                          {QStringLiteral("地址"), 220, {}},
                          {QStringLiteral("面积"), 60, QStringLiteral("合计")},
                          {QStringLiteral("租金"), 70, QString::number(count * 1500)}};
        for (int i = 0; i < count; ++i) {
            source.rows << QStringList{QString::number(i + 1), QStringLiteral("东城区"),
                                       QStringLiteral("幸福路%1号%2单元").arg(i % 97 + 1).arg(i % 7 + 1),
                                       QString::number(50 + i % 80), QString::number(1500)};
        }
        return source;
    }
};
