#pragma once

#include <QStringList>

class MainHost;
struct documentState;

// The object pane's template filler: the record's texts, pictures and
// files for each marker, by the rules every host's filler shares.
class documentFiller
{
public:
    // Empties and fills `replacements`, `pictures` (project pictures by name,
    // generated barcodes by their path in the barcode folder), `fileMarkers`
    // and `missingImages` from the record's values and the field map; the
    // barcodes made join `madeBarcodes`. With spreadsheet a picked single
    // digit is written as text ("'7").
    static void fillTemplate(documentState &state, MainHost *host, const QStringList &markers, bool spreadsheet);
    // The same for the next row of a list region: the first remaining value
    // of each column of `listValues` (of `childValues` and the child columns
    // with child) is taken and used up.
    static void fillRow(documentState &state, MainHost *host, const QStringList &markers, bool child);
};
