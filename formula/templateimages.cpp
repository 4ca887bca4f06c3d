#include "formula/templateimages.h"

#include "core/enums.h"
#include "core/logger.h"
#include "barcode/barcode.h"
#include "barcode/ean13.h"
#include "platform/sessionfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Room for the name within the 255 bytes most file systems allow per name.
constexpr int maxNameBytes = 200;
constexpr double millimetresPerInch = 25.4;
constexpr double ean13Width = 37.29;
constexpr double ean13Height = 25.93;

void writeLog(const QString &text)
{
    if (logger *log = logger::instance())
        log->write(text);
}

} // namespace

bool TemplateImages::isPlainImageName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(0));
}

QString TemplateImages::findResource(const QString &folder, const QString &name, bool &own)
{
    own = false;
    if (!isPlainImageName(name))
        return QString();
    // No name filter: a name holding "*" or "[" must match only itself.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden,
                                                           QDir::Name);
    const QString copy = QLatin1Char('~') + name;
    for (const QFileInfo &file : files) {
        if (file.completeBaseName() == name) {
            own = true;
            return file.fileName();
        }
    }
    for (const QFileInfo &file : files) {
        if (file.completeBaseName() == copy)
            return file.fileName().mid(1);
    }
    return QString();
}

QString TemplateImages::barcodeFolder()
{
    static QMutex guard;
    static std::unique_ptr<QTemporaryDir> folder;
    const QMutexLocker locked(&guard);
    // In this run's folder, what a killed run leaves goes at the next start.
    if (!folder || !QFileInfo(folder->path()).isDir())
        folder = makeScratchDir(QStringLiteral("veko-barcodes"));
    if (!folder)
        return QString();
    QFile::setPermissions(folder->path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder->path();
}

bool TemplateImages::isBarcodePicture(const QString &path)
{
    const QString folder = barcodeFolder();
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo picture(path);
    return picture.isAbsolute()
           && QDir::cleanPath(picture.absolutePath()) == QDir::cleanPath(QFileInfo(folder).absoluteFilePath())
           && picture.fileName().startsWith(QLatin1String("barcode"));
}

QString TemplateImages::barcodeFileName(const QString &prefix, const QString &value)
{
    const QString suffix = QStringLiteral(".png");
    const QString name = Enums::safeFileName(prefix + value);
    if (name.toUtf8().size() + suffix.size() <= maxNameBytes)
        return name + suffix;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const int room = maxNameBytes - suffix.size() - hash.size() - 1;
    QString start = name.left(room);
    while (start.toUtf8().size() > room)
        start.chop(1);
    if (!start.isEmpty() && QChar(start.back()).isHighSurrogate())
        start.chop(1);
    return start + QLatin1Char('_') + hash + suffix;
}

QImage TemplateImages::ean13Picture(const QString &value)
{
    const int dpi = QImage(1, 1, QImage::Format_Mono).physicalDpiX();
    const int width = int(ean13Width * dpi / millimetresPerInch);
    const int height = int(ean13Height * dpi / millimetresPerInch);
    if (!Barcode::isDrawableSize(width, height))
        return QImage();
    QImage picture(width, height, QImage::Format_Mono);
    if (picture.isNull())
        return QImage();
    picture.fill(1);
    Ean13 symbol(value.trimmed());
    QPainter painter(&picture);
    symbol.paint(QRectF(0, 0, width, height), &painter, false);
    return picture;
}

QImage TemplateImages::code25Picture(const QString &value)
{
    Barcode barcode(Barcode::BC_Interleaved2of5, value.trimmed(), 180, 60, Qt::black, Qt::white);
    return barcode.render();
}

QImage TemplateImages::code128Picture(const QString &value, int height)
{
    Barcode barcode(Barcode::BC_Code128, value.trimmed(), 250,
                    height > 0 ? height : code128DefaultHeight, Qt::black, Qt::white);
    return barcode.render();
}

QString TemplateImages::saveBarcode(const QImage &picture, const QString &fileName)
{
    const QString folder = barcodeFolder();
    if (folder.isEmpty()) {
        writeLog(QStringLiteral("Barcode picture not saved, no temporary folder: %1").arg(fileName));
        return QString();
    }
    const QString path = QDir(folder).filePath(fileName);
    if (picture.isNull() || !picture.save(path, "PNG")) {
        writeLog(QStringLiteral("Barcode picture not saved: %1").arg(path));
        return QString();
    }
    return path;
}
