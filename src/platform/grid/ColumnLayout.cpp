/*
 * Turns a grid's column settings into a line-based text and back, and loads or saves that text as
 * a grid's layout file. toText writes a signature line and then one "[column]" block of escaped
 * key=value lines per column. fromText reads that format and rejects the whole text on any bad
 * line, on a missing signature, or on a block that lacks field, title, width or visible.
 * fitToDesign matches stored columns to the grid's design columns by field name.
 * restoreColumnLayout and storeColumnLayout connect these to the disk, and storing skips the write
 * when nothing would change.
 */
#include "platform/grid/ColumnLayout.h"
#include "platform/files/FileSaving.h"
#include "platform/grid/DataGrid.h"
#include <QFile>
#include <QFileInfo>

namespace {

// fromText requires this, after trimming, as the first line that is neither blank nor a comment.
const QString Signature = QStringLiteral("daiji-grid-columns 1");
const QString ColumnHeading = QStringLiteral("[column]");
// A layout file larger than this (1 MiB) is not parsed and is treated as damaged.
constexpr qint64 LargestLayoutFile = 1 << 20;
// A stored width outside 0..10000 makes fromText reject the file.
constexpr int WidestColumn = 10000;

// A real newline becomes the two characters backslash and n, so a value never spans lines; '='
// needs no escape because fromText splits a line at its first '=' only.
QString escaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// A trailing lone backslash or an unknown escape such as "\x" gives nothing, and fromText then
// rejects the whole text.
std::optional<QString> unescaped(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

struct Named
{
    const char *name;
    int value;
};

// Only pure horizontal alignments have names, so a column whose masked alignment matches none of
// them writes no align line.
const Named Alignments[] = {
    {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};
const Named FooterKinds[] = {
    {"none", int(FooterKind::None)}, {"text", int(FooterKind::Text)},
    {"count", int(FooterKind::Count)}, {"sum", int(FooterKind::Sum)}};

// An empty result tells toText to leave the key out.
template <size_t N>
QString nameOf(const Named (&table)[N], int value)
{
    for (const Named &entry : table)
        if (entry.value == value)
            return QLatin1String(entry.name);
    return {};
}

// The match is exact and case-sensitive, so "Left" is unknown and take rejects it.
template <size_t N>
std::optional<int> valueOf(const Named (&table)[N], const QString &name)
{
    for (const Named &entry : table)
        if (name == QLatin1String(entry.name))
            return entry.value;
    return std::nullopt;
}

// One column block being read: the keys seen so far.
struct ColumnReader
{
    GridColumn column;
    // Only these four keys are required; the align and footer keys are optional and otherwise keep
    // what GridColumn starts with.
    bool hasField = false, hasTitle = false, hasWidth = false, hasVisible = false;

    bool complete() const { return hasField && hasTitle && hasWidth && hasVisible; }

    // Returns false for an invalid value, which fails the whole load; a repeated key overwrites
    // the earlier value.
    bool take(const QString &key, const QString &value)
    {
        if (key == QLatin1String("field")) {
            column.fieldName = value;
            // An empty field name is invalid because fitToDesign matches columns by this name.
            return hasField = !value.isEmpty();
        }
        if (key == QLatin1String("title")) {
            column.title = value;
            return hasTitle = true;
        }
        if (key == QLatin1String("width")) {
            bool ok = false;
            column.width = value.toInt(&ok);
            // "120" passes, but "-5", "10001" and "12px" fail.
            return hasWidth = ok && column.width >= 0 && column.width <= WidestColumn;
        }
        if (key == QLatin1String("visible")) {
            // Only exactly "yes" or "no" is valid, so "Yes" fails.
            column.visible = value == QLatin1String("yes");
            return hasVisible = column.visible || value == QLatin1String("no");
        }
        if (key == QLatin1String("align")) {
            const auto alignment = valueOf(Alignments, value);
            column.alignment = Qt::Alignment(alignment.value_or(0));
            return alignment.has_value();
        }
        if (key == QLatin1String("footer")) {
            const auto kind = valueOf(FooterKinds, value);
            column.footer.kind = FooterKind(kind.value_or(0));
            return kind.has_value();
        }
        if (key == QLatin1String("footer-text")) {
            column.footer.text = value;
            return true;
        }
        if (key == QLatin1String("footer-field")) {
            column.footer.fieldName = value;
            return true;
        }
        if (key == QLatin1String("footer-color")) {
            // Reads names as written by QColor::name(), such as "#ff0000"; an invalid colour
            // rejects the file.
            column.footer.color = QColor::fromString(value);
            return column.footer.color.isValid();
        }
        return true; // a key of a later version
    }
};

// Whether the file at `path` holds exactly `bytes`.
bool fileHolds(const QString &path, const QByteArray &bytes)
{
    // A file that cannot be opened counts as not holding the bytes, so a save is attempted;
    // comparing sizes first avoids reading a file of another length.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

} // namespace

QString ColumnLayout::toText(const QList<GridColumn> &columns)
{
    // fromText skips this comment line, as it skips every line starting with '#'.
    QString text = Signature + QLatin1Char('\n');
    text += QLatin1String("# Columns of a list grid, one block per column in grid order.\n");
    const auto line = [&text](const char *key, const QString &value) {
        text += QLatin1String(key) + QLatin1Char('=') + escaped(value) + QLatin1Char('\n');
    };
    for (const GridColumn &column : columns) {
        text += QLatin1Char('\n') + ColumnHeading + QLatin1Char('\n');
        line("field", column.fieldName);
        line("title", column.title);
        // A negative width is written as 0 so that it passes fromText's range check.
        line("width", QString::number(qMax(0, column.width)));
        line("visible", column.visible ? QStringLiteral("yes") : QStringLiteral("no"));
        const QString alignment = nameOf(Alignments, int(column.alignment & Qt::AlignHorizontal_Mask));
        if (!alignment.isEmpty())
            line("align", alignment);
        // Footer keys are written only when the footer kind is not none; text, field and colour
        // are written only when they are set.
        if (column.footer.kind != FooterKind::None) {
            line("footer", nameOf(FooterKinds, int(column.footer.kind)));
            if (!column.footer.text.isEmpty())
                line("footer-text", column.footer.text);
            if (!column.footer.fieldName.isEmpty())
                line("footer-field", column.footer.fieldName);
            if (column.footer.color.isValid())
                line("footer-color", column.footer.color.name());
        }
    }
    return text;
}

std::optional<QList<GridColumn>> ColumnLayout::fromText(const QString &text)
{
    QList<GridColumn> columns;
    ColumnReader block;
    bool inBlock = false;
    bool signed_ = false;
    // Returns true when no block is open and false when a required key is missing; otherwise it
    // keeps the column and resets the reader for the next heading.
    const auto finishBlock = [&] {
        if (!inBlock)
            return true;
        if (!block.complete())
            return false;
        columns << block.column;
        block = {};
        inBlock = false;
        return true;
    };
    // Splitting at '\n' and dropping a trailing '\r' accepts both LF and CRLF files.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a '#' in the first column marks a comment; blank and comment lines are skipped even
        // before the signature.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!signed_) {
            if (line.trimmed() != Signature)
                return std::nullopt;
            signed_ = true;
            continue;
        }
        if (line.trimmed() == ColumnHeading) {
            if (!finishBlock())
                return std::nullopt;
            inBlock = true;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A key line before any heading, or one with nothing before its '=', rejects the text.
        if (!inBlock || equals <= 0)
            return std::nullopt;
        const auto value = unescaped(line.mid(equals + 1));
        // Only the key is trimmed, so "title = X" gives the title " X".
        if (!value || !block.take(line.left(equals).trimmed(), *value))
            return std::nullopt;
    }
    // Text with no signature, including empty text, is rejected; a signature with no blocks gives
    // an empty list.
    if (!signed_ || !finishBlock())
        return std::nullopt;
    return columns;
}

// Stored columns are kept in stored order when an unused design column has the same field ignoring
// case, and they take the design's spelling. Unmatched stored columns are dropped and unused
// design columns are appended. For example, stored [B, a, X] with design [A, B, C] gives [B, A
// carrying a's settings, C].
QList<GridColumn> ColumnLayout::fitToDesign(const QList<GridColumn> &stored, const QList<GridColumn> &design)
{
    if (design.isEmpty())
        return stored;
    QList<GridColumn> result;
    // Marks each design column once it is claimed, so a second stored column with the same field
    // is dropped.
    QList<bool> used(design.size(), false);
    for (const GridColumn &column : stored) {
        for (qsizetype i = 0; i < design.size(); ++i) {
            if (!used[i] && design[i].fieldName.compare(column.fieldName, Qt::CaseInsensitive) == 0) {
                used[i] = true;
                result << column;
                result.last().fieldName = design[i].fieldName;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < design.size(); ++i)
        if (!used[i])
            result << design[i];
    return result;
}

// With no file the grid is left untouched; a file that cannot be opened, is too large or does not
// parse resets the grid to its design columns and reports Damaged.
LayoutLoad restoreColumnLayout(DataGrid *grid, const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return LayoutLoad::Missing;
    std::optional<QList<GridColumn>> stored;
    if (file.open(QIODevice::ReadOnly) && file.size() <= LargestLayoutFile)
        stored = ColumnLayout::fromText(QString::fromUtf8(file.readAll()));
    if (!stored) {
        grid->setColumns(grid->designColumns());
        return LayoutLoad::Damaged;
    }
    grid->setColumns(ColumnLayout::fitToDesign(*stored, grid->designColumns()));
    return LayoutLoad::Loaded;
}

// Returns true when the layout was saved or needed no saving; on failure the reason goes into
// *reason when one is given.
bool storeColumnLayout(const DataGrid *grid, const QString &fileName, QString *reason)
{
    // Most windows close with their columns as they opened, from their file
    // or, without one, from their design: nothing to save, so nothing that
    // can fail on a full disk or a read-only one.
    if (!QFileInfo::exists(fileName) && grid->columns() == grid->designColumns())
        return true;
    const QByteArray layout = ColumnLayout::toText(grid->columns()).toUtf8();
    // An unchanged layout is not rewritten, so closing the window cannot fail on a full or
    // read-only disk.
    if (fileHolds(fileName, layout))
        return true;
    const std::optional<QString> failure = saveWholeFile(fileName, layout);
    if (failure && reason)
        *reason = *failure;
    return !failure;
}
