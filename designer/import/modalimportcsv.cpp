#include "designer/import/modalimportcsv.h"

#include "ui_modalimportcsv.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/transfer/smartfile.h"
#include "designer/import/importpreviewrules.h"

modalImportCsv::modalImportCsv(MainHost *mainWindow, omObject *object)
    : importPreviewDialog(mainWindow, object, true, QStringLiteral("modalImportCsv"))
{
}

void modalImportCsv::setFile(const QString &path)
{
    prepare(path);
    SmartFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(trText("Unable to open file") + QLatin1Char(' ') + path.toHtmlEscaped());
        return;
    }
    // Records as the importer reads them: a quoted cell may hold line breaks.
    file.setSeparator((host ? host->csvSeparator() : QStringLiteral(";")).toUtf8());
    linesCount = 0;
    QByteArray record;
    for (int attempt = 0;; ++attempt) {
        const int read = file.readRecord(&record);
        if (read == 0)
            break;
        if (read < 0) {
            showError(QStringLiteral("File error %1").arg(attempt));
            return;
        }
        if (++linesCount <= importPreview::keptLines)
            rawData += record + "\r\n";
    }
    --linesCount; // the header
    readLines();
}

void modalImportCsv::importClicked()
{
    lockButtons();
    // Handed over before the dialog closes: the import reads the file at once.
    emit ImportFile(importMode(), QString::fromLatin1(codecName), linesCount, filePath);
    accept();
}
