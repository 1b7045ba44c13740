/*
 * Reads spreadsheet files back the way LibreOffice opens them. spreadsheetCells runs the embedded
 * Python script under python3. The script has soffice convert the file headless into a flat
 * OpenDocument spreadsheet in a temporary folder, walks the rows of the first table and prints
 * them as JSON on standard output, which the C++ side parses. Every call uses the one profile from
 * libreOfficeProfileUrl, so only the first conversion in a run pays for creating it.
 */
#include "support/SpreadsheetReader.h"
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Converts the file to a flat OpenDocument spreadsheet and reads its cells.
// argv: soffice, profile folder URL, output folder, import filter, file.
const char *const Script = R"(
import json, os, subprocess, sys
import xml.etree.ElementTree as ET
soffice, profile_url, out, infilter, path = sys.argv[1:6]
subprocess.run([soffice, "-env:UserInstallation=" + profile_url, "--headless", "--infilter=" + infilter,
                "--convert-to", "fods", "--outdir", out, path], capture_output=True, check=True, timeout=600)
T = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
O = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"
X = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"
def text(element):
    parts = [element.text or ""]
    for child in element:
        if child.tag == X + "s":
            parts.append(" " * int(child.get(X + "c", "1")))
        elif child.tag == X + "tab":
            parts.append("\t")
        elif child.tag == X + "line-break":
            parts.append("\n")
        else:
            parts.append(text(child))
        parts.append(child.tail or "")
    return "".join(parts)
name = os.path.splitext(os.path.basename(path))[0] + ".fods"
sheet = next(ET.parse(os.path.join(out, name)).getroot().iter(T + "table"))
rows = []
for row in sheet.iter(T + "table-row"):
    cells = []
    for cell in row.findall(T + "table-cell"):
        repeat = int(cell.get(T + "number-columns-repeated", "1"))
        shown = "\n".join(text(p) for p in cell.findall(X + "p"))
        entry = [cell.get(O + "value-type", ""), cell.get(T + "formula", ""), cell.get(O + "value", ""), shown]
        cells.extend([entry] * min(repeat, 64))
    while cells and cells[-1] == ["", "", "", ""]:
        cells.pop()
    if cells:
        rows.append(cells)
print(json.dumps(rows, ensure_ascii=False))
)";

// Prefers /usr/bin/python3 and otherwise searches PATH; the result is empty when neither finds it.
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

} // namespace

QString libreOfficeProfileUrl()
{
    // The static is created on the first call and removed at program exit, so every call in one
    // run gets the same folder.
    static QTemporaryDir profile;
    // LibreOffice takes the profile as a file URL in -env:UserInstallation, so the local path is
    // turned into one.
    return QUrl::fromLocalFile(profile.path()).toString();
}

QJsonArray spreadsheetCells(const QString &path, const QString &infilter, QString *error)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // Both tools are checked before anything starts, so a missing one yields an install hint
    // instead of a failed process.
    if (soffice.isEmpty() || python().isEmpty()) {
        *error = QStringLiteral("LibreOffice or python3 is missing: install the Debian packages libreoffice-calc-nogui and python3");
        return {};
    }
    // The converted .fods file lands here and is deleted with the folder when the function
    // returns.
    QTemporaryDir out;
    QProcess process;
    // The script is passed with -c, and its five arguments follow in the order it unpacks
    // sys.argv[1:6].
    process.start(python(), {QStringLiteral("-c"), QString::fromUtf8(Script), soffice, libreOfficeProfileUrl(),
                             out.path(), infilter, path});
    // The wait of 600000 ms matches the script's own 600 s limit on soffice. A timeout, a crash
    // and a non-zero exit all end here, the last including a failed soffice run, because
    // check=True makes the script raise. Standard error becomes the reason.
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("LibreOffice could not read %1: %2").arg(path, QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    // Output that does not parse as a JSON array gives an empty array and leaves *error untouched.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}
