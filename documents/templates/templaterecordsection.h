#pragma once

#include "documents/templates/templatecells.h"

#include <QList>
#include <QString>
#include <QStringList>

class MainHost;
class UnoCalc;
class officeObject;
class omObject;

// The record section a new template of an object starts with: the object's
// field placeholders (caption beside marker), the project's string
// constants and the number and date functions templates offer, as running
// text (Word, Writer, Outlook) or in cells (Excel, Calc). One writer serves
// one creation; it lists the object afresh from the structure.
class templateRecordSection
{
public:
    struct placeholder {
        QString caption; // plain names, dotted through object links
        QString marker;  // the same path of full names
        bool operator==(const placeholder &other) const
        {
            return caption == other.caption && marker == other.marker;
        }
    };

    templateRecordSection(MainHost *host, omObject *object);

    // The pairs of the object's exportable fields, object links replaced by
    // their target's fields; `parentObjectId` is −1 for the outermost call.
    QList<placeholder> objectFieldPlaceholders(omObject *object, int parentObjectId);
    QString constantsAndFunctionsText(bool withFunctions);
    // The cell form from `firstRow` on; the first row after the last written.
    int writeExcelRecordSection(const officeObject &sheet, int firstRow);
    int writeCalcRecordSection(UnoCalc *calc, int firstRow);

    // The function entries, each a name and "(": numbers; dates in running
    // text; dates in cells.
    static QStringList numberFunctions();
    static QStringList textDateFunctions();
    static QStringList cellDateFunctions();

private:
    int writeCells(const templateCells::writer &write, int firstRow);
    QStringList constantNames() const;
    void processEvents() const;

    MainHost *host;
    omObject *object;
    // The objects being listed, outermost first: a link back to one of them
    // is skipped, so listing ends.
    QStringList visitedObjects;
};
