#include "formula/usefulfunctions.h"

#include "core/enums.h"
#include "core/logger.h"
#include "platform/filetypeicons.h"
#include "platform/firewall.h"
#include "platform/recyclebin.h"
#include "platform/storagevolumes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImageReader>
#include <QJsonDocument>
#include <QLocale>
#include <QMultiMap>
#include <QPainter>

namespace {

bool removeEntry(const QFileInfo &entry);

bool removeTree(const QString &folderPath)
{
    const QDir folder(folderPath);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        removeEntry(entry); // single failures show in the folder's own removal
    return QDir().rmdir(folderPath);
}

bool removeEntry(const QFileInfo &entry)
{
    const QString path = entry.absoluteFilePath();
    if (entry.isSymLink())
        return QFile::remove(path);
    if (entry.isDir())
        return removeTree(path);
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    return file.remove();
}

} // namespace

void usefulFunctions::firewallRule()
{
    const QVector<firewall::command> commands = firewall::inboundRuleCommands(
        QCoreApplication::applicationName(), QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
    if (firewall::current()->run(commands))
        return;
    // Said in this system's terms: the commands are another system's.
    const QString standIn = firewall::current()->standIn();
    if (logger *log = logger::instance(); log && !standIn.isEmpty())
        log->write(standIn);
}

bool usefulFunctions::moveToRecycleBin(const QDir &folder)
{
    return recycleBin::current()->moveToBin(folder.absolutePath());
}

bool usefulFunctions::recycleExistingFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return false;
    return recycleBin::current()->moveToBin(file.absoluteFilePath());
}

bool usefulFunctions::removeFolder(const QDir &folder)
{
    const QFileInfo root(folder.absolutePath());
    if (root.isSymLink())
        return QFile::remove(root.absoluteFilePath());
    return removeTree(root.absoluteFilePath());
}

QPixmap usefulFunctions::fileTypeIcon(const QString &suffix)
{
    return fileTypeIcons::current()->icon(suffix);
}

QPixmap usefulFunctions::cachedFileTypeIcon(const QString &suffix)
{
    auto it = fileIconCache.find(suffix);
    if (it == fileIconCache.end())
        it = fileIconCache.insert(suffix, fileTypeIcon(suffix));
    return it.value();
}

bool usefulFunctions::makeThumbnail(const QString &source, const QString &target, const char *format,
                                    int quality)
{
    const QImage image(source);
    if (image.isNull())
        return false;
    if (image.width() > 94 || image.height() > 94)
        return image.scaled(94, 94, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(target, format, quality);
    return QFile::copy(source, target);
}

QStringList usefulFunctions::imageSuffixes()
{
    if (imageSuffixCache.isEmpty()) {
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            imageSuffixCache << QString::fromLatin1(format).toLower();
    }
    return imageSuffixCache;
}

QImage usefulFunctions::applyEffect(const QImage &image, QGraphicsEffect *effect, int margin)
{
    if (image.isNull()) {
        delete effect;
        return QImage();
    }
    if (!effect)
        return image;
    QGraphicsScene scene;
    auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    item->setGraphicsEffect(effect);
    scene.addItem(item);
    QImage result(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    scene.render(&painter, QRectF(), QRectF(-margin, -margin, result.width(), result.height()));
    return result;
}

QStringList usefulFunctions::localDrives()
{
    return storageVolumes::current()->localRoots();
}

bool usefulFunctions::isLocalPath(const QString &path)
{
    return storageVolumes::current()->isLocal(path);
}

bool usefulFunctions::setFileTime(const QString &path, const QDateTime &time)
{
    if (time.isNull())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QDateTime seconds = QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
    return file.setFileTime(seconds, QFileDevice::FileAccessTime)
        && file.setFileTime(seconds, QFileDevice::FileModificationTime);
}

QString usefulFunctions::fileHash(const QString &path, QCryptographicHash::Algorithm algorithm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(algorithm);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

projectInfo usefulFunctions::projectInfoFromJson(const QJsonObject &structure)
{
    projectInfo info;
    info.name = structure.value(QLatin1String("pname")).toString();
    info.version = structure.value(QLatin1String("ver")).toString();
    info.remark = structure.value(QLatin1String("prem")).toString();
    return info;
}

projectInfo usefulFunctions::projectInfoFromText(const QString &structureText)
{
    projectInfo info = projectInfoFromJson(QJsonDocument::fromJson(structureText.toUtf8()).object());
    info.remark = Enums::decodeIfBase64(info.remark);
    return info;
}

void usefulFunctions::writeProjectInfo(QJsonObject &structure, const projectInfo &info)
{
    structure.insert(QLatin1String("ver"), QStringLiteral("6.0"));
    structure.insert(QLatin1String("pname"), info.name);
    structure.insert(QLatin1String("prem"), info.remark);
}

QDateTime usefulFunctions::parseRfc1123Date(const QString &text)
{
    QDateTime time = QLocale(QLocale::English, QLocale::UnitedStates)
                         .toDateTime(text, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    time.setTimeSpec(Qt::UTC);
    return time.toLocalTime();
}

QStringList usefulFunctions::sortCaseInsensitive(const QStringList &texts)
{
    QMultiMap<QString, QString> sorted;
    for (const QString &text : texts)
        sorted.insert(text.toLower(), text);
    return sorted.values();
}

QList<QByteArray> usefulFunctions::splitBytes(const QByteArray &data, const QByteArray &separator)
{
    return splitBytesRaw(data.constData(), data.size(), separator);
}

QList<QByteArray> usefulFunctions::splitBytesRaw(const char *data, int size, const QByteArray &separator)
{
    QList<QByteArray> pieces;
    const int length = separator.size();
    if (length == 0 || !data)
        return pieces;
    QByteArray collected;
    int i = 0;
    while (i < size) {
        if (size - i >= length && memcmp(data + i, separator.constData(), length) == 0) {
            pieces << collected;
            collected.clear();
            i += length;
            if (i == size)
                pieces << QByteArray();
        } else {
            collected += data[i];
            ++i;
        }
    }
    if (!collected.isEmpty())
        pieces << collected;
    return pieces;
}

QString usefulFunctions::mapToJson(const QVariantMap &map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}
