/*
 * Writes one record's texts, pictures and files into the workbook, worksheet by worksheet from the
 * last to the first. processRecord first reads the markers of all worksheets and has the driver
 * turn them into values, keeping a set of maps for each, and only then writes; writeMaps starts
 * from maps already in the state and gives the same ones to every worksheet. Both write through
 * writeSheet, which does texts, then pictures, then files. Failing to reach a worksheet's cells
 * gives up the whole document and comes back as false.
 */
#include "documents/excel/excelrecordfill.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/documentfiles.h"
#include "documents/documentstate.h"
#include "documents/excel/excelbackend.h"
#include "runtime/documenthost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

excelRecordFill::excelRecordFill(excelBackEnd &b) : backEnd(b) {}

// Only the form of the path is tested here; whether the file exists is left to insertPicture. A
// relative name is joined to the resource folder inside the current project's folder.
QString excelRecordFill::picturePath(const QString &value) const
{
    if (QFileInfo(value).isAbsolute())
        return QDir::toNativeSeparators(value);
    MainHost *main = backEnd.mainWindow();
    const QString project = main ? main->projectDir(main->currentProject(), false) : QString();
    return QDir::toNativeSeparators(QDir(QDir(project).filePath(Str::resourceSuffix())).filePath(value));
}

void excelRecordFill::countField(bool counted)
{
    if (!counted)
        return;
    // The running number is kept as text in the progress name, which processRecord starts at "1".
    ++field;
    backEnd.exportState().progressName = QString::number(field);
}

bool excelRecordFill::processRecord()
{
    documentState &state = backEnd.exportState();
    documentDriver &engine = backEnd.engine();
    excelSearch &search = backEnd.layer();
    MainHost *main = backEnd.mainWindow();
    if (!backEnd.alive())
        return false;
    const int sheets = search.sheetCount();
    // The result and balance views keep a picked digit as text.
    const bool spreadsheet = backEnd.hostKind() != documentHost::linkHost;
    // Reading all worksheets before writing any gives the progress its total up front and keeps a
    // value just written from being read as a marker.
    QMap<int, sheetMaps> maps;
    int total = 0;
    for (int n = sheets; n >= 1; --n) {
        if (main)
            main->endProgress();
        const officeObject sheet = search.activeSheet(n);
        const officeObject cells = sheet.querySubObject(QStringLiteral("Cells()"));
        QStringList markers;
        if (cells.isNull() || !search.sheetMarkers(sheet, cells, &markers)) {
            backEnd.giveUp();
            return false;
        }
        // The driver leaves its result in the state's maps, so they are copied for this worksheet
        // before the next turn calls it again.
        engine.fillTemplate(markers, spreadsheet);
        sheetMaps &kept = maps[n];
        kept.replacements = state.replacements;
        kept.pictures = state.pictures;
        // For the result and balance views the file map stays empty, and writeSheet then passes
        // the file step by.
        if (backEnd.hostKind() == documentHost::linkHost)
            kept.fileMarkers = state.fileMarkers;
        // Files are left out of the total because writeSheet does not count them either: 4 texts
        // on one worksheet and 2 texts with 1 picture on another give 7.
        total += kept.replacements.size() + kept.pictures.size();
    }
    // The member keeps its value between calls, so a second record on the same object would
    // otherwise go on from the first one's number.
    field = 0;
    engine.startProgress(trText(QStringLiteral("Creating document (field %1 of %2)")), QStringLiteral("1"), total, 0);
    state.progressTotal.clear();
    for (int n = sheets; n >= 1; --n) {
        if (main)
            main->endProgress();
        const sheetMaps kept = maps.value(n);
        // A worksheet with nothing to write is passed by before writeSheet activates it.
        if (kept.isEmpty())
            continue;
        if (!writeSheet(n, kept, true, false)) {
            engine.stopProgress();
            return false;
        }
    }
    engine.stopProgress();
    return backEnd.alive();
}

bool excelRecordFill::writeMaps()
{
    const documentState &state = backEnd.exportState();
    excelSearch &search = backEnd.layer();
    MainHost *main = backEnd.mainWindow();
    if (!backEnd.alive())
        return false;
    sheetMaps maps;
    maps.replacements = state.replacements;
    maps.pictures = state.pictures;
    maps.fileMarkers = state.fileMarkers;
    for (int n = search.sheetCount(); n >= 1; --n) {
        if (main)
            main->endProgress();
        if (!writeSheet(n, maps, false, true))
            return false;
    }
    return backEnd.alive();
}

