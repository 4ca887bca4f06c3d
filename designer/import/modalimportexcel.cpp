/*
 * Reads a workbook into rows of text, previews the first of them as CSV in the chosen encoding,
 * and on Import writes all rows to a CSV file that it hands over by signal. setFile has to run
 * first, as it fills the region, the row count and the scratch folder that the later steps use.
 * The rows stay in Unicode throughout, so a change of encoding starts again from the full text.
 * Preview and written file both get their lines from csvLine, which keeps them alike.
 */
#include "designer/import/modalimportexcel.h"

#include "ui_modalimportcsv.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/csvcells.h"
#include "data/transfer/workbookreader.h"
#include "designer/import/importpreviewrules.h"
#include "platform/sessionfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

modalImportExcel::modalImportExcel(MainHost *mainWindow, omObject *object)
    : importPreviewDialog(mainWindow, object, false, QStringLiteral("modalImportExcel"))
{
}

modalImportExcel::~modalImportExcel() = default;

void modalImportExcel::setFile(const QString &path)
{
    prepare(path);
    const QString unopenable = trText("Unable to open file") + QLatin1Char(' ') + path.toHtmlEscaped();
    QFile test(path);
    if (!test.open(QIODevice::ReadOnly)) {
        showError(unopenable);
        return;
    }
    rowCount = 0;
    scratch = makeScratchDir(QStringLiteral("import"));
    WorkbookReader reader(uiPrefs::dateFormat);
    // Without a scratch folder the reader is not run. Failures other than the three limits end in
    // the plain message, and every failure returns before a preview is built.
    if (!scratch || !reader.read(path, scratch->path())) {
        if (reader.refusal() == WorkbookReader::Refusal::TooMuchText)
            showError(trText("Unable to open file %1 - its texts take more than %2 MB")
                          .arg(path.toHtmlEscaped())
                          .arg(WorkbookReader::maxTextSize / (1024 * 1024)));
        else if (reader.refusal() == WorkbookReader::Refusal::TooManyCells)
            showError(trText("Unable to open file %1 - it holds more than %2 cells to read")
                          .arg(path.toHtmlEscaped())
                          .arg(WorkbookReader::maxCells));
        else if (reader.refusal() == WorkbookReader::Refusal::Inflated)
            showError(trText("Unable to open file %1 - a part of it unpacks to more than %2 times its packed size")
                          .arg(path.toHtmlEscaped())
                          .arg(WorkbookReader::maxInflation));
        else
            showError(unopenable);
        return;
    }
    region = reader.rows();
    rowCount = reader.rowCount();
    columnCount = reader.columnCount();
    const QString separator = host ? host->csvSeparator() : QStringLiteral(";");
    for (int r = 0; r < region.size() && r < importPreview::keptLines; ++r)
        keptText += csvLine(r, separator) + QLatin1String("\r\n");
    // Gathered before readLines, so the reason is already set when the preview is built.
    unreadText = importPreview::unreadCellsText(reader.unreadCells());
    const WorkbookReader::Lines lines = reader.unreadLines();
    if (!lines.isEmpty()) {
        // A single line is given as "7", several as "7-9", from the first to the last.
        const QString range = lines.first == lines.last ? QString::number(lines.first)
                                                        : QStringLiteral("%1-%2").arg(lines.first).arg(lines.last);
        if (!unreadText.isEmpty())
            unreadText += QLatin1String("<br/>");
        unreadText += trText("Lines that cannot be read: %1 - data will not be imported").arg(range);
    }
    readLines();
    if (!unreadText.isEmpty())
        showError(unreadText);
}

void modalImportExcel::encodeLines(QTextCodec *codec)
{
    // What the chosen encoding makes of the rows, "?" where it lacks a character.
    rawData = codec->fromUnicode(keptText);
}

void modalImportExcel::checkLaterLines(QStringList *unreadable, QStringList *wrongLines)
{
    // Every row of the region has its columns: no line of a wrong count follows.
    Q_UNUSED(wrongLines)
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec)
        return;
    for (int r = importPreview::keptLines; r < region.size() && unreadable->size() <= importPreview::namedCells;
         ++r) {
        const QStringList &row = region.at(r);
        // A cell as the import reads it from the file written in the chosen encoding.
        checkCells(
            r + 1,
            [codec, &row](int column) {
                // Encoding and decoding again gives the losses the file will have, such as a
                // letter turned into "?". The cells carry no CSV quoting here, so only line feeds
                // are blanked; removing quotes would damage cells whose own text has them.
                return importPreview::lineFeedsBlanked(codec->toUnicode(codec->fromUnicode(row.value(column))));
            },
            unreadable);
    }
    // One row can add several cells and overshoot. Eleven are left: ten to be named and one that
    // makes unreadCellsText add the ellipsis.
    while (unreadable->size() > importPreview::namedCells + 1)
        unreadable->removeLast();
}

QString modalImportExcel::csvLine(int row, const QString &separator) const
{
    const QStringList &cells = region.at(row);
    QString line = csvCells::line(cells, separator);
    // The header cut drops an empty name after the last separator, which
    // would leave the header a column short of every row.
    if (row == 0 && cells.size() > 1 && cells.last().isEmpty())
        line += QLatin1String("\"\"");
    return line;
}

// Writes every row, header included, in the chosen encoding and returns the path. An empty string
// tells importClicked that there is no file to import, as when the codec or the scratch folder is
// missing or the file cannot be opened.
QString modalImportExcel::writeCsv()
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec || !scratch || !scratch->isValid())
        return QString();
    const QString path = QDir(scratch->path()).filePath(QStringLiteral("import.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    const QString separator = host ? host->csvSeparator() : QStringLiteral(";");
    QString chunk;
    for (int r = 0; r < region.size(); ++r) {
        chunk += csvLine(r, separator) + QLatin1String("\r\n");
        // Writing out after about a million characters keeps a large workbook from being held a
        // second time as one text. The cut falls between rows, so no character made of two UTF-16
        // units is split between two conversions.
        if (chunk.size() > (1 << 20)) {
            file.write(codec->fromUnicode(chunk));
            chunk.clear();
        }
    }
    // The rows gathered since the last full chunk; a small workbook is written entirely here.
    file.write(codec->fromUnicode(chunk));
    file.close();
    return file.error() == QFileDevice::NoError ? path : QString();
}

void modalImportExcel::importClicked()
{
    lockButtons();
    const QString csv = writeCsv();
    if (csv.isEmpty()) {
        showError(trText("Unable to open file") + QLatin1Char(' ')
                  + QDir(scratch ? scratch->path() : QString()).filePath(QStringLiteral("import.csv")).toHtmlEscaped());
        // lockButtons has already run, so Cancel is enabled again to let the user leave the dialog
        // after the failure.
        ui->ctrl_Cancel->setEnabled(true);
        return;
    }
    // The import reads the file during the signal; the folder goes with the dialog.
    emit ImportExcel(importMode(), QString::fromLatin1(codecName), rowCount - 1, csv);
    accept();
}
