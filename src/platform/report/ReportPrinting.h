#pragma once
#include "platform/report/ListReport.h"
#include "platform/report/ReportDocument.h"

class QPrinter;

// Gives the printer the paper and margins of `setup`, painting over the whole
// sheet, as the print and page-setup dialogs should show them.
void configurePrinter(QPrinter &printer, const ReportPageSetup &setup);
// The paper and margins the printer holds, after a page-setup dialog.
ReportPageSetup pageSetupOf(const QPrinter &printer);

// Prints the pages in the printer's page range (all when it has none) at
// their size on paper. Throws ReportError when the printer cannot start.
void printReport(const ReportDocument &document, QPrinter &printer);
