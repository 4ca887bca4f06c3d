#pragma once

#include <QByteArray>
#include <QString>

// The document engine of a form view: what the view hands it (the documents
// button's request, the answers to the document codes, a document asked for
// while the view was loading, the end of the file downloads it started).
class documentExport
{
public:
    virtual ~documentExport() = default;

    virtual void exportClicked(const QString &templateNameExt, bool printOrSend, const QString &subDir) = 0;
    virtual void handleAnswer(int code, const QByteArray &data) = 0;
    virtual void startPending(const QString &templateNameExt) = 0;
    virtual void startFileDownloads() = 0;
};

// A view that makes documents: it keeps its engine (none until one is set)
// and the document asked for while it loads. Without an engine the view
// logs what it would have handed over.
class documentHost
{
public:
    virtual ~documentHost() = default;

    void setDocumentExport(documentExport *engine) { documents = engine; }
    documentExport *documentEngine() const { return documents; }

    // The document to make once loading ends; empty when none.
    QString pendingTemplate;

protected:
    documentExport *documents = nullptr; // not owned
};
