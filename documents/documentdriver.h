#pragma once

#include "core/mainhost.h"
#include "documents/documentbackend.h"
#include "documents/documentrequests.h"
#include "documents/documentstate.h"
#include "documents/documenttraits.h"
#include "runtime/documenthost.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <functional>
#include <memory>

class MainHost;
class omFormChild;

// The export driver of a document host: it takes the user's choice of a
// template, settles the host's filters, finds the template in the project
// or fetches it from the server and stores it, picks the back end by the
// template's suffix and hands it the document's stages, with the progress
// text, the clipboard and the clean-up. One document at a time.
class documentDriver : public QObject, public documentExport
{
    Q_OBJECT
public:
    enum phase { idle, waitingForList, loadingTemplate, waitingForRecord, waitingForData, waitingForFiles, building };

    documentDriver(MainHost *mainWindow, documentHost *host);
    ~documentDriver() override;

    // The program's maker of hosts' engines (documentMakers).
    static documentExport *make(MainHost *mainWindow, documentHost *host);

    void exportClicked(const QString &templateNameExt, bool printOrSend, const QString &subDir) override;
    void startPending(const QString &templateNameExt) override;
    void handleAnswer(int code, const QByteArray &data) override;
    void startFileDownloads() override;
    void abandon() override;
    bool busy() const override { return current != idle; }

    phase currentPhase() const { return current; }
    const documentTraits &hostTraits() const { return traits; }
    MainHost *mainWindow() const { return main.data(); }
    documentHost *documentsHost() const { return host; }

    // Starts the export of the host's pending template.
    void exportToOffice();
    // Starts the back end of `templatePath` by its suffix.
    void makeDocument();

    // Sends a stage's document request (16, 17, 18, 29, 33 or the link
    // view's 15) and waits for its answer, which goes on with the stage that
    // follows it. Everything the answer needs is set before the send: a
    // local project answers inside it.
    void sendDataRequest(int code, const QByteArray &payload);
    int awaitedAnswer() const { return current == waitingForData ? awaited : 0; }

    // The requests of the stages. The record (15): without a main column
    // the record goes on at once (remotely after the file downloads).
    void requestRecordData();
    // A main list region (16) with the host's list conditions.
    void requestMainListData(const QString &listPart);
    // A child region (17) of `child` whose markers are `markers`; false,
    // and nothing sent, when the region has no child object, the host no
    // sub-list of it or the markers no child column.
    bool requestChildListData(const omFormChild &child, const QStringList &markers);
    // The records picked in the link filters (18); false when there are
    // none and the back end ends the document itself.
    bool requestLinkedRecords(const QList<int> &links, const QMap<int, QString> &filterValues);
    // The final pass's markers from the values of both filter panels (with
    // the link view's "String(" conditions for Word when asked); the
    // object-link fields among them, whose picked records
    // requestLinkedRecords then asks for.
    QList<int> collectFinalMarkers(bool withConditions);
    const QMap<int, QString> &finalFilterValues() const { return filterTexts; }

    // A result form's rows: 29, or 33 with the dynamic keys when the form
    // has a column field. The form, its object and that choice are the host's.
    void requestResultRows(documentRequests::resultParts parts);

    // Before a remote record is written: the project pictures its markers
    // need are fetched first, then its record files not yet on disk (each
    // batch's end comes back through startFileDownloads or
    // DownloadFilesReady); with nothing left the record stage runs.
    void requestFileDownloads();

    // A record document of the link view: every region of the child
    // entries, in the form's order and each with its own request, then the
    // record. A region whose request cannot be made (no child object, no
    // sub-list of it in the view, no child column) is passed over.
    void startChildRegions(const QList<QSharedPointer<omFormChild>> &entries);
    // After a region's rows are pasted: the next region, else the record.
    // Each pass is a preparation step; a Writer document gives up after
    // maxPreparationSteps of them.
    void nextChildRegion();
    static constexpr int maxPreparationSteps = 10000;

