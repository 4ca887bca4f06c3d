#pragma once

#include "documents/uno/unobackend.h"

#include <QString>
#include <QStringList>

#include <memory>

class UnoCalc;
class documentDriver;

// The LibreOffice Calc back end of the link view (L) and the object pane
// (S): texts only. The link view's template opened hidden as a new
// document, its main region's row block copied once per record and each
// block filled from its list row, its child regions the same from their
// child lists, the record's markers and the final pass, then shown or
// printed; the pane fills one record's markers and shows the document.
// A region's rows travel through the office's clipboard, whose text guards
// against other programs. The back end owns its UnoCalc (`calc`) until
// every end: shown, printed or given up.
class calcBackEnd : public unoBackEnd
{
public:
    explicit calcBackEnd(documentDriver &engine);
    ~calcBackEnd() override;

    bool start(const QString &templatePath, QString *stopMessage) override;
    // calc_quit_destroy: the document closed, `calc` deleted.
    void abandon() override;

    void processMainRecord() override;
    void processMainList() override;
    void processChildList() override;
    void processMainObjList() override;
    void finishDocument() override;
    QStringList mainRegionMarkers() override;
    QStringList childRegionMarkers(const QString &childName) override;

    // "…" and its misread form ("вЂ¦", its UTF-8 bytes read as windows-1251)
    // become "..." on every sheet.
    void calc_normalizeEllipsis();
    void calc_makeVisible();

    // The markers of cell texts: each "[" to the first "]" at or after it,
    // every "[" a start of its own; each once, in order.
    static QStringList cellMarkers(const QStringList &texts);

private:
    bool startLink();
    void paneFill();
    void calc_processRecord();
    // Takes the marker rows of the region of `name` (end first); false when
    // either is missing or no row lies between them.
    bool takeRegionRows(const QString &name);
    // Deletes the rows of `blocks` copies of the region's block.
    void deleteBlocks(int blocks);
    // Fills `blocks` copies of the block, each from its list row.
    void fillBlocks(int blocks, bool child);
    // The clipboard no longer holds the copied block's text (3 or more off).
    bool clipboardChanged() const;
    void replaceEverywhere();
    void show();
    bool alive() const;

    std::unique_ptr<UnoCalc> calc;
    QString childName;
    int copiedBlocks = 0; // blocks of the main region now in the document
};
