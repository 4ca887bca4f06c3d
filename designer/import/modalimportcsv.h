#pragma once

#include "designer/import/importpreviewdialog.h"

class SmartFile;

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
    // Reads on past the kept lines: setFile's file while the first preview is
    // built, counting them, else the file again.
    void checkLaterLines(QStringList *unreadable, QStringList *wrongLines) override;
    // Opens the file for reading record by record as the importer does.
    bool openRecords(SmartFile *file) const;

    int linesCount = 0;
    SmartFile *reading = nullptr; // setFile's file, past the kept lines
    int lastRead = 0;             // what its last record read gave

};
