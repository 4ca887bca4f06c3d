#pragma once

#include <QString>
#include <QStringList>

// The office back end of one document: it opens the template in its
// program and takes the document's stages from the engine's dispatchers.
// A stage the back end lacks does nothing.
class documentBackEnd
{
public:
    virtual ~documentBackEnd() = default;

    // Opens the template; false when the document stops, with the text of
    // the box the user is shown after it is given up (empty: none).
    virtual bool start(const QString &templatePath, QString *stopMessage) = 0;
    // Gives the document up: the program quit or its document closed
    // unsaved, and its objects released.
    virtual void abandon() = 0;

    virtual void processMainRecord() {}
    virtual void processMainList() {}
    virtual void processChildList() {}
    virtual void processMainObjList() {}
    virtual void replaceTotals() {}
    virtual void finishDocument() {}
    virtual void prepareDocument(bool dropFirst) { Q_UNUSED(dropFirst) }
    // The markers of the next main list region (cut out for pasting);
    // empty when none is left.
    virtual QStringList mainRegionMarkers() { return QStringList(); }
    // The markers of the first region of child entry `childName` still in
    // the document (cut out for pasting); empty when none is left.
    virtual QStringList childRegionMarkers(const QString &childName)
    {
        Q_UNUSED(childName)
        return QStringList();
    }
    // After the child regions, before the record is asked for; false when
    // the back end needs no record and has ended the document itself.
    virtual bool recordNeeded() { return true; }
};
