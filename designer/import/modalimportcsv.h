#pragma once

#include "designer/import/importpreviewdialog.h"

// Previews a CSV file before its records are imported into one object: the
// encoding, the duplicate policy and the first lines matched to the fields.
// It imports nothing itself: Import hands the file over through ImportFile.
class modalImportCsv : public importPreviewDialog
{
    Q_OBJECT
public:
    modalImportCsv(MainHost *mainWindow, omObject *object);

    // Reads the file once, right after the dialog is shown.
    void setFile(const QString &path);

signals:
    void ImportFile(Enums::ImportMode importMode, QString codec, int linesCount, QString csvFilePath);

private:
    void importClicked() override;

    int linesCount = 0;
};
