// The CSV import dialog previewing a file of 1,000,000 lines (8 columns), one
// counting pass over every record, beside a bare loop of the importer's
// record reader over the same file. Then one combination cell of 64,000
// items, previewed by the dialog and stored as the import stores it, beside
// the bare cut of the cell at its commas. Each figure is the median of the
// runs.

#include "bench/benchhost.h"
#include "bench/importbench.h"
#include "bench/benchtext.h"
#include "data/transfer/importvalues.h"
#include "data/transfer/smartfile.h"
#include "designer/import/modalimportcsv.h"
#include "model/fields/omcombifield.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Counts the header too, so generate() writes 999,999 data rows after it and reference() expects
// the full number.
const int Lines = 1000000;
const int Repeats = 5;

bool generate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk = "F1;F2;F3;F4;F5;F6;F7;F8\r\n";
    quint32 seed = 7;
    for (int i = 1; i < Lines; ++i) {
        // The fourth field is quoted and holds a semicolon, so a reader that cut at every
        // semicolon would see nine fields instead of eight.
        chunk += benchWord(seed) + ' ' + benchWord(seed) + ';' + QByteArray::number(seed % 100000) + ";01.02.2020;\""
                 + benchWord(seed) + "; " + benchWord(seed) + "\";" + benchWord(seed) + ';'
                 + QByteArray::number(seed % 1000) + ';' + benchWord(seed) + ';' + benchWord(seed) + "\r\n";
        // Written out whenever it passes 1 MB, which keeps the memory small and the number of
        // writes low.
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    // The single writes aren't checked; an error from any of them is still set here.
    return file.error() == QFileDevice::NoError;
}

// The preview is timed as part of setFile(), together with building the dialog. Deleting the
// dialog comes after the time is taken.
double ours(BenchHost &host, omObject *object, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    auto *dialog = new modalImportCsv(&host, object);
    dialog->setFile(path);
    const double ms = timer.nsecsElapsed() / 1e6;
    delete dialog;
    return ms;
}

double reference(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    SmartFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray record;
    int records = 0;
    while (file.readRecord(&record) > 0)
        ++records;
    const double ms = timer.nsecsElapsed() / 1e6;
    // A wrong record count gives -1, so a reader that stopped early can't pass as a fast one.
    return records == Lines ? ms : -1;
}

const int CombinationItems = 64000;

// "0, 1, 2, …": every item one of the field's values, and none twice.
QString combinationCell()
{
    QStringList items;
    for (int i = 0; i < CombinationItems; ++i)
        items << QString::number(i);
    return items.join(QLatin1String(", "));
}

// Times the preview and the conversion to the stored form together. The field is taken by
// position: combinationCase() must add the combination field second, or the cast would be wrong.
double combinationOurs(BenchHost &host, omObject *object, const QString &path, const QString &cell)
{
    QElapsedTimer timer;
    timer.start();
    auto *dialog = new modalImportCsv(&host, object);
    dialog->setFile(path);
    const auto *field = static_cast<const omCombiField *>(object->fields.at(1));
    const QString stored = importValues::storedCombination(cell, field->variants);
    const double ms = timer.nsecsElapsed() / 1e6;
    delete dialog;
    // Stored items look like "#0##1##2#", where three items have two "##" between them; 64,000
    // items must therefore have 63,999.
    return stored.count(QLatin1String("##")) == CombinationItems - 1 ? ms : -1;
}

// Cuts and trims without looking anything up in the field's values, and counts the items that
// aren't empty to prove the cut complete.
double combinationReference(const QString &cell)
{
    QElapsedTimer timer;
    timer.start();
    int items = 0;
    for (const QString &item : cell.split(QLatin1Char(',')))
        items += item.trimmed().isEmpty() ? 0 : 1;
    const double ms = timer.nsecsElapsed() / 1e6;
    return items == CombinationItems ? ms : -1;
}

bool combinationCase(BenchHost &host, const QString &path)
{
    const QString cell = combinationCell();
    QFile file(path);
    // The columns are separated by semicolons, so the commas stay inside one cell and need no
    // quotes.
    if (!file.open(QIODevice::WriteOnly) || file.write("F1;C\r\nx;" + cell.toUtf8() + "\r\n") < 0)
        return false;
    file.close();
    omObject object(13, QStringLiteral("Colours"), 20);
    object.fields << omField::create(1, 1, QStringLiteral("F1"));
    auto *field = static_cast<omCombiField *>(omField::create(Enums::FT_Combi, 2, QStringLiteral("C")));
    // The same numbers as in the cell, so every item is found among the variants.
    for (int i = 0; i < CombinationItems; ++i)
        field->variants << QString::number(i);
    object.fields << field;
    QList<double> mine;
    QList<double> theirs;
    for (int r = 0; r < Repeats; ++r) {
        mine << combinationOurs(host, &object, path, cell);
        theirs << combinationReference(cell);
    }
    // The dialogs work on this object, so its fields are deleted only after the last run.
    qDeleteAll(object.fields);
    if (mine.contains(-1) || theirs.contains(-1) || !host.lastMessage.isEmpty()) {
        std::fprintf(stderr, "a combination run failed: %s\n", qPrintable(host.lastMessage));
        return false;
    }
    printCase("combi_64k_items", mine, theirs);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    if (!generate(path))
        return 1;
    omObject object(12, QStringLiteral("Orders"), 20);
    // The eight fields carry the names in the generated header, F1 to F8.
    addEightFields(object);
    BenchHost host;
    QList<double> mine;
    QList<double> theirs;
    for (int r = 0; r < Repeats; ++r) {
        mine << ours(host, &object, path);
        theirs << reference(path);
    }
    // ours() has no failure value of its own; a problem in the dialog shows as a message left at
    // the host.
    if (theirs.contains(-1) || !host.lastMessage.isEmpty()) {
        std::fprintf(stderr, "a run failed: %s\n", qPrintable(host.lastMessage));
        return 1;
    }
    printCase("csv_1M_lines", mine, theirs);
    qDeleteAll(object.fields);
    // Uses the same host, whose lastMessage is known to be empty here, so a message found
    // afterwards comes from the combination runs.
    return combinationCase(host, dir.filePath(QStringLiteral("combination.csv"))) ? 0 : 1;
}
