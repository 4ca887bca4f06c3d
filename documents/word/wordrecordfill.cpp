/*
 * Puts one record's texts, pictures and files in place of their markers in the open Word document.
 * The public passes choose where to search and which steps to run; replaceTexts, pictures and
 * files then work through the maps in the shared export state. Texts come before pictures, and
 * pictures before files. resultRecord and linkRecord read the document again and refill that state
 * first, while the other passes use what it already holds. A false result means the document has
 * been given up, so the steps behind it must not run.
 */
#include "documents/word/wordrecordfill.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "documents/documentdriver.h"
#include "documents/documentfiles.h"
#include "documents/documentstate.h"
#include "documents/word/wordbackend.h"
#include "documents/word/wordexecute.h"
#include "documents/word/wordfinder.h"
#include "formula/templatemarkers.h"
#include "runtime/documenthost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Set P: a picture's marker found and emptied, one hit at a time.
wordFindArguments pictureArguments(const QString &marker)
{
    // findContinue lets a search that starts behind the last picture still reach a marker nearer
    // the beginning. replaceOne empties just the hit, which leaves a place for one picture.
    wordFindArguments arguments;
    arguments.findText = wordExecute::escaped(marker);
    arguments.wrap = wordConstants::findContinue;
    arguments.replace = wordConstants::replaceOne;
    return arguments;
}

bool addPicture(const officeObject &shapes, const QString &path)
{
    // The false and true are Word's LinkToFile and SaveWithDocument: the picture is embedded, so
    // the finished document does not need the file any more.
    shapes.dynamicCall(QStringLiteral("AddPicture(QString,QVariant,QVariant)"), {path, false, true});
    return true;
}

// A text file's content as text: UTF-8 up to the first zero byte.
bool readText(const QString &path, QString *text)
{
    // Opened without QIODevice::Text, so line ends stay in the text as the file has them.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // The cut is made on the raw bytes before decoding. A file that starts with a zero byte gives
    // an empty text and still counts as read.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    *text = QString::fromUtf8(bytes);
    return true;
}
}

wordRecordFill::wordRecordFill(wordBackEnd &b) : backEnd(b) {}

officeObject wordRecordFill::selectionRange() const
{
    // Asked for anew at each call, so it follows whatever was selected last; while a list is being
    // filled that is the row block selected by wordRegions::pasteRows.
    return backEnd.exportState()
        .wordApp.querySubObject(QStringLiteral("Selection"))
        .querySubObject(QStringLiteral("Range"));
}

officeObject wordRecordFill::collapsedSelection() const
{
    const officeObject selection = backEnd.exportState().wordApp.querySubObject(QStringLiteral("Selection"));
    if (selection.isNull())
        return selection;
    // The selection is first widened to its whole story and then collapsed to the beginning.
    // Without this, a findStop search would miss the markers above an earlier cursor position.
    selection.dynamicCall(QStringLiteral("WholeStory()"));
    selection.dynamicCall(QStringLiteral("Collapse(QVariant)"), {1});
    return selection;
}

QString wordRecordFill::picturePath(const QString &value) const
{
    // Only a relative name needs the project folder, so a full path also works without a main
    // window.
    if (QFileInfo(value).isAbsolute())
        return QDir::toNativeSeparators(value);
    MainHost *main = backEnd.mainWindow();
    const QString project = main ? main->projectDir(main->currentProject(), false) : QString();
    return QDir::toNativeSeparators(QDir(QDir(project).filePath(Str::resourceSuffix())).filePath(value));
}

int wordRecordFill::occurrences(const QString &marker) const
{
    // Content is the main text alone: a marker that stands only in a header counts 0 here.
    const QString text = backEnd.exportState()
                             .wordDoc.querySubObject(QStringLiteral("Content"))
                             .property(QStringLiteral("Text"))
                             .toString();
    return text.count(marker, Qt::CaseInsensitive);
}

void wordRecordFill::replaceTexts(wordFinder &finder, int wrap, bool progress)
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    documentDriver &engine = backEnd.engine();
    // The progress pattern's arguments: the field being replaced, their
    // number, nothing.
    progress = progress && !state.replacements.isEmpty();
    if (progress) {
        engine.startProgress(trText(QStringLiteral("Creating document (field %1 of %2)")), QStringLiteral("1"),
                             state.replacements.size(), 0);
        state.progressTotal.clear();
    }
    // The link view shows every other field, the result view each one.
    const bool everyField = backEnd.hostKind() != documentHost::linkHost;
    int number = 0;
    for (auto it = state.replacements.cbegin(); it != state.replacements.cend(); ++it) {
        ++number;
        // Only the display is thinned out: with five entries the link view takes this branch for
        // 1, 3 and 5, yet all five are replaced below.
        if (everyField || number % 2 == 1) {
            if (progress)
                state.progressName = QString::number(number);
            if (main)
                main->endProgress();
        }
        // Goes through the search layer and not straight to the finder, because the layer also
        // replaces in the other stories where the host's traits ask for it.
        backEnd.layer().replaceRecordValue(finder, it.key(), it.value(), wrap);
    }
    if (progress)
        engine.stopProgress();
}

