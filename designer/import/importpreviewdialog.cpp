/*
 * Shows the content of an import file in a table and enables OK only if no check objects.
 * readLines decodes the raw bytes and cuts them into records, then fillPreview maps the header to
 * fields, checks the rows and reports what it found. Rows are checked either as text by checkRow
 * or from their bytes by checkRecord, with the same kinds of message. Both rely on headers,
 * importFields and cellCheck, so matchColumns must have run and the checker must exist before the
 * first row.
 */
#include "designer/import/importpreviewdialog.h"

#include "ui_modalimportcsv.h"

#include "core/mainhost.h"
#include "core/trtext.h"
#include "core/translator.h"
#include "core/uiprefs.h"
#include "data/transfer/csvcells.h"
#include "data/transfer/importvalues.h"
#include "designer/import/importpreviewrules.h"
#include "designer/modalframe.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QHeaderView>
#include <QSet>
#include <QTableWidgetItem>
#include <QTextCodec>

importPreviewDialog::importPreviewDialog(MainHost *host, omObject *object, bool csvRows, const QString &name)
    : sizeSavingDialog(host ? host->mainWidget() : nullptr), ui(std::make_unique<Ui::modalImportCsv>()),
      host(host), object(object), csvRows(csvRows)
{
    ui->setupUi(this);
    setObjectName(name);
    // The dialog deletes itself on closing, so it has to be created with new, and pointers to it
    // must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(host);
    // The stored size is looked up by the object name, which therefore has to be set before.
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 2);
    modalFrame::styleTabs(ui->tabWidget);
    // fillPreview adds a column 1 pixel wide; a larger minimum would widen it.
    ui->tbl_Preview->horizontalHeader()->setMinimumSectionSize(1);
    ui->tbl_Preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (QLabel *label : {ui->label_FileEncoding, ui->label_ReplaceDupl, ui->label_Action})
        label->setText(trText(label->text()));
    // The element type is written out because radio buttons and tool buttons have only a base
    // class in common.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui->radio_Skip, ui->radio_Replace, ui->radio_DontCheck, ui->ctrl_Ok, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    modalFrame::styleButtons(ui->ctrl_Ok, QStringLiteral(":/ctrl/img/ctrl/ok.png"), ui->ctrl_Cancel);
    // Nothing to import before a preview was built.
    ui->ctrl_Ok->setEnabled(false);
}

// Defined here, where Ui::modalImportCsv is a complete type, as the unique_ptr needs for deleting
// it.
importPreviewDialog::~importPreviewDialog() = default;

