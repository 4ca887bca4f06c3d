#pragma once

#include "documents/uno/unobackend.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class UnoWriter;
class documentDriver;

// The LibreOffice Writer back end of the link view (L) and the object pane
// (S): the template opened hidden as a new document, its list regions cut
// out and pasted once per row (the region's text on the clipboard as the
// guard against other programs), the record's texts, pictures and record
// files put in, the final pass, the current user's markers and the
// deletion rules, then shown or printed. The back end owns its UnoWriter
// until the end; every step that gives the document up goes through the
// engine's one abandon.
class writerBackEnd : public unoBackEnd
{
public:
    explicit writerBackEnd(documentDriver &engine);
    ~writerBackEnd() override;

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

    // The link view's closing steps.
    void writer_replaceCurrentUser();
    void writer_deleteConditional();
    void writer_makeVisible();

private:
    bool startLink();
    // The object pane's document: texts, pictures, files, shown.
    void paneFill();
    // The link view's record stage.
    void writer_processRecord();
    // Cuts out the region of `name`; its markers (empty when it is missing).
    QStringList takeRegion(const QString &name);
    // One copy of the cut region per row of the main or the child list.
    void pasteRows(bool child);
    // The clipboard no longer holds the region's text (give or take 2).
    bool clipboardChanged() const;
    // The record's texts (in marker order, with the progress per field on
    // the link view), its project pictures and its picture files.
    void replaceTexts(bool progress);
    void replacePictures();
    void insertFiles();
    // Shown in the office, or stored and opened on the desktop when the
    // office shows nothing.
    void show();
    bool alive() const;

    std::unique_ptr<UnoWriter> writer;
    QString regionText;
    QString childName;
};
