// The object pane's CSV export: the file name, the request for the rows that
// pass the filters, and the file written from the engine's answer.
#include "runtime/pane/formsdi.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/csvcells.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/csvexportlines.h"
#include "widgets/interaction/interaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QVector>

namespace
{
const char crlf[] = "\r\n";

// A piece of bytes read in place.
struct BytesView {
    const char *data = nullptr;
    int size = 0;
};

// The pieces of bytes between the separators, read in place: they last as
// long as the bytes do. One empty piece for no bytes.
void splitInPlace(const QByteArray &bytes, const QByteArray &sep, QVector<BytesView> *pieces)
{
    pieces->resize(0);
    int at = 0;
    for (int next = bytes.indexOf(sep); next >= 0; next = bytes.indexOf(sep, at)) {
        pieces->append({bytes.constData() + at, next - at});
        at = next + sep.size();
    }
    pieces->append({bytes.constData() + at, bytes.size() - at});
}

// Writes bytes through a save file; false, with the error, when any step failed.
bool saveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Lines written through a save file as they come, in blocks: memory stays
// the size of a block, and the file appears whole or not at all.
class csvFileWriter
{
public:
    explicit csvFileWriter(const QString &path) : file(path) {}
    bool open() { return file.open(QIODevice::WriteOnly); }
    void writeLine(const QString &line)
    {
        pending += line;
        pending += QLatin1String(crlf);
        if (pending.size() >= BlockChars)
            flush();
    }
    // False when any write failed or the file could not be put in place.
    bool commit()
    {
        flush();
        return ok && file.commit();
    }
    QString errorString() const { return file.errorString(); }

private:
    static const int BlockChars = 1 << 18;
    void flush()
    {
        const QByteArray bytes = pending.toUtf8();
        pending.truncate(0);
        if (ok && file.write(bytes) != bytes.size())
            ok = false;
    }
    QSaveFile file;
    QString pending;
    bool ok = true;
};
}

QList<int> formSdi::exportFieldIds() const
{
    return listArea->listFieldIds + listArea->otherFieldIds;
}

bool formSdi::exportHeader(QString *header) const
{
    QStringList names;
    for (int id : exportFieldIds()) {
        omField *field = omObject::fieldById(object, id);
        if (!field)
            return false;
        names << field->fullName();
    }
    *header = csvCells::line(names, mainWindow->csvSeparator());
    return true;
}

void formSdi::showSaveError(const QString &path, const QString &error)
{
    mainWindow->messageBox(trText(QStringLiteral("Unable to save file")) + QLatin1Char(' ') + path
                               + QLatin1Char(':') + error,
                           0, this);
}