bool excelRecordFill::writeSheet(int n, const sheetMaps &maps, bool counted, bool picturesFirst)
{
    excelSearch &search = backEnd.layer();
    MainHost *main = backEnd.mainWindow();
    const officeObject sheet = search.activeSheet(n);
    const officeObject cells = sheet.querySubObject(QStringLiteral("Cells()"));
    if (cells.isNull()) {
        backEnd.giveUp();
        return false;
    }
    // A QHash has no order of its own, so the sequence is taken from replacementOrder. It matters
    // where a value just written contains the text of another marker.
    for (const QString &marker : excelSearch::replacementOrder(maps.replacements)) {
        if (main)
            main->endProgress();
        countField(counted);
        search.replaceValue(cells, marker, maps.replacements.value(marker));
    }
    // The object pane takes every worksheet's pictures, whatever its maps hold.
    if (picturesFirst || !maps.pictures.isEmpty()) {
        if (main)
            main->endProgress();
        const officeObject pictures = sheet.querySubObject(QStringLiteral("Pictures()"));
        if (pictures.isNull()) {
            backEnd.giveUp();
            return false;
        }
        for (auto it = maps.pictures.cbegin(); it != maps.pictures.cend(); ++it) {
            // Counted even if the picture then turns out to be missing, so that the number still
            // reaches the total.
            countField(counted);
            insertPicture(cells, pictures, it.key(), picturePath(it.value()));
        }
    }
    if (!maps.fileMarkers.isEmpty()) {
        if (main)
            main->endProgress();
        // The collection is asked for again because the picture step may have been skipped. A null
        // one drops only the image files; text files are still written.
        insertFiles(cells, sheet.querySubObject(QStringLiteral("Pictures()")), maps.fileMarkers);
    }
    return true;
}

void excelRecordFill::insertPicture(const officeObject &cells, const officeObject &pictures, const QString &marker,
                                    const QString &path) const
{
    // Checked before the cell is emptied: a missing file keeps the cell.
    if (!QFileInfo(path).isFile())
        return;
    // Called with the marker alone, Excel's Find keeps the look-in and match settings of the
    // search before it.
    const officeObject found =
        cells.querySubObject(QStringLiteral("Find(QVariant)"), {excelSearch::searchText(marker)});
    if (found.isNull() || !found.dynamicCall(QStringLiteral("Activate()")).toBool())
        return;
    // Excel inserts the picture at the active cell, hence the activation first. The whole cell is
    // emptied, so text around the marker goes with it.
    found.dynamicCall(QStringLiteral("SetValue(QVariant)"), {QString()});
    pictures.dynamicCall(QStringLiteral("Insert(QString)"), {path});
}

// The suffix, compared in lower case, decides: the four image types are placed by insertPicture
// and a "txt" file is written as text. For another type, or a file that is missing or cannot be
// opened, the marker stays.
void excelRecordFill::insertFiles(const officeObject &cells, const officeObject &pictures,
                                  const QMap<QString, QString> &fileMarkers) const
{
    const documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    documentHost *host = backEnd.engine().documentsHost();
    if (!host)
        return;
    // Only what the resolver allows: record files of the record and its
    // linked records, and files below the program folder.
    const QMap<QString, QString> paths = documentFiles::resolve(main, host->documentObject(), host->documentRecordId(),
                                                                state.recordValues, fileMarkers);
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (it.value().isEmpty() || !QFileInfo(it.value()).isFile())
            continue;
        const QString path = QDir::toNativeSeparators(it.value());
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
            || suffix == QLatin1String("bmp")) {
            if (!pictures.isNull())
                insertPicture(cells, pictures, it.key(), path);
        } else if (suffix == QLatin1String("txt")) {
            QFile file(it.value());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QByteArray bytes = file.readAll();
            // The text ends at its first zero byte: the bytes "ab", zero, "cd" give "ab".
            const int zero = bytes.indexOf('\0');
            if (zero >= 0)
                bytes.truncate(zero);
            // Searched as the marker itself.
            backEnd.layer().replaceValue(cells, it.key(), QString::fromUtf8(bytes), false, false);
        }
    }
}
