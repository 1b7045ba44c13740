#pragma once
#include "platform/report/ReportDocument.h"
#include <QDate>
#include <QMarginsF>
#include <QSizeF>

class TableSource;

// The paper and the edges a printer cannot print on; the report is laid out
// inside those edges. Without a printer in view the whole paper is used.
struct ReportPageSetup
{
    QSizeF paperMm{210.2, 297.0};   // A4 portrait
    QMarginsF unprintableMm;

    bool operator==(const ReportPageSetup &) const = default;
};

// The texts of a list report besides its rows.
struct ListReportTexts
{
    QString title;
    QString lister;                        // printed after "制表人:"
    QDate printDate = QDate::currentDate();
};

// The list report of a grid: the title and the date of printing once, the
// column titles at the top of every page, one framed row per row of `source`
// in its order, the footer row once after the last row, and on every page the
// lister, the application name and "第N页(共M页)". Columns keep their screen
// widths as units, from left to right; those past the paper run off its edge.
ReportDocument buildListReport(const TableSource &source, const ListReportTexts &texts,
                               const ReportPageSetup &setup = {});
