#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <Qt>

// The sort marker a column title shows. Down means the rows are ascending,
// up descending; a title click steps none -> down -> up -> down.
enum class SortMarker { None, Down, Up };

// What the footer row shows under a column.
enum class FooterKind { None, Text, Count, Sum };

struct GridFooter
{
    FooterKind kind = FooterKind::None;
    QString text;        // the fixed text of FooterKind::Text
    QString fieldName;   // field summed by FooterKind::Sum; empty sums the column's own field
    QColor color;        // text colour; invalid means the grid's text colour

    bool operator==(const GridFooter &) const = default;
};

// One column of a data grid. Its position is its index in the grid's column list.
struct GridColumn
{
    GridColumn() = default;
    GridColumn(const QString &fieldName, const QString &title, int width = 80, const GridFooter &footer = {})
        : fieldName(fieldName), title(title), width(width), footer(footer) {}

    QString fieldName;
    QString title;
    int width = 80;
    bool visible = true;
    // Zero lets the field's kind decide: numbers right, yes/no centred, the rest left.
    Qt::Alignment alignment = {};
    GridFooter footer;
    SortMarker marker = SortMarker::None; // lives while the grid lives; never stored

    bool operator==(const GridColumn &) const = default;
};

inline GridFooter textFooter(const QString &text, const QColor &color = {})
{
    return {FooterKind::Text, text, {}, color};
}
inline GridFooter countFooter(const QColor &color = {})
{
    return {FooterKind::Count, {}, {}, color};
}
inline GridFooter sumFooter(const QColor &color = {}, const QString &fieldName = {})
{
    return {FooterKind::Sum, {}, fieldName, color};
}
