#pragma once
#include "platform/report/ListReport.h"
#include "platform/report/ReportDocument.h"
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QToolButton;
class ReportPreview;
class TableSource;

// The list print preview: the pages of a list report, paged, zoomed, printed,
// set up for another paper, saved, exported or reopened; a double-click on a
// page opens it in the report designer.
class TRF_ListReport : public QDialog
{
    Q_OBJECT
public:
    explicit TRF_ListReport(QWidget *parent = nullptr);
    ~TRF_ListReport() override;

    // Lays out the report of `source` and shows it. `source` must outlive the
    // window: a new page setup lays the report out again from it.
    void prepareReport(const TableSource &source, const ListReportTexts &texts);
    const ReportDocument &document() const { return m_document; }
    ReportPageSetup pageSetup() const { return m_setup; }
    // A new paper: the report is laid out again (a reopened report only keeps the paper for printing).
    void applyPageSetup(const ReportPageSetup &setup);
    // Shows a report saved earlier; throws ReportError.
    void openReport(const QString &path);
    // Saves as file type `type` of reportFileTypes(); returns the name written. Throws ReportError.
    QString saveReport(int type, const QString &path);
    // The report designer on one page; the preview shows the page as the designer leaves it.
    void editPage(int page);

    QWidget *Panel1;
    QToolButton *frSpeedButtonFirst;
    QToolButton *frSpeedButtonPre;
    QToolButton *frSpeedButtonNext;
    QToolButton *frSpeedButtonLast;
    QToolButton *frSpeedButton8;
    QToolButton *frSpeedButton9;
    QToolButton *frSpeedButtonPageSetup;
    QToolButton *frSpeedButton10;
    QToolButton *frSpeedButtonExit;
    ReportPreview *frPreview1;

    void frSpeedButtonFirstClick();
    void frSpeedButtonPreClick();
    void frSpeedButtonNextClick();
    void frSpeedButtonLastClick();
    void frSpeedButton8Click();
    void frSpeedButton9Click();
    void frSpeedButtonPageSetupClick();
    void frSpeedButton10Click();
    void frSpeedButtonExitClick();
    void FormKeyDown(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showDocument(ReportDocument document);
    void showPageNumber();
    QPrinter &printer();

    ReportDocument m_document;
    // Lays the shown report out for a paper; empty for a report opened from a file.
    std::function<ReportDocument(const ReportPageSetup &)> m_layOut;
    ReportPageSetup m_setup;
    std::unique_ptr<QPrinter> m_printer;   // the default printer, made on first use
    QLabel *m_pageNumber;
};

// Only set while PrintGridList runs; never used to find an open window.
extern TRF_ListReport *RF_ListReport;

// What PrintGridList does for a grid seen through `source`: a new preview
// window, the grid's data set detached while the report is built and shown,
// the report laid out with `title` and "制表人:" + `lister`, the window shown
// modally and freed, and the data set reattached at the very end, also when
// building fails (the error then passes on to the caller).
void ShowListReport(const TableSource &source, const QString &title, const QString &lister,
                    const std::function<void()> &detachDataSet, const std::function<void()> &reattachDataSet);
