#pragma once
// What a painting drew as text, read from the paint commands themselves
// rather than from the code that chose the texts.
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <memory>

class QWidget;

// One run of text: what it reads, the box its glyphs advance through and the
// clip it was drawn in (both in the painter's coordinates at that moment;
// the clip is null when there was none).
struct PaintedText
{
    QString text;
    QRectF box;
    QRectF clip;
    QRectF onDevice;   // the box where it lands on the device, the painter's transformation applied

    // Some of its glyphs fall outside the clip: the reader sees only a part of it.
    bool isCut() const;
};

// A paint device that keeps the texts drawn on it and nothing else.
class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size = {2000, 2000});
    ~TextRecorder() override;

    QPaintEngine *paintEngine() const override;
    QList<PaintedText> texts;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

// The texts a widget paints, its children included.
QList<PaintedText> paintedTexts(QWidget *widget);

// The tooltip the mouse resting at `pos` of `widget` brings up; empty when none.
QString toolTipAt(QWidget *widget, QPoint pos);
