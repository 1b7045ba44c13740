#pragma once
#include "platform/report/ReportDocument.h"
#include <QAbstractScrollArea>

class QKeyEvent;

// Shows the pages of a report one under another on a grey ground. Pages are
// drawn only while in view, so a report of thousands of pages scrolls freely.
// A right-click offers zoom ratios; a double-click on a page asks for its
// designer through pageDoubleClicked.
class ReportPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { Ratio, PageWidth, WholePage };

    explicit ReportPreview(QWidget *parent = nullptr);

    // Not owned; the caller keeps it alive while it is shown. nullptr shows nothing.
    void setDocument(const ReportDocument *document);
    const ReportDocument *document() const { return m_document; }
    // The shown document's pages were changed in place.
    void documentChanged();

    int pageCount() const;
    int currentPage() const { return m_currentPage; }   // from 0
    void showPage(int page);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_currentPage - 1); }
    void nextPage() { showPage(m_currentPage + 1); }
    void lastPage() { showPage(pageCount() - 1); }

    double zoom() const { return m_zoom; }     // screen pixels per report unit
    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoom(double zoom);
    void setZoomMode(ZoomMode mode);
    void zoomIn();
    void zoomOut();

    // The preview's keys: arrows scroll, Page Up/Down and Home/End page,
    // + and - zoom. True when the key was one of them.
    bool handleKey(QKeyEvent *event);
    // The page under a point of the viewport, -1 between pages.
    int pageAt(QPoint point) const;

    // The ratios of the right-click menu, as it shows them, with their zoom
    // (0 for page width, -1 for whole page).
    static QList<QPair<QString, double>> zoomChoices();

signals:
    void currentPageChanged(int page);
    void pageDoubleClicked(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QSizeF pageSizePx() const;
    double pageStride() const;             // a page and the gap below it, in pixels
    QRectF pageRect(int page) const;       // in viewport coordinates
    void applyZoom(double zoom);
    void updateScrollBars();
    void setCurrentPage(int page);

    const ReportDocument *m_document = nullptr;
    double m_zoom = 1.0;
    ZoomMode m_zoomMode = ZoomMode::Ratio;
    int m_currentPage = 0;
    bool m_scrollingToPage = false;
};
