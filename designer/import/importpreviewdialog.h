#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
class QTextCodec;
class omField;
class omObject;
namespace Ui { class modalImportCsv; }

// What the CSV and the workbook import dialogs share: the form, the encodings,
// the duplicate policy and the preview of the kept lines matched to the
// object's fields. Import stays disabled until a preview was built.
class importPreviewDialog : public sizeSavingDialog
{
    Q_OBJECT
public:
    ~importPreviewDialog() override;

protected:
    // csvRows: data rows are cut by the CSV row rule, else by the header rule;
    // the name is the dialog's object name, under which its size is kept.
    importPreviewDialog(MainHost *host, omObject *object, bool csvRows, const QString &name);

    // Fills the encodings and connects the widgets; the first step of setFile.
    void prepare(const QString &path);
    // Decodes the kept lines in the chosen encoding and builds the preview.
    void readLines();
    // The policy for records whose first field exists already.
    Enums::ImportMode importMode() const;
    // Keeps the dialog from a second confirmation while the import runs.
    void lockButtons();
    void showError(const QString &text);

    // Called before the kept lines are decoded with the chosen codec.
    virtual void encodeLines(QTextCodec *codec) { Q_UNUSED(codec) }
    virtual void importClicked() = 0;

    std::unique_ptr<Ui::modalImportCsv> ui;
    MainHost *host;
    omObject *object;
    QString filePath;
    QStringList headers;
    QByteArray rawData;
    QStringList lines;
    QMap<int, omField *> importFields;
    QByteArray codecName = "UTF-8";
    // Why the file's values cannot all be imported; Import stays disabled.
    QString unreadText;

private slots:
    void encodingChanged();

private:
    void fillPreview();
    // Matches the header to fields; false when no column matched.
    bool matchColumns();
    // Fills the data rows; the error text of the first row of a wrong cell count.
    QString fillRows(int *rowsRead);

    bool csvRows;
};