// Meant to be called once per dialog: a second call would append the encodings again and double
// the connections.
void importPreviewDialog::prepare(const QString &path)
{
    filePath = path;
    Translator *translator = Translator::instance();
    ui->boxEncoding->addItems(importPreview::encodingNames(translator ? translator->language : QString()));
    ui->boxEncoding->setCurrentIndex(0);
    // Set by hand, since no slot is connected yet that would take the name from the box.
    codecName = "UTF-8";
    // Connected after the box is filled; otherwise adding the first items would already change the
    // index and start a reading.
    connect(ui->boxEncoding, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &importPreviewDialog::encodingChanged);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &importPreviewDialog::importClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void importPreviewDialog::encodingChanged()
{
    // The item text itself is the codec name. A name QTextCodec does not know leaves the table
    // without cells and OK disabled.
    codecName = ui->boxEncoding->currentText().toLatin1();
    readLines();
}

void importPreviewDialog::readLines()
{
    // A verdict reached with the previous encoding no longer counts, so OK is locked until
    // fillPreview has checked the newly decoded text.
    ui->ctrl_Ok->setEnabled(false);
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    if (!codec) {
        ui->tbl_Preview->clearContents();
        return;
    }
    encodeLines(codec);
    // The kept records as the importer cuts them: a quoted cell keeps its line breaks.
    lines = csvCells::records(codec->toUnicode(rawData), host ? host->csvSeparator() : QStringLiteral(";"));
    // matchColumns takes the first record as the header, so at least one is required.
    if (!lines.isEmpty())
        fillPreview();
}

Enums::ImportMode importPreviewDialog::importMode() const
{
    // "Don't check" is not tested: it is the result whenever neither of the other two is chosen.
    if (ui->radio_Skip->isChecked())
        return Enums::IM_Skip;
    return ui->radio_Replace->isChecked() ? Enums::IM_Replace : Enums::IM_NoCheck;
}

void importPreviewDialog::lockButtons()
{
    ui->ctrl_Ok->setEnabled(false);
    // fillPreview sets only the state of OK, so Cancel has to be enabled again explicitly.
    ui->ctrl_Cancel->setEnabled(false);
}

void importPreviewDialog::showError(const QString &text)
{
    // Without a host the text is dropped, so callers must not rely on the message alone to stop an
    // import.
    if (host)
        host->messageBox(text, 0, this);
}

void importPreviewDialog::showWarning(const QString &text)
{
    if (host)
        host->messageBox(text, 1, this);
}

void importPreviewDialog::clearPreview()
{
    // clear() removes items and headers but keeps the table's dimensions, hence the two counts set
    // to 0 after it.
    ui->tbl_Preview->clear();
    ui->tbl_Preview->setRowCount(0);
    ui->tbl_Preview->setColumnCount(0);
    ui->ctrl_Ok->setEnabled(false);
}

// Maps the file's columns to fields and returns false when none matches. With the headers "Name",
// empty, "Name", "Foo" and an importable field "Name" only, importFields holds just column 0, and
// columns 1, 2 and 3 are listed as left out.
bool importPreviewDialog::matchColumns()
{
    QTableWidget *table = ui->tbl_Preview;
    const QString separator = host ? host->csvSeparator() : QStringLiteral(";");
    headers = csvCells::header(lines.first(), separator);
    importFields.clear();
    table->clear();
    // The table gets every column of the file, so one index serves headers, importFields and
    // cells. Unmatched columns are hidden later, not removed.
    table->setColumnCount(headers.size());
    // Every name keeps its position, as the importer maps the file's columns;
    // as there, the first column naming a field is the field's, a later one is
    // not imported and so not shown.
    QSet<const omField *> matched;
    leftOutColumns.clear();
    for (int column = 0; column < headers.size(); ++column) {
        const QString &name = headers.at(column);
        if (name.isEmpty()) {
            // Its cells are not imported; a nameless last column only marks
            // a header that ends in the separator.
            if (column + 1 < headers.size())
                leftOutColumns << importPreview::columnName(name, column);
            continue;
        }
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(name));
        omField *field = omObject::fieldByFullName(object, name);
        if (field && omField::isImportable(field->type) && !matched.contains(field)) {
            matched.insert(field);
            importFields.insert(column, field);
        } else {
            leftOutColumns << importPreview::columnName(name, column);
        }
    }
    return !importFields.isEmpty();
}

// Returns an error text when the number of cells differs from the header, else an empty string.
// Cells that cannot be read do not fail the row; they are added to `unreadable`. `values` is
// filled in both cases.
QString importPreviewDialog::checkRow(const QString &line, int number, QStringList *values,
                                      QStringList *unreadable)
{
    const QString separator = host ? host->csvSeparator() : QStringLiteral(";");
    *values = csvCells::cells(line, separator);
    if (values->size() != headers.size()) {
        // The message contains markup, so the cells and the separator are escaped; a "<" in the
        // file would otherwise be taken for a tag.
        QStringList escaped;
        for (const QString &value : qAsConst(*values))
            escaped << value.toHtmlEscaped();
        const QString what = importPreview::wrongCellCountText(number, values->size(), headers.size());
        return what + trText(" - data will not be imported<br/>") + escaped.join(separator.toHtmlEscaped());
    }
    checkCells(number, [values](int column) { return importPreview::importedText(values->at(column)); },
               unreadable);
    return QString();
}

