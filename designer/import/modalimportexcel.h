#pragma once

#include "designer/import/importpreviewdialog.h"

#include <QList>
#include <QStringList>

#include <memory>

class QTemporaryDir;

// The CSV import dialog's twin for a workbook: the current region around the
// first used cell of the first sheet, previewed by the same rules. The import
// reads CSV only, so Import writes the region as a CSV file into a private
// folder that lives as long as the dialog, and hands that file over.
class modalImportExcel : public importPreviewDialog
{
    Q_OBJECT
public:
    modalImportExcel(MainHost *mainWindow, omObject *object);
    ~modalImportExcel() override;

    // Reads the workbook once, right after the dialog is shown.
    void setFile(const QString &path);

    // Rows of the region, the header row included, and its columns.
    int rowCount = 0;
    int columnCount = 0;

signals:
    void ImportExcel(Enums::ImportMode importMode, QString codec, int linesCount, QString xlsFilePath);

private:
    void encodeLines(QTextCodec *codec) override;
    // The region's rows after the kept ones, checked as the kept ones are.
    void checkLaterLines(QStringList *unreadable, QStringList *wrongLines) override;
    void importClicked() override;
    // A row of the region as a CSV line without its end.
    QString csvLine(int row, const QString &separator) const;
    // The region as CSV in the chosen encoding; empty when it cannot be written.
    QString writeCsv();

    std::unique_ptr<QTemporaryDir> scratch; // private (0700), removed with the dialog
    QList<QStringList> region;
    QString keptText; // the kept rows as CSV lines, each ending with CR LF
};
