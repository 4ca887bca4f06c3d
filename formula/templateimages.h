#pragma once

#include <QImage>
#include <QString>

// The pictures of template markers: project images looked up by name, and
// barcodes drawn from field values and saved as PNG files.
class TemplateImages
{
public:
    // A plain base name: not empty, no "/", "\" or NUL, not "." or "..".
    // Only such names are looked up among the project's images.
    static bool isPlainImageName(const QString &name);

    // The project image of that name in the images folder: the file whose
    // complete base name equals the name, compared exactly (own = true), else a
    // downloaded copy "~" + name (its file name without the "~", own = false),
    // else an empty text (own = false).
    static QString findResource(const QString &folder, const QString &name, bool &own);

    // The private folder of this process that holds the barcode pictures
    // (owner access only); empty when it could not be made.
    static QString barcodeFolder();
    // Whether a picture path names a barcode picture of the barcode folder
    // (the other pictures of a template are project images by name).
    static bool isBarcodePicture(const QString &path);
    // The file name of a barcode picture: the prefix and the value made safe
    // for a file name; an over-long name keeps its start and gets a hash.
    static QString barcodeFileName(const QString &prefix, const QString &value);

    // The three barcode pictures of a value; a null image when there is nothing
    // to draw. The value is trimmed first.
    static QImage ean13Picture(const QString &value);
    static QImage code25Picture(const QString &value);
    static QImage code128Picture(const QString &value, int height);

    // Saves a barcode picture under its file name in the barcode folder and
    // answers the path; an empty text after a failure, which is logged.
    static QString saveBarcode(const QImage &picture, const QString &fileName);

    static constexpr int code128DefaultHeight = 80;
};