void formSdi::exportToCSV()
{
    if (!mainWindow || !object || table.isEmpty())
        return;
    const QString name = object->name + QStringLiteral(".csv");
    const QString folder = mainWindow->lastFolder();
    const QString proposed = folder.isEmpty() ? name : QDir(folder).filePath(name);
    const QString path = Interaction::current().saveFileName(this, trText(QStringLiteral("Choose CSV file")),
                                                             proposed, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    mainWindow->setLastFolder(QFileInfo(path).absolutePath());
    QString header;
    if (!exportHeader(&header))
        return;
    if (listArea->isEmpty()) {
        QString error;
        if (!saveBytes(path, header.toUtf8(), &error))
            showSaveError(path, error);
        return;
    }
    const QString sep = mainWindow->csvSeparator();
    QStringList columns{QString::number(listArea->objectId) + Str::sepRef() + QStringLiteral("0")};
    columns << listArea->listColumnRefs << listArea->otherColumnRefs;
    const QStringList parts{path, table, sep, header, columns.join(Str::sepList()), filterPart(-1),
                            listArea->sortOrder()};
    mainWindow->showProgress(true, false, false);
    emit RequestData(Enums::RC_ExportCsv, parts.join(Str::sepParts()).toUtf8());
}

void formSdi::exportProgressTimeout()
{
    if (!progressPattern.isEmpty() && mainWindow)
        mainWindow->setProgressText(progressPattern.arg(QString::number(progressIndex), progressCount));
}

void formSdi::writeCsvAnswer(const QByteArray &data)
{
    mainWindow->endProgress();
    QPointer<formSdi> self(this);
    QString path;
    QString error;
    QList<QByteArray> failed;
    const bool written = writeCsvRows(data, &path, &failed, &error);
    if (!self)
        return;
    exportTimer.stop();
    progressPattern.clear();
    if (hostAlive)
        mainWindow->hideProgress();
    if (!written || !hostAlive)
        return;
    if (!error.isEmpty())
        showSaveError(path, error);
    else if (!failed.isEmpty())
        reportFailedRows(path, failed);
}

bool formSdi::writeCsvRows(const QByteArray &data, QString *path, QList<QByteArray> *failed, QString *error)
{
    const QByteArray partSep = Str::sepParts().toUtf8();
    const int split = data.indexOf(partSep);
    if (split < 0 || data.indexOf(partSep, split + partSep.size()) >= 0)
        return false;
    *path = QString::fromUtf8(data.left(split));
    QString header;
    if (path->isEmpty() || !exportHeader(&header))
        return false;
    QList<omField *> fields;
    for (int id : exportFieldIds())
        fields << omObject::fieldById(object, id);

    csvFileWriter file(*path);
    if (!file.open()) {
        *error = file.errorString();
        return true;
    }
    const QString sep = mainWindow->csvSeparator();
    const QByteArray sepBytes = sep.toUtf8();
    const QByteArray cellSep = Str::sepList().toUtf8();
    const int rowsAt = split + partSep.size();
    const QByteArray rows = QByteArray::fromRawData(data.constData() + rowsAt, data.size() - rowsAt);
    file.writeLine(header);

    progressPattern = trText(QStringLiteral("Record %1 from %2"));
    progressIndex = 0;
    progressCount = QString::number(rows.count(crlf) + 1);
    exportTimer.start(10);
    // The count shows at once, not only after the first tick.
    exportProgressTimeout();
    QPointer<formSdi> self(this);
    csvExportLines::CellTexts texts(fields.size(), sep, [this, &fields](int column, const QString &value) {
        return mainWindow->displayValue(value, object, fields.at(column), false, true);
    });
    QVector<BytesView> cells;
    std::vector<csvCells::Span> lineCells; // a row read as a CSV line
    QString line;
    // The timer cannot fire while the rows are written unless the host runs
    // events: its turn is also looked for here, so the count moves on.
    QElapsedTimer sinceText;
    sinceText.start();
    // The rows are read in place (one array set over each row's bytes in
    // turn) and written as they are converted.
    QByteArray row;
    for (int index = 0, at = 0; at >= 0; ++index) {
        const int end = rows.indexOf(crlf, at);
        row.setRawData(rows.constData() + at, uint((end < 0 ? rows.size() : end) - at));
        at = end < 0 ? -1 : end + 2;
        progressIndex = index;
        if (index % 2 == 0) {
            if (sinceText.elapsed() >= exportTimer.interval()) {
                exportProgressTimeout();
                sinceText.restart();
            }
            mainWindow->endProgress();
            if (!self || !hostAlive)
                return false;
        }
        splitInPlace(row, cellSep, &cells);
        if (cells.size() != fields.size()) {
            csvCells::cut(row, sepBytes, &lineCells);
            cells.resize(0);
            for (const csvCells::Span &cell : lineCells)
                cells.append({row.constData() + cell.start, cell.size});
        }
        if (cells.size() != fields.size()) {
            *failed << QByteArray(row.constData(), row.size());
            continue;
        }
        line.truncate(0);
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0)
                line += sep;
            texts.append(c, cells.at(c).data, cells.at(c).size, &line);
        }
        file.writeLine(line);
    }
    if (!file.commit())
        *error = file.errorString();
    return true;
}

void formSdi::reportFailedRows(const QString &path, const QList<QByteArray> &failed)
{
    const QFileInfo info(path);
    const QString failPath = info.dir().filePath(QStringLiteral("fail_%1").arg(info.fileName()));
    QByteArray bytes;
    for (const QByteArray &row : failed)
        bytes += row + crlf;
    QString error;
    if (saveBytes(failPath, bytes, &error))
        mainWindow->messageBox(trText(QStringLiteral("Export completed. Failed to export %1 records (see file %2)."))
                                   .arg(failed.size())
                                   .arg(QDir::toNativeSeparators(failPath)),
                               1, this);
    else
        mainWindow->messageBox(trText(QStringLiteral("Export completed. Failed to export %1 records."))
                                       .arg(failed.size())
                                   + QLatin1Char(' ') + trText(QStringLiteral("Unable to save file"))
                                   + QLatin1Char(' ') + failPath + QLatin1Char(':') + error,
                               1, this);
}