bool wordRecordFill::picturesAtHits(wordFinder &finder, const QString &marker, const QString &path)
{
    // Bounded by the hits the text holds: a Word that reports a hit it
    // never empties must not hold the document for ever.
    const int most = occurrences(marker) + 1;
    const wordFindArguments arguments = pictureArguments(marker);
    // Three occurrences give a limit of four: three hits, then the search that finds nothing and
    // ends the loop. With none in the main text, one search is still made.
    for (int hit = 0; hit < most; ++hit) {
        if (!finder.execute(arguments))
            return true;
        // The search range now stands on the emptied hit, so a picture added to its inline shapes
        // lands at the marker's place.
        const officeObject shapes = finder.searchRange().querySubObject(QStringLiteral("InlineShapes"));
        if (shapes.isNull()) {
            backEnd.giveUp();
            return false;
        }
        addPicture(shapes, path);
    }
    return true;
}

bool wordRecordFill::pictures(wordFinder &finder)
{
    const documentState &state = backEnd.exportState();
    // The first picture that gives the document up ends the loop, since the finder has no document
    // to work on after that.
    for (auto it = state.pictures.cbegin(); it != state.pictures.cend(); ++it) {
        if (!picturesAtHits(finder, it.key(), picturePath(it.value())))
            return false;
    }
    return true;
}

void wordRecordFill::insertText(wordFinder &finder, const QString &marker, const QString &path)
{
    QString text;
    // A file that cannot be read leaves its marker in the document; the pass goes on.
    if (!readText(path, &text))
        return;
    // Main text only; a long text goes in pieces.
    finder.replace(marker, text, true, wordConstants::findStop, wordConstants::replaceAll);
}

bool wordRecordFill::files(wordFinder &finder)
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    documentHost *host = backEnd.engine().documentsHost();
    // Having nothing to insert is a success, as false is kept for a document that was given up.
    if (state.fileMarkers.isEmpty() || !host)
        return true;
    // Only what the resolver allows: record files of the record and its
    // linked records, and files below the program folder.
    const QMap<QString, QString> paths = documentFiles::resolve(main, host->documentObject(), host->documentRecordId(),
                                                                state.recordValues, state.fileMarkers);
    for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
        if (main)
            main->endProgress();
        const QString &marker = it.key();
        const QString path = QDir::toNativeSeparators(it.value());
        // A marker without an existing file stays in the text, and the remaining files are still
        // inserted.
        if (it.value().isEmpty() || !QFileInfo(it.value()).isFile())
            continue;
        // Lower case makes "SCAN.JPG" a picture too. A suffix outside the three groups below
        // leaves the marker untouched.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
            || suffix == QLatin1String("bmp")) {
            if (!picturesAtHits(finder, marker, path))
                return false;
        } else if (suffix == QLatin1String("doc") || suffix == QLatin1String("docx")) {
            // The first hit only: the file takes the found marker's place.
            if (finder.findOnly(marker, false, wordConstants::findContinue))
                finder.searchRange().dynamicCall(QStringLiteral("InsertFile(QString,QVariant,QVariant,QVariant,QVariant)"),
                                                 {path, QString(), false, false, false});
        } else if (suffix == QLatin1String("txt")) {
            // Unlike a Word file, which goes in once, a text replaces each hit of its marker in
            // the finder's range.
            insertText(finder, marker, it.value());
        }
    }
    return true;
}

// --- the hosts' passes

bool wordRecordFill::paneRecord()
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    // Two ranges are needed because a hit narrows the range it is found in: the duplicate is
    // searched, and the original keeps the full extent to go back to.
    const officeObject selected = selectionRange();
    const officeObject searched = selected.querySubObject(QStringLiteral("Duplicate()"));
    // The objects the later steps need are checked before the first replacement, so a document
    // lacking them is given up with its text still unfilled.
    if (selected.isNull() || searched.isNull() || searched.querySubObject(QStringLiteral("InlineShapes")).isNull()) {
        backEnd.giveUp();
        return false;
    }
    wordFinder finder(searched, backEnd.layer().wordVersion(), true, selected);
    if (finder.isNull()) {
        backEnd.giveUp();
        return false;
    }
    replaceTexts(finder, wordConstants::findContinue, false);
    if (state.pictures.isEmpty() && state.fileMarkers.isEmpty())
        return true;
    if (main)
        main->endProgress();
    // The && keeps files from running on a document that pictures has given up.
    return pictures(finder) && files(finder);
}