// The caller supplies the text of a cell by column, so the check does not depend on how the row is
// stored. It expects a row with as many cells as the header.
void importPreviewDialog::checkCells(int number, const std::function<QString(int)> &text,
                                     QStringList *unreadable)
{
    for (auto it = importFields.constBegin(); it != importFields.constEnd(); ++it) {
        // Tested before the text is fetched, which saves the work for fields that cannot fail.
        if (importValues::CellCheck::readsAnyText(it.value()))
            continue;
        const QString cell = text(it.key());
        if (!cellCheck->readable(it.value(), cell))
            *unreadable << importPreview::cellName(number, headers.at(it.key()), cell);
    }
}

// Tells whether a record can be cut in its bytes: a quote must encode to that one byte, and the
// separator's bytes must decode to the separator. UTF-8 with ";" passes; UTF-16 does not, as a
// quote takes more than one byte there.
bool importPreviewDialog::bytesKeepAscii(QTextCodec *codec, const QByteArray &separator)
{
    // The answer is kept for the last codec, so a run over many records works it out once. The
    // separator is not compared, so it must stay the same as long as the codec does.
    if (codec != asciiCodec) {
        asciiCodec = codec;
        const QString separatorText = host ? host->csvSeparator() : QStringLiteral(";");
        asciiKept = codec->fromUnicode(QStringLiteral("\"")) == QByteArray("\"")
                    && codec->toUnicode(separator) == separatorText;
    }
    return asciiKept;
}

QString importPreviewDialog::checkRecord(const QByteArray &record, QTextCodec *codec, const QByteArray &separator,
                                         int number, QStringList *unreadable)
{
    // Cut in its bytes where the encoding keeps quotes and the separator as
    // they are; else, or for the message of a wrong count, as text.
    const bool inBytes = bytesKeepAscii(codec, separator);
    if (inBytes)
        csvCells::cut(record, separator, &cells);
    // A wrong count is passed on to checkRow, which decodes the record and cuts it again; its
    // count, not the one from the bytes, decides on the error.
    if (!inBytes || int(cells.size()) != headers.size()) {
        QStringList values;
        return checkRow(codec->toUnicode(record), number, &values, unreadable);
    }
    for (auto it = importFields.constBegin(); it != importFields.constEnd(); ++it) {
        const omField *field = it.value();
        const int column = it.key();
        if (importValues::CellCheck::readsAnyText(field))
            continue;
        const csvCells::Span span = cells[size_t(column)];
        // fromRawData copies nothing: `cell` points into `record` and must not outlive it.
        const QByteArray cell = QByteArray::fromRawData(record.constData() + span.start, span.size);
        // A cell with quotes or a line feed is read as the import takes it.
        const bool asText = cell.contains('"') || cell.contains('\n');
        const QString text = asText ? importPreview::importedText(codec->toUnicode(cell)) : QString();
        // A plain cell is checked straight from its bytes and decoded only if it has to be named
        // in the message.
        if (asText ? !cellCheck->readable(field, text) : !cellCheck->readable(field, cell.constData(), cell.size(), codec))
            *unreadable << importPreview::cellName(number, headers.at(column), asText ? text : codec->toUnicode(cell));
    }
    return QString();
}

void importPreviewDialog::fillRows(int *rowsRead, QStringList *unreadable, QStringList *wrongLines)
{
    QTableWidget *table = ui->tbl_Preview;
    // Rows are set up in advance; fillPreview cuts them down to *rowsRead afterwards.
    table->setRowCount(importPreview::shownRows);
    *rowsRead = 0;
    for (int r = 0; r + 1 < lines.size(); ++r) {
        const bool shown = r < importPreview::shownRows;
        // True once, at the first row beyond the shown ones. If shownRows were 20 and the file had
        // 25 data rows, the pass with r = 20 would add the "..." row and set *rowsRead to 21; rows
        // 20 to 24 would be checked but not shown.
        if (r == importPreview::shownRows) {
            table->setRowCount(importPreview::shownRows + 1);
            table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("...")));
            *rowsRead = r + 1;
            // The import reads every line: the rest are checked unshown.
        }
        if (shown)
            *rowsRead = r + 1; // a failing row is shown empty
        QStringList values;
        // Record 0 is the header and messages count from 1. For r = 2 the record is lines.at(3)
        // and the number in a message is 4.
        const QString error = checkRow(lines.at(r + 1), r + 2, &values, unreadable);
        if (!error.isEmpty()) {
            // The size is compared before adding, so this loop collects at most namedLines + 1
            // errors, however many rows fail.
            if (wrongLines->size() <= importPreview::namedLines)
                *wrongLines << error;
            continue;
        }
        if (!shown)
            continue;
        for (auto it = importFields.constBegin(); it != importFields.constEnd(); ++it)
            table->setItem(r, it.key(), new QTableWidgetItem(importPreview::cellText(
                                            values.at(it.key()), it.value(), uiPrefs::dateFormat)));
    }
    checkLaterLines(unreadable, wrongLines);
}