    // A list document: each main list region asked for with the list's
    // conditions `listPart` (locally answered inside the request, remotely
    // the back end's region stage comes back here), then the totals and the
    // final pass once. A region naming no column sends nothing and goes on.
    void startMainRegions(const QString &listPart);
    void nextMainRegion();

    // The stages, forwarded to the back end.
    void processMainRecord();
    void processMainList();
    void processChildList();
    void processMainObjList();
    void replaceTotals();
    void finishDocument();
    void prepareDocument(bool dropFirst);

    // The host's field map (its object's columns, a result form's result
    // columns); trimmed to the main columns a template uses (the object-link
    // columns stay) or to the child columns of a region.
    void prepareFieldMap();
    void keepUsedMarkers(const QList<int> &used);
    void keepUsedChildMarkers(const QList<int> &used);
    // Fills the record's replacements, pictures, file markers and missing
    // images for the markers (the object pane's filler).
    void fillTemplate(const QStringList &markers, bool spreadsheet);
    // The back end is done with its document (shown, printed or sent).
    void documentDone();

    // The timed progress text: the format's %1, %2, %3 filled with the
    // name, the current and the total at once, on every tick.
    void startProgress(const QString &format, const QString &name, int current, int total);
    void setProgressCurrent(int current);
    void stopProgress();
    // The progress format of a list region.
    static QString listProgressFormat();

    static void clearClipboard();
    // A list region's first step: the clipboard emptied (unless `empty` is
    // false) and marked as the document's own until its end.
    static void takeClipboard(documentState &state, bool empty = true);
    // The document's end: the clipboard emptied only when the document took
    // it; what the user had copied stays otherwise.
    static void giveClipboardBack(documentState &state);
    // Deletes this document's barcode pictures (those its fills made, of
    // every row, and those of `pictures`, in the barcode folder) and nothing
    // else.
    void removeBarcodeFiles();

    // The template folder of the host (and the sub-folder); empty when the
    // form's or object's full name or the sub-folder is no plain name.
    QString templateFolder(const QString &subDir, bool create) const;
    // A line of the general log, whatever the debug setting.
    static void note(const QString &text);
    // A debug line, written only while debug logging is on.
    void log(const QString &text) const;
    // Whether the template's macro "veko" may run (setting "RunTemplateMacro");
    // either way the decision goes on record with the template's path.
    bool templateMacroAllowed() const;

    documentState state;
    // Makes the back end of a kind; the program's office back ends unless a
    // test sets its own.
    std::function<documentBackEnd *(documentDriver &engine, int kind)> makeBackEnd;
    QTimer progressTimer;

public slots:
    void documentProgressTimeout();
    // The end of a batch of record file downloads asked for by the document
    // (the host's window hands it on when it was the requester).
    void DownloadFilesReady(bool thumbs, bool forTemplate);

private:
    bool askPrinter();
    void exportFromPane(const QString &templateNameExt);
    void findTemplate(const QString &name, const QString &subDir);
    void templateFound(const QString &path);
    void prepareExport();
    // The object pane's record: its values into the marker table, then the
    // back end of the template's suffix.
    void docRecordReady(const QByteArray &data);
    void onStageData(int code, const QByteArray &data);
    void onTemplateReceived(const QByteArray &data);
    void refuse(const QString &why);
    // Counts a pass of the preparation; false, and the document given up,
    // once a Writer document has taken too many.
    bool preparationStep();
    int requestId() const;

    QPointer<MainHost> main;
    documentHost *host;
    documentTraits traits;
    phase current = idle;
    QString askedName;
    int awaited = 0;
    QList<QSharedPointer<omFormChild>> pendingChildren;
    QString regionListPart;
    QMap<int, QString> filterTexts; // both panels' values of the final pass
    bool filesAsked = false; // this record's files were asked for once
    int preparationSteps = 0;
    std::unique_ptr<documentBackEnd> backEnd;
    // The back end whose document ended, kept until the next document: it
    // may still be in the step that ended it.
    std::unique_ptr<documentBackEnd> retired;
};
