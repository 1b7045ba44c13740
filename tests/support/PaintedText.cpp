/*
 * Records where text is drawn by rendering a widget onto a paint device whose engine drops every
 * command except text items. Each text item becomes a PaintedText holding the text, its glyph box,
 * the painter's clip and the box mapped onto the device. paintedTexts renders the widget through a
 * painter on a TextRecorder and returns what was collected. toolTipAt sends a tooltip help event
 * and reads whatever tooltip it brought up.
 */
#include "support/PaintedText.h"
#include <QPaintEngine>
#include <QPainter>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextItem>
#include <QToolTip>
#include <QWidget>

namespace {

class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(QList<PaintedText> *texts) : QPaintEngine(AllFeatures), m_texts(texts) {}

    // Begin and end always succeed, and the drawing overrides below do nothing, so only
    // drawTextItem leaves a trace.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        QPainter *p = painter();
        // The box rises by the ascent above the baseline origin and drops by the descent below it;
        // origin y 20, ascent 12, descent 4 gives top 8 and height 16, with the item's advance as
        // width.
        const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // The clip is the painter's clip bounding rectangle in the same coordinates as the box, or
        // a null rectangle when clipping is off.
        m_texts->append({item.text(), box, p->hasClipping() ? p->clipBoundingRect() : QRectF(),
                         p->combinedTransform().mapRect(box)});
    }

private:
    QList<PaintedText> *m_texts;
};

} // namespace

// Only the left and right ends are compared: the box's horizontal span is placed on the clip's top
// edge with zero height, so a box taller than the clip does not count as cut.
bool PaintedText::isCut() const
{
    // Half a pixel for the rounding of glyph advances.
    return !clip.isNull() && !clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(box.left(), clip.top(), box.width(), 0.0));
}

TextRecorder::TextRecorder(QSize size) : m_size(size), m_engine(std::make_unique<RecordingEngine>(&texts)) {}

TextRecorder::~TextRecorder() = default;

QPaintEngine *TextRecorder::paintEngine() const
{
    return m_engine.get();
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // Millimetres at 96 dpi, pixels × 25.4 / 96 in integers, so 2000 pixels gives 529 mm.
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    // With a ratio of 1 the scaled ratio equals Qt's fixed scale factor.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

QList<PaintedText> paintedTexts(QWidget *widget)
{
    TextRecorder recorder(widget->size());
    {
        QPainter painter(&recorder);
        // The painter ends when its scope closes, before recorder.texts is copied out.
        widget->render(&painter);
    }
    return recorder.texts;
}

QString toolTipAt(QWidget *widget, QPoint pos)
{
    // A tooltip fades out after a moment; the next one is read after it has gone.
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000);
    QHelpEvent hover(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    // The help event is delivered at once, so a tooltip it shows is already visible here;
    // otherwise the result is empty.
    QApplication::sendEvent(widget, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
