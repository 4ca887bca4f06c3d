#pragma once

#include "core/enums.h"
#include "data/transfer/csvcells.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class MainHost;
class QTextCodec;
class omField;
class omObject;
namespace Ui { class modalImportCsv; }
namespace importValues { class CellCheck; }

// What the CSV and the workbook import dialogs share: the form, the encodings,
// the duplicate policy and the preview of the kept lines matched to the
// object's fields. Import stays disabled until a preview was built.
class importPreviewDialog : public sizeSavingDialog
{
    Q_OBJECT
public:
    ~importPreviewDialog() override;

protected:
    // csvRows: every data line is checked as the import reads it, not only
    // the shown ones; the name is the dialog's object name, under which its
    // size is kept.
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
    // A box that leaves the import possible (columns left out): a warning.
    void showWarning(const QString &text);
    // Back to no preview, Import disabled.
    void clearPreview();

    // Called before the kept lines are decoded with the chosen codec.
    virtual void encodeLines(QTextCodec *codec) { Q_UNUSED(codec) }
    // Checks the data lines of the file behind the kept ones as checkRow does,
    // adding the error texts of lines of a wrong cell count to `wrongLines`
    // while it holds no more than importPreview::namedLines.
    virtual void checkLaterLines(QStringList *unreadable, QStringList *wrongLines)
    {
        Q_UNUSED(unreadable)
        Q_UNUSED(wrongLines)
    }
    virtual void importClicked() = 0;
    // Cuts data line `number` (the header is line 1) into `values` as the
    // importer does; the error text when their count is not the header's.
    // The matched cells the import cannot read as their field's kind are
    // named in `unreadable`.
    QString checkRow(const QString &line, int number, QStringList *values, QStringList *unreadable);
    // Names in `unreadable` the matched cells of data line `number` that the
    // import cannot read as their field's kind or that their field does not
    // offer; `text` gives a column's cell as the import takes it.
    void checkCells(int number, const std::function<QString(int)> &text, QStringList *unreadable);
    // checkRow for a record as read, in the chosen encoding; cut and checked
    // in its bytes where the encoding keeps quotes and the separator as
    // they are.
    QString checkRecord(const QByteArray &record, QTextCodec *codec, const QByteArray &separator, int number,
                        QStringList *unreadable);
    bool bytesKeepAscii(QTextCodec *codec, const QByteArray &separator);

    std::unique_ptr<Ui::modalImportCsv> ui;
    MainHost *host;
    omObject *object;
    QString filePath;
    QStringList headers;
    QByteArray rawData;
    QStringList lines;
    QMap<int, omField *> importFields;
    // The header's named columns that import nothing, in file order.
    QStringList leftOutColumns;
    QByteArray codecName = "UTF-8";
    // Why the file's values cannot all be imported; Import stays disabled.
    QString unreadText;

private slots:
    void encodingChanged();

private:
    void fillPreview();
    // Matches the header to fields; false when no column matched.
    bool matchColumns();
    // Fills the data rows; the error texts of the first few rows of a wrong
    // cell count go to `wrongLines`, such a row shown empty. A CSV file's
    // lines after the shown rows are checked too.
    void fillRows(int *rowsRead, QStringList *unreadable, QStringList *wrongLines);
    // Says why no column is shown.
    void noColumnMatched();

    bool csvRows;
    std::unique_ptr<importValues::CellCheck> cellCheck; // of the preview being built
    std::vector<csvCells::Span> cells;                   // of the record checkRecord cuts
    QTextCodec *asciiCodec = nullptr;                    // the codec asciiKept was found for
    bool asciiKept = false;                              // its bytes keep quotes and the separator
};
