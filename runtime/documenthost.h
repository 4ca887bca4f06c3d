#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MainHost;
class QWidget;
class documentHost;
class omForm;
class omObject;

// The document engine of a host: what the host hands it (the user's choice
// of a template, the answers to the document codes, a document asked for
// while the host was loading, the end of the file downloads it started) and
// the one way to give a document up.
class documentExport
{
public:
    virtual ~documentExport() = default;

    virtual void exportClicked(const QString &templateNameExt, bool printOrSend, const QString &subDir) = 0;
    virtual void handleAnswer(int code, const QByteArray &data) = 0;
    // The document that waited for the list (the host's pendingTemplate).
    virtual void startPending(const QString &templateNameExt) = 0;
    virtual void startFileDownloads() = 0;
    // Gives up the document in progress: the office program quit or its
    // document closed unsaved, the overlay hidden, its pictures removed.
    virtual void abandon() = 0;
    // True from the choice of a template until its document ends.
    virtual bool busy() const = 0;
};

// Where hosts get their engine: the program sets the maker; without one a
// host has no engine and logs what it would have handed over.
struct documentMakers
{
    std::function<documentExport *(MainHost *mainWindow, documentHost *host)> makeExport;

    static documentMakers &current();
};

// A window that makes documents (result view, object pane, link view,
// balance view). It keeps its engine and the document asked for while it
// loads, and tells the engine what it shows: its form or object, its list,
// its filter panels and sub-lists, and the road for its requests.
class documentHost
{
public:
    // The host kinds, whose engines differ in the traits of their kind.
    enum hostKind { resultHost = 'R', paneHost = 'S', linkHost = 'L', balanceHost = 'B' };

    virtual ~documentHost();

    void setDocumentExport(documentExport *engine) { documents = engine; }
    documentExport *documentEngine() const { return documents; }
    // Makes this host's own engine with the program's maker; null when the
    // program set none.
    documentExport *makeDocumentExport(MainHost *mainWindow);

    // The document to make once loading ends; empty when none.
    QString pendingTemplate;
    // Link view: its sub-folder of the template folder; empty for the folder itself.
    QString pendingSubDir;

    // One of hostKind; a host that says none gets no documents.
    virtual int documentHostKind() const { return 0; }
    // The form whose full name names the template folder (form views), or the
    // object (object pane); the main object of the records shown.
    virtual omForm *documentForm() const { return nullptr; }
    virtual omObject *documentObject() const { return nullptr; }
    virtual int documentRecordId() const { return -1; }
    // The parent of the print dialog; null for the main window.
    virtual QWidget *documentWidget() { return nullptr; }

    // The list: its current row's first non-empty cell, its sort part of a
    // request, its totals ("[total.%1]" -> text) and its entry count (the
    // entries its filters let through, over all pages).
    virtual QString currentRowText() const { return QString(); }
    virtual QString listSortOrder() const { return QString(); }
    // The list's conditions (both panels' filters) for a document's rows,
    // without a record to select.
    virtual QString listRequestPart() const { return QString(); }
    virtual QHash<QString, QString> listTotals() const { return QHash<QString, QString>(); }
    // Result view: the keys of its list's dynamic columns and their column
    // references, one for one; a document's rows need them too.
    virtual QStringList listDynamicKeys() const { return QStringList(); }
    virtual QStringList listDynamicRefs() const { return QStringList(); }
    virtual int listTotalRecords() const { return 0; }
    // Result view: the total its list's "%1 of %2" counter shows.
    virtual int listRowTotal() const { return listTotalRecords(); }
    // Balance view: the card's table as shown, its header row first.
    virtual QList<QStringList> cardTableTexts() const { return QList<QStringList>(); }

    // The two filter panels: whether neither has a field to show; both
    // applied again without the change signal, true when either changed;
    // the list reloaded with the filter as they now hold it; the values set
    // (field id -> text) of the main (0) or the list (1) panel.
    virtual bool filtersEmpty() const { return true; }
    virtual bool applyFiltersChanged() { return false; }
    virtual void reloadList() {}
    virtual QMap<int, QString> filterValues(int panel) const
    {
        Q_UNUSED(panel)
        return QMap<int, QString>();
    }
    // Result view: its report's date in the program's date format, and the
    // start and end of its period; empty when the panel has none.
    virtual QString documentDate() const { return QString(); }
    virtual QStringList documentPeriod() const { return QStringList(); }
    // The same as a rows request carries them: the date's day number and
    // the period's two day numbers joined by ":".
    virtual QString documentDateRequest() const { return QString(); }
    virtual QString documentPeriodRequest() const { return QString(); }

    // Link view: the sort part of the sub-list that shows an object, and
    // whether the view has one.
    virtual bool hasSublist(int objId) const
    {
        Q_UNUSED(objId)
        return false;
    }
    virtual QString sublistSortOrder(int objId) const
    {
        Q_UNUSED(objId)
        return QString();
    }

    // Sends a request of the document down the host's request road.
    virtual void sendDocumentRequest(int code, const QByteArray &data)
    {
        Q_UNUSED(code) Q_UNUSED(data)
    }
    // Record files the document needs: "objId|||recId|||fileName" each.
    virtual void downloadDocumentFiles(const QStringList &files)
    {
        Q_UNUSED(files)
    }

protected:
    documentExport *documents = nullptr; // not owned unless made here

private:
    std::unique_ptr<documentExport> ownEngine;
};