void importPreviewDialog::noColumnMatched()
{
    // A file in another separator reads as one column: name the setting.
    if (csvRows)
        showError(trText("No column name of the file names a field to import; the columns are cut at the CSV "
                         "separator ( <b>%1</b> ) of the settings")
                      .arg((host ? host->csvSeparator() : QStringLiteral(";")).toHtmlEscaped()));
}

void importPreviewDialog::fillPreview()
{
    QTableWidget *table = ui->tbl_Preview;
    // Repainting is off while the table is filled. Both ways out turn it on again, and a further
    // early return would have to do so too.
    table->setUpdatesEnabled(false);
    // The workbook preview takes the row height as it is.
    table->verticalHeader()->setDefaultSectionSize(csvRows ? qMax(uiPrefs::rowHeight, 1) : uiPrefs::rowHeight);
    if (!matchColumns()) {
        // Hiding belongs to the column's position and can outlast the previous preview, so the
        // columns are shown again here.
        for (int column = 0; column < table->columnCount(); ++column)
            table->setColumnHidden(column, false);
        table->setUpdatesEnabled(true);
        table->setRowCount(0);
        noColumnMatched();
        return;
    }
    int rowsRead = 0;
    // Created before fillRows, whose cell checks use it, and anew for each preview so that it
    // takes the current date format.
    cellCheck = std::make_unique<importValues::CellCheck>(uiPrefs::dateFormat);
    QStringList unreadable;
    QStringList wrongLines;
    fillRows(&rowsRead, &unreadable, &wrongLines);
    const QString error = importPreview::wrongLinesText(wrongLines);
    // Set for each column in both directions, since a column hidden for one encoding may match a
    // field in the next.
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnHidden(column, !importFields.contains(column));
    table->setUpdatesEnabled(true);
    // An empty last column, kept at 1 pixel by the fixed mode. With 3 file columns it gets index
    // 3. matchColumns sets the column count anew, so these columns do not pile up.
    const int filler = table->columnCount();
    table->setColumnCount(filler + 1);
    table->setHorizontalHeaderItem(filler, new QTableWidgetItem(QString()));
    table->horizontalHeader()->setSectionResizeMode(filler, QHeaderView::Fixed);
    table->setColumnWidth(filler, 1);
    table->setRowCount(rowsRead);
    // Left-out columns do not block the import; wrong lines, unreadable cells and a non-empty
    // unreadText do.
    ui->ctrl_Ok->setEnabled(error.isEmpty() && unreadText.isEmpty() && unreadable.isEmpty());
    if (!error.isEmpty())
        table->scrollToBottom();
    QStringList message{error, importPreview::unreadCellsText(unreadable),
                        importPreview::leftOutColumnsText(leftOutColumns)};
    // An empty string equals QString(), so parts without content vanish and leave no stray line
    // breaks in the joined message.
    message.removeAll(QString());
    if (message.isEmpty())
        return;
    // With OK enabled only left-out columns can be left to report, so a warning is enough;
    // otherwise the message tells why the import is blocked.
    if (ui->ctrl_Ok->isEnabled())
        showWarning(message.join(QLatin1String("<br/>")));
    else
        showError(message.join(QLatin1String("<br/>")));
}
