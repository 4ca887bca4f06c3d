#pragma once

#include "documents/documentbackend.h"
#include "documents/word/wordfinish.h"
#include "documents/word/wordrecordfill.h"
#include "documents/word/wordregions.h"
#include "documents/word/wordsearch.h"
#include "documents/word/wordtotals.h"

#include <QElapsedTimer>
#include <QString>

class MainHost;
class documentDriver;
struct documentState;

// The Word back end of the result view (R), the object pane (S) and the
// link view (L): Word started invisibly with a document made from the
// template, the filling set on its way by the host's kind, the record's
// values, pictures and files put in and the document finished, shown or
// printed. Every step that gives the document up goes through the engine's
// one abandon, after which no step calls Word again.
class wordBackEnd : public documentBackEnd
{
public:
    explicit wordBackEnd(documentDriver &engine);
    ~wordBackEnd() override;

    bool start(const QString &templatePath, QString *stopMessage) override;
    void abandon() override;

    void processMainRecord() override;
    void processMainList() override;
    void processChildList() override;
    void processMainObjList() override;
    void replaceTotals() override;
    void finishDocument() override;
    QStringList mainRegionMarkers() override;
    QStringList childRegionMarkers(const QString &childName) override;
    bool recordNeeded() override;

    // What the passes share.
    documentDriver &engine() const { return driver; }
    documentState &exportState() const;
    MainHost *mainWindow() const;
    wordSearch &layer() { return search; }
    wordRecordFill &filler() { return fill; }
    int hostKind() const;
    // A document still being made: Word and its document held.
    bool alive() const;
    // Gives the document up: Word quit, both objects released, the overlay
    // hidden, the pictures removed.
    void giveUp();
    // Milliseconds since Word was opened.
    qint64 elapsed() const { return clock.isValid() ? clock.elapsed() : 0; }

    // The number of list regions "[%1..." of `name` in `text`, each search
    // one character behind the previous hit.
    static int countRegions(const QString &text, const QString &name);

private:
    bool openWord(const QString &templatePath, QString *stopMessage);
    void switchOffChecks(const officeObject &options) const;
    void prepareResult();
    void prepareLink();
    void preparePane();
    // The balance view: each card region filled from the card's rows as
    // shown, then the final pass.
    void prepareBalance();
    // Quits Word and releases its objects.
    void quitWord();
    QString formName() const;

    documentDriver &driver;
    wordSearch search;
    wordRecordFill fill;
    wordFinish finish;
    wordRegions regions;
    wordTotals totals;
    QElapsedTimer clock;
    int remainingRegions = 0; // main regions of the form not yet cut out
    bool childEntries = false; // a record document with child regions
};
