#pragma once

#include <QHash>
#include <QMap>
#include <QString>

class excelBackEnd;
class officeObject;

// One record's values in an Excel workbook (excel_processRecord): texts
// through Excel's replace, pictures at their marker's first cell, record
// files (pictures, and the text of a "txt" file) through the one resolver of
// record files. The link, result and balance views find each worksheet's
// markers and fill them from the record; the object pane writes the maps
// it prepared into every worksheet.
class excelRecordFill
{
public:
    explicit excelRecordFill(excelBackEnd &backEnd);

    // Link, result and balance views; false when the document was given up.
    bool processRecord();
    // The object pane; false when the document was given up.
    bool writeMaps();

private:
    struct sheetMaps
    {
        QHash<QString, QString> replacements;
        QMap<QString, QString> pictures;
        QMap<QString, QString> fileMarkers;
        bool isEmpty() const { return replacements.isEmpty() && pictures.isEmpty() && fileMarkers.isEmpty(); }
    };
    // Writes one worksheet's maps, counting the fields when asked; false
    // when the document was given up.
    bool writeSheet(int n, const sheetMaps &maps, bool counted, bool picturesFirst);
    void countField(bool counted);
    // The picture at the marker's first cell, which it empties; nothing
    // (the marker kept) when the file is not there.
    void insertPicture(const officeObject &cells, const officeObject &pictures, const QString &marker,
                       const QString &path) const;
    void insertFiles(const officeObject &cells, const officeObject &pictures,
                     const QMap<QString, QString> &fileMarkers) const;
    // A picture's file: a name in the project's images folder, a full path
    // (a barcode) as it is.
    QString picturePath(const QString &value) const;

    excelBackEnd &backEnd;
    int field = 0;
};
