#pragma once

#include "core/enums.h"

#include <QObject>
#include <QString>

#include <functional>

class MainHost;
class omObject;
class QWidget;

// An import dialog as the object pane uses it: it previews a file and reports
// the confirmed import. The real CSV and workbook dialogs and test fakes
// implement it; it lives as long as its widget.
class importDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~importDialog() override = default;

    // Opens and previews the file.
    virtual void setFile(const QString &path) = 0;
    // The dialog window, shown without being modal.
    virtual QWidget *widget() = 0;

signals:
    // The CSV dialog's confirmation.
    void ImportFile(Enums::ImportMode mode, QString encodingName, int lineCount, QString filePath);
    // The workbook dialog's confirmation: the workbook converted to a CSV
    // file with its count of data lines.
    void ImportExcel(Enums::ImportMode mode, QString encodingName, int lineCount, QString filePath);
};

// Where the object pane gets its import dialogs. An unset maker gives no
// dialog: the import then does nothing.
struct importDialogs
{
    std::function<importDialog *(MainHost *host, omObject *object)> makeCsv;
    std::function<importDialog *(MainHost *host, omObject *object)> makeExcel;

    static importDialogs &current();
};
