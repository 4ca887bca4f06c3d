#include "designer/import/modalimportcsv.h"

#include "ui_modalimportcsv.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/transfer/smartfile.h"
#include "designer/import/importpreviewrules.h"

#include <QTextCodec>

modalImportCsv::modalImportCsv(MainHost *mainWindow, omObject *object)
    : importPreviewDialog(mainWindow, object, true, QStringLiteral("modalImportCsv"))
{
}

void modalImportCsv::setFile(const QString &path)
{
    prepare(path);
    SmartFile file(path);
    if (!openRecords(&file)) {
        showError(trText("Unable to open file") + QLatin1Char(' ') + path.toHtmlEscaped());
        return;
    }
    linesCount = 0;
    QByteArray record;
    lastRead = 1;
    while (linesCount < importPreview::keptLines && (lastRead = file.readRecord(&record)) > 0) {
        ++linesCount;
        rawData += record + "\r\n";
    }
    // One pass over the file: the first preview checks the later lines as
    // they are counted, and what it leaves is counted after it.
    if (lastRead >= 0) {
        reading = lastRead > 0 ? &file : nullptr;
        readLines();
        while (reading && lastRead > 0 && (lastRead = file.readRecord(&record)) > 0)
            ++linesCount;
        reading = nullptr;
    }
    if (lastRead < 0) {
        clearPreview();
        showError(QStringLiteral("File error %1").arg(linesCount));
        return;
    }
    --linesCount; // the header
}

bool modalImportCsv::openRecords(SmartFile *file) const
{
    if (!file->open(QIODevice::ReadOnly))
        return false;
    // Records as the importer reads them: a quoted cell may hold line breaks.
    file->setSeparator((host ? host->csvSeparator() : QStringLiteral(";")).toUtf8());
    return true;
}

void modalImportCsv::checkLaterLines(QStringList *unreadable, QStringList *wrongLines)
{
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    SmartFile again(filePath);
    SmartFile *file = reading;
    QByteArray record;
    if (!codec)
        return;
    if (!file) {
        // Every line is kept, or the file is gone, which the import will say.
        if (linesCount < importPreview::keptLines || !openRecords(&again))
            return;
        for (int kept = 0; kept < importPreview::keptLines && again.readRecord(&record) > 0; ++kept) {
        }
        file = &again;
    }
    const QByteArray separator = codec->fromUnicode(host ? host->csvSeparator() : QStringLiteral(";"));
    int number = lines.size(); // the kept lines, empty ones left out
    // On until both messages have named all they name.
    while (unreadable->size() <= importPreview::namedCells || wrongLines->size() <= importPreview::namedLines) {
        const int read = file->readRecord(&record);
        if (file == reading) {
            lastRead = read;
            linesCount += read > 0 ? 1 : 0;
        }
        if (read <= 0)
            break;
        if (record.isEmpty())
            continue;
        const QString error = checkRecord(record, codec, separator, ++number, unreadable);
        while (unreadable->size() > importPreview::namedCells + 1)
            unreadable->removeLast();
        if (!error.isEmpty() && wrongLines->size() <= importPreview::namedLines)
            *wrongLines << error;
    }
}

void modalImportCsv::importClicked()
{
    lockButtons();
    // Handed over before the dialog closes: the import reads the file at once.
    emit ImportFile(importMode(), QString::fromLatin1(codecName), linesCount, filePath);
    accept();
}