bool wordRecordFill::recordTexts()
{
    documentState &state = backEnd.exportState();
    // This read also renews usedStoryTypes, which the replacement in the other stories goes by, so
    // it has to come before replaceTexts.
    const QString text = backEnd.layer().word_scanStoryRanges();
    // The returned text does not say whether the read failed; alive() does.
    if (!backEnd.alive())
        return false;
    state.templateMarkers = TemplateMarkers::collectMarkers(text, true);
    backEnd.engine().fillTemplate(state.templateMarkers, false);
    const officeObject selection = collapsedSelection();
    wordFinder finder(selection, backEnd.layer().wordVersion(), true);
    if (selection.isNull() || finder.isNull()) {
        backEnd.giveUp();
        return false;
    }
    replaceTexts(finder, wordConstants::findStop, true);
    return true;
}

bool wordRecordFill::resultRecord()
{
    documentState &state = backEnd.exportState();
    MainHost *main = backEnd.mainWindow();
    if (!recordTexts())
        return false;
    if (state.pictures.isEmpty())
        return true;
    if (main)
        main->endProgress();
    const officeObject selection = state.wordApp.querySubObject(QStringLiteral("Selection"));
    const officeObject shapes = selection.querySubObject(QStringLiteral("InlineShapes"));
    if (shapes.isNull()) {
        backEnd.giveUp();
        return false;
    }
    const officeObject find = selection.querySubObject(QStringLiteral("Find"));
    // Version 12 and later use Execute2007, 11 and earlier Execute. Without a main window the
    // version is 0, which selects Execute.
    const QString execute = backEnd.layer().wordVersion() > 11 ? QStringLiteral("Execute2007()")
                                                               : QStringLiteral("Execute()");
    for (auto it = state.pictures.cbegin(); it != state.pictures.cend(); ++it) {
        // Execute is called without arguments below, so the text and the wrap have to be set as
        // properties before each marker's first search.
        find.dynamicCall(QStringLiteral("ClearFormatting()"));
        find.setProperty(QStringLiteral("Text"), wordExecute::escaped(it.key()));
        find.setProperty(QStringLiteral("Wrap"), wordConstants::findContinue);
        const QString path = picturePath(it.value());
        // Each hit leaves the marker selected and the picture takes its place.
        const int most = occurrences(it.key()) + 1;
        // The limit is tested before the search runs, so once it is reached no further marker is
        // selected.
        for (int hit = 0; hit < most && find.dynamicCall(execute).toBool(); ++hit)
            addPicture(shapes, path);
    }
    return true;
}

bool wordRecordFill::linkRecord()
{
    return recordTexts();
}

bool wordRecordFill::linkPictures()
{
    const documentState &state = backEnd.exportState();
    if (state.pictures.isEmpty())
        return true;
    if (MainHost *main = backEnd.mainWindow())
        main->endProgress();
    const officeObject selected = selectionRange();
    const officeObject searched = selected.querySubObject(QStringLiteral("Duplicate()"));
    wordFinder finder(searched, backEnd.layer().wordVersion(), true, selected);
    // With no range to search, the pictures are left out and the document goes on; here it is
    // given up only when a hit has no inline shapes.
    if (finder.isNull())
        return true;
    return pictures(finder);
}

bool wordRecordFill::linkFiles()
{
    const documentState &state = backEnd.exportState();
    if (state.fileMarkers.isEmpty())
        return true;
    if (MainHost *main = backEnd.mainWindow())
        main->endProgress();
    const officeObject selected = selectionRange();
    const officeObject searched = selected.querySubObject(QStringLiteral("Duplicate()"));
    if (searched.isNull())
        return true;
    wordFinder finder(searched, backEnd.layer().wordVersion(), true, selected);
    // Inline shapes are asked for before the files are resolved, so a record that has only text
    // files also needs them.
    if (finder.isNull() || searched.querySubObject(QStringLiteral("InlineShapes")).isNull()) {
        backEnd.giveUp();
        return false;
    }
    return files(finder);
}

bool wordRecordFill::resultBlockPictures()
{
    const documentState &state = backEnd.exportState();
    if (state.pictures.isEmpty())
        return true;
    if (MainHost *main = backEnd.mainWindow())
        main->endProgress();
    const officeObject selected = selectionRange();
    if (selected.isNull())
        return true;
    const officeObject searched = selected.querySubObject(QStringLiteral("Duplicate()"));
    wordFinder finder(searched, backEnd.layer().wordVersion(), true, selected);
    for (auto it = state.pictures.cbegin(); it != state.pictures.cend(); ++it) {
        // There is one search per marker and no loop, so one picture goes in for each. A marker
        // that is not found is skipped without giving anything up.
        if (!finder.execute(pictureArguments(it.key())))
            continue;
        const officeObject shapes = finder.searchRange().querySubObject(QStringLiteral("InlineShapes"));
        if (shapes.isNull()) {
            backEnd.giveUp();
            return false;
        }
        addPicture(shapes, picturePath(it.value()));
    }
    return true;
}
