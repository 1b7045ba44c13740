#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <stdexcept>
#include <vector>

class QDataStream;

// Report units: 18 units to 5 mm, so that a grid column's screen pixels can be
// taken as units and the list keeps the proportions it has on screen.
inline constexpr double ReportUnitsPerMm = 3.6;
// Font sizes are points at screen resolution (96 per inch), expressed in units.
inline constexpr double ReportUnitsPerPoint = 96.0 / 72.0;

// Opening, saving or exporting a report failed; the text is for the error box.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// How a text object looks. Documents keep each distinct style once.
struct ReportStyle
{
    QString fontFamily = QStringLiteral("宋体");
    double fontSize = 10;   // points
    bool bold = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool framed = false;    // frame lines on all four sides
    bool wordWrap = false;
    // The text is a figure of a number column: where it does not fit, paper
    // marks it whole rather than show a part of it.
    bool figure = false;
    // The text is a number of a number column: data files keep it a number.
    // Every number is a figure; a footer's sum is a figure that files keep as
    // a text, so that a spreadsheet's own sum does not count it twice.
    bool number = false;

    bool operator==(const ReportStyle &) const = default;
};

// One text object of a laid-out page: position and size in units from the
// top-left corner of the paper, its text and the index of its style.
struct ReportText
{
    QRectF rect;
    QString text;
    int style = 0;

    bool operator==(const ReportText &) const = default;
};

// The text objects of one page, kept compactly (the characters of all texts
// in one buffer) because a long list has thousands of pages.
class ReportPage
{
public:
    int count() const { return int(m_items.size()); }
    ReportText text(int index) const;
    QList<ReportText> texts() const;
    void append(const ReportText &text);
    void setTexts(const QList<ReportText> &texts);
    // Drops the spare capacity left by appending.
    void squeeze();

    bool operator==(const ReportPage &other) const;

    void write(QDataStream &out) const;
    // False when the stream is short or its contents do not hold together.
    bool read(QDataStream &in, int styleCount);

private:
    struct Item
    {
        float x, y, width, height;
        quint32 start, length;   // the text's characters in m_chars
        qint32 style;
        bool operator==(const Item &) const = default;
    };
    std::vector<Item> m_items;
    QString m_chars;
};

// A laid-out report: the same pages are drawn on screen, printed, saved and exported.
struct ReportDocument
{
    QSizeF pageSize;                 // the paper, in units
    QList<ReportStyle> styles;
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The index of `style`, adding it when the document does not have it yet.
    int styleIndex(const ReportStyle &style);
    QSizeF paperMm() const { return pageSize / ReportUnitsPerMm; }

    // The report in this program's own file format; both throw ReportError.
    void save(const QString &path) const;
    static ReportDocument load(const QString &path);

    bool operator==(const ReportDocument &other) const = default;
};
