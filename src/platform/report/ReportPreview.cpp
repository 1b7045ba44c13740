/*
 * Scrolls a column of report pages: the zoom turns the document's page size into pixels, and
 * pageStride gives each page a vertical slot of page plus Gap. The scroll bars' ranges cover every
 * slot, and painting draws only the pages whose slots meet the viewport. currentPage follows the
 * scroll position, except while showPage or applyZoom set m_scrollingToPage, which keeps the page
 * they chose. The PageWidth and WholePage modes recompute the zoom from the viewport's size on
 * every resize and on every new document.
 */
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRenderer.h"
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr double Gap = 10;   // pixels around and between pages
// Must stay ascending: zoomIn searches forward for the first larger step, and zoomOut searches
// backward for the first smaller one.
const QList<double> ZoomSteps{0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
const QColor Ground(128, 128, 128);

} // namespace

ReportPreview::ReportPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // With both bars always on, the viewport's size does not change with the content, and the
    // page-fitting zooms measure that size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

QList<QPair<QString, double>> ReportPreview::zoomChoices()
{
    QList<QPair<QString, double>> choices;
    for (double step : ZoomSteps)
        choices.append({QStringLiteral("%1%").arg(std::lround(step * 100)), step});
    // 0 and -1 stand for the fitting modes; contextMenuEvent decodes them the same way.
    choices.append({QStringLiteral("页宽"), 0});
    choices.append({QStringLiteral("整页"), -1});
    return choices;
}

void ReportPreview::setDocument(const ReportDocument *document)
{
    m_document = document;
    m_currentPage = 0;
    setZoomMode(m_zoomMode);   // a page-fitting zoom follows the new paper
    updateScrollBars();
    showPage(0);
    // Emitted here because m_currentPage was already reset to 0, so the setCurrentPage call inside
    // showPage(0) sees no change and stays silent.
    emit currentPageChanged(0);
}

void ReportPreview::documentChanged()
{
    updateScrollBars();
    viewport()->update();
}

int ReportPreview::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

QSizeF ReportPreview::pageSizePx() const
{
    return m_document ? m_document->pageSize * m_zoom : QSizeF();
}

double ReportPreview::pageStride() const
{
    return pageSizePx().height() + Gap;
}

QRectF ReportPreview::pageRect(int page) const
{
    const QSizeF size = pageSizePx();
    // Centres a page narrower than the view: with a 1000 px view, a 600 px page and Gap 10, spare
    // = (1000 − 600 − 20) / 2 = 190, so the page's left edge sits at 200 before scrolling.
    const double spare = std::max(0.0, viewport()->width() - size.width() - 2 * Gap) / 2;
    return {QPointF(Gap + spare - horizontalScrollBar()->value(),
                    Gap + page * pageStride() - verticalScrollBar()->value()),
            size};
}

int ReportPreview::pageAt(QPoint point) const
{
    const double stride = pageStride();
    if (pageCount() == 0 || stride <= 0)
        return -1;
    // int() truncates toward zero, so a point in the top gap maps to page 0; the contains test
    // below then rejects it, as it rejects gaps between pages.
    const int page = int((point.y() + verticalScrollBar()->value() - Gap) / stride);
    if (page < 0 || page >= pageCount())
        return -1;
    return pageRect(page).contains(point) ? page : -1;
}

void ReportPreview::showPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    m_scrollingToPage = true;
    // Puts the page's top Gap pixels below the view's top. Near the end the scroll bar clamps the
    // value to its range, so the page may show lower in the view.
    verticalScrollBar()->setValue(int(std::lround(page * pageStride())));
    m_scrollingToPage = false;
    setCurrentPage(page);
    viewport()->update();
}

void ReportPreview::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged(page);
}

void ReportPreview::setZoom(double zoom)
{
    // An explicit ratio leaves the fitting modes, so later resizes keep this zoom.
    m_zoomMode = ZoomMode::Ratio;
    applyZoom(zoom);
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    if (mode == ZoomMode::Ratio || !m_document)
        return;
    const QSizeF paper = m_document->pageSize;
    // For a 820 px wide view and paper 800 units wide, (820 − 20) / 800 gives a zoom of 1.0.
    const double toWidth = (viewport()->width() - 2 * Gap) / paper.width();
    // The whole page fits when the zoom is the smaller of the width fit and the height fit.
    const double toPage = std::min(toWidth, (viewport()->height() - 2 * Gap) / paper.height());
    applyZoom(mode == ZoomMode::PageWidth ? toWidth : toPage);
}

void ReportPreview::zoomIn()
{
    // The 1e-6 margin treats the current step as already reached: from 0.75 this goes to 1.0, from
    // 0.6 to 0.75, and at 4.0 it stays at 4.0.
    const auto next = std::find_if(ZoomSteps.begin(), ZoomSteps.end(), [&](double z) { return z > m_zoom + 1e-6; });
    setZoom(next != ZoomSteps.end() ? *next : ZoomSteps.last());
}

void ReportPreview::zoomOut()
{
    // From 0.6 this goes to 0.5, and from 0.5 to 0.25.
    const auto next = std::find_if(ZoomSteps.rbegin(), ZoomSteps.rend(), [&](double z) { return z < m_zoom - 1e-6; });
    setZoom(next != ZoomSteps.rend() ? *next : ZoomSteps.first());
}

