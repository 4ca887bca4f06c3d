#pragma once

#include "documents/officeobject.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class ExportHelper;

// The export state of the one document a host makes at a time; the names
// are those every back end uses.
struct documentState
{
    QString templatePath;
    int templateKind = -1;
    bool printOrSend = false;
    QString printerName;
    int printFromPage = 1;
    int printToPage = 1;
    bool printAllPages = true; // the print dialog's "all pages"; the page members then say 1

    std::unique_ptr<ExportHelper> fieldMap;
    QMap<QString, QString> recordValues;
    QMap<QString, QStringList> listValues;
    QMap<QString, QStringList> childValues; // the rows of the child region being filled
    QHash<QString, QString> replacements;
    QMap<QString, QString> pictures;
    // Every barcode picture the fills of this document made (each row's
    // fill replaces `pictures`); all of them are deleted at its end.
    QSet<QString> madeBarcodes;
    QMap<QString, QString> fileMarkers;
    QStringList missingImages;
    QString templateText;
    QStringList templateMarkers;
    QMap<int, QPair<QString, int>> resultColumns;
    QMap<int, QPair<QString, int>> postCalcColumns;
    QList<int> objectLinkColumns; // the main object's link fields' own columns, always kept

    officeObject wordApp, wordDoc;
    officeObject excelApp, excelBook, excelBooks;
    officeObject outlookApp, outlookItem;

    int clipboardLength = 0;
    // A list region copies its blocks through the clipboard: set from its
    // first step to the document's end, which then empties the clipboard.
    bool clipboardTaken = false;
    int regionFirstRow = -1;
    int regionSpan = 0;
    QMap<int, QList<int>> hiddenColumns;
    QList<int> storyTypes{5, 7, 9};
    QList<int> usedStoryTypes;

    QString progressFormat;
    QString progressName, progressCurrent, progressTotal;

    // Releases every automation object, the application ones last.
    void releaseObjects()
    {
        for (officeObject *object : {&wordDoc, &excelBook, &excelBooks, &outlookItem, &wordApp, &excelApp,
                                     &outlookApp})
            object->clear();
    }
};
