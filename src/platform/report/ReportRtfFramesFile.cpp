#include "platform/report/ReportExport.h"
#include "platform/report/ReportRtfFormats.h"

namespace {

// A text object in a frame of its own, fixed on the page exactly where the
// page draws it and of exactly its size: a frame cannot flow onto the next
// page, so none grows; it shows what the page shows.
void rtfFrame(RtfOut &out, const ReportText &text, const RtfFormats &formats)
{
    const RtfSetting setting = formats.asOnPage(text);
    const int height = std::max(1, twips(text.rect.height()));
    // Lines of the text's size, as many as the frame holds, centred in it as on the page.
    const int line = setting.halfPoints * 12;
    const int lines = std::max(1, height / line);
    // No gaps between Chinese and Latin characters, which the page has not.
    out << "{\\pard\\plain\\phpg\\posx" << twips(std::max(0.0, text.rect.left())) << "\\pvpg\\posy"
        << twips(text.rect.top()) << "\\absw" << std::max(1, twips(text.rect.width())) << "\\absh-" << height
        << "\\nowrap\\aspalpha0\\aspnum0";
    if (formats.framed(text))
        out << "\\brdrt\\brdrs\\brdrw10\\brdrl\\brdrs\\brdrw10\\brdrb\\brdrs\\brdrw10\\brdrr\\brdrs\\brdrw10";
    if (const int above = (height - lines * line) / 2; above > 0)
        out << "\\sb" << above;
    out << "\\sl-" << line;
    formats.text(out, text, setting);
    out << "\\par}\n";
}

} // namespace

void writeReportRtfFrames(const ReportDocument &document, const QString &path)
{
    const RtfFormats formats(document);
    RtfOut out;
    formats.header(out);
    out << "\\margl0\\margr0\\margt0\\margb0\n";
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            out << "{\\pard\\plain\\fs2\\page\\par}\n";
        for (const TextLine &line : linesOf(document.pages[size_t(page)])) {
            for (const ReportText &text : textsOnPaper(line, document))
                rtfFrame(out, text, formats);
        }
    }
    out << "}\n";
    writeReportFile(path, out.bytes());
}