void ReportPreview::applyZoom(double zoom)
{
    zoom = std::clamp(zoom, 0.05, 8.0);
    // The page in view stays in view, at the same place within it.
    const double oldStride = pageStride();
    // The position is kept in pages, and it is read before the zoom changes: a value of 1500 with
    // a stride of 1000 is 1.5 pages, which at a new stride of 500 becomes 750.
    const double position = oldStride > 0 ? verticalScrollBar()->value() / oldStride : 0;
    m_zoom = zoom;
    // The range must fit the new size before setValue, or the scroll bar would clamp the new value
    // to the old range.
    updateScrollBars();
    m_scrollingToPage = true;
    verticalScrollBar()->setValue(int(std::lround(position * pageStride())));
    m_scrollingToPage = false;
    viewport()->update();
}

void ReportPreview::updateScrollBars()
{
    const QSizeF page = pageSizePx();
    const double contentWidth = page.width() + 2 * Gap;
    // Each page's slot includes the gap below it, and one more Gap sits above the first page.
    const double contentHeight = pageCount() * pageStride() + Gap;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentWidth)) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentHeight)) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void ReportPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Ground);
    if (pageCount() == 0)
        return;
    const double stride = pageStride();
    const int top = verticalScrollBar()->value();
    // Only the slots that meet the view are drawn: with a stride of 1010, a top of 2500 and a 700
    // px view, first = int(2490 / 1010) = 2 and last = int(3200 / 1010) = 3.
    const int first = std::max(0, int((top - Gap) / stride));
    const int last = std::min(pageCount() - 1, int((top + viewport()->height()) / stride));
    for (int page = first; page <= last; ++page) {
        const QRectF rect = pageRect(page);
        // The shadow is filled first, so the white page covers all of it except a 3 px strip to
        // the right and below.
        painter.fillRect(rect.translated(3, 3), Qt::darkGray);
        painter.fillRect(rect, Qt::white);
        painter.save();
        painter.setClipRect(rect);   // columns past the paper's edge stop there
        drawReportPage(painter, *m_document, page, m_zoom, rect.topLeft());
        painter.restore();
    }
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fitting mode recomputes its zoom for the new viewport size; the ranges are refreshed
    // afterwards for the Ratio mode as well.
    if (m_zoomMode != ZoomMode::Ratio)
        setZoomMode(m_zoomMode);
    updateScrollBars();
}

void ReportPreview::scrollContentsBy(int, int)
{
    // Skipped while showPage or applyZoom set the scroll themselves. Otherwise, when showPage
    // reaches the last page and the bar clamps the value, this probe could name an earlier page.
    if (!m_scrollingToPage && pageCount() > 0) {
        // The page whose slot holds the point a third of the way down the view becomes current: a
        // value of 900 with a 600 px view gives 1100, which with a stride of 1010 is page 1.
        const double probe = verticalScrollBar()->value() + viewport()->height() / 3.0;
        setCurrentPage(std::clamp(int(probe / pageStride()), 0, pageCount() - 1));
    }
    viewport()->update();
}

bool ReportPreview::handleKey(QKeyEvent *event)
{
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: previousPage(); break;
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_Home: firstPage(); break;
    case Qt::Key_End: lastPage(); break;
    // Equal is the unshifted key that carries + on many keyboards, so + works with or without
    // Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomIn(); break;
    case Qt::Key_Minus: zoomOut(); break;
    // An unhandled key returns false, and keyPressEvent then passes it on to QAbstractScrollArea.
    default: return false;
    }
    event->accept();
    return true;
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event))
        QAbstractScrollArea::keyPressEvent(event);
}

void ReportPreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int page = pageAt(event->position().toPoint());
    if (page >= 0)
        emit pageDoubleClicked(page);
}

void ReportPreview::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // The group makes the actions' check marks exclusive, so only one zoom choice is shown as
    // checked.
    QActionGroup group(&menu);
    for (const auto &[caption, zoom] : zoomChoices()) {
        QAction *action = menu.addAction(caption);
        action->setCheckable(true);
        // A ratio is checked only in Ratio mode when it matches the zoom to within 1e-6; 0 and -1
        // are checked by their modes.
        action->setChecked(zoom > 0 ? m_zoomMode == ZoomMode::Ratio && std::abs(m_zoom - zoom) < 1e-6
                                    : m_zoomMode == (zoom == 0 ? ZoomMode::PageWidth : ZoomMode::WholePage));
        group.addAction(action);
        // zoom is copied into the lambda, so each action keeps its own choice.
        connect(action, &QAction::triggered, this, [this, zoom = zoom] {
            if (zoom > 0)
                setZoom(zoom);
            else
                setZoomMode(zoom == 0 ? ZoomMode::PageWidth : ZoomMode::WholePage);
        });
    }
    menu.exec(event->globalPos());
}

void ReportPreview::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl with the wheel zooms one step per event, in or out by the sign of the vertical
        // delta, whatever the delta's size.
        event->angleDelta().y() > 0 ? zoomIn() : zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
