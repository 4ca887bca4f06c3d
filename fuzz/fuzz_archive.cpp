// Archives of the program's own format and zip archives: readHeader and
// unpack into a scratch folder. Nothing may appear outside that folder: not
// anywhere in the scratch tree, nor where an entry's name points.
#include "archive/vekozip.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QtEndian>
#include <cstdlib>

#include <unzip.h>

static QString root;
static QString target;
static QString tree;
static QSet<QString> before;

// Every path below the scratch tree, at every level; links are listed, not
// followed.
static QSet<QString> treeEntries()
{
    QSet<QString> paths;
    QDirIterator it(tree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.insert(it.next());
    return paths;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    root = fuzzScratchFolder();
    target = root + QStringLiteral("/target");
    tree = QFileInfo(root).absolutePath();
    QDir().mkpath(target);
    before = treeEntries();
    return 0;
}

// The names of the entries as stored, read the way the two formats keep them.
static QList<QByteArray> ownEntryNames(const QByteArray &bytes)
{
    QList<QByteArray> names;
    int pos = 7;
    auto length = [&](qint32 &out) {
        if (pos + 4 > bytes.size())
            return false;
        out = qFromLittleEndian<qint32>(bytes.constData() + pos);
        pos += 4;
        return out >= 0 && out <= bytes.size() - pos;
    };
    qint32 n = 0;
    if (!bytes.startsWith("Veko") || !length(n))
        return names;
    pos += n;
    while (length(n)) {
        names << bytes.mid(pos, n);
        pos += n;
        if (!length(n))
            break;
        pos += n;
    }
    return names;
}

static QList<QByteArray> zipEntryNames(const QString &archive)
{
    QList<QByteArray> names;
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    if (!zip)
        return names;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK && names.size() < 10000;
         more = unzGoToNextFile(zip)) {
        char name[4096];
        unz_file_info64 info {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names << QByteArray(name, int(qMin<quint64>(info.size_filename, sizeof(name) - 1)));
    }
    unzClose(zip);
    return names;
}

// Where an entry's name would land when taken as it stands: the absolute
// path it names, or the path it climbs to from the target. Only places
// outside the target count.
static QStringList pointedPaths(const QList<QByteArray> &names)
{
    QStringList paths;
    for (const QByteArray &name : names) {
        QString text = QString::fromUtf8(name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0')));
        for (const QString &form : {text, QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'))}) {
            const QString path = QDir::isAbsolutePath(form) ? QDir::cleanPath(form)
                                                             : QDir::cleanPath(target + QLatin1Char('/') + form);
            if (!path.isEmpty() && path != target && !path.startsWith(target + QLatin1Char('/')))
                paths << path;
        }
    }
    return paths;
}

static bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Only "archive.vbase" and what is below the target may be new in the tree.
static void checkNothingOutsideTarget(const QMap<QString, bool> &pointedBefore)
{
    const QSet<QString> now = treeEntries();
    for (const QString &path : now) {
        if (before.contains(path) || path == root + QStringLiteral("/archive.vbase")
            || path.startsWith(target + QLatin1Char('/')))
            continue;
        abort();
    }
    for (auto it = pointedBefore.cbegin(); it != pointedBefore.cend(); ++it) {
        if (!it.value() && present(it.key()))
            abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    const QString archive = root + QStringLiteral("/archive.vbase");
    const QByteArray bytes = fuzzBytes(data, size);
    if (!fuzzWriteFile(archive, bytes))
        return 0;

    // What was there before the unpack is left out of the check.
    QMap<QString, bool> pointedBefore;
    const QList<QByteArray> names = bytes.startsWith("Veko") ? ownEntryNames(bytes) : zipEntryNames(archive);
    for (const QString &path : pointedPaths(names))
        pointedBefore.insert(path, present(path));

    QString info;
    vekoZip::readHeader(archive, &info);
    unpackLimits limits;
    limits.maxEntrySize = 1 << 20;
    limits.maxTotalSize = 4 << 20;
    // The structure file's bound, scaled down with the others.
    limits.readWholeNames = QStringList {QStringLiteral("Veko6_0.vst")};
    limits.maxReadWholeSize = 256 << 10;
    vekoZip::unpack(archive, target, nullptr, limits);
    checkNothingOutsideTarget(pointedBefore);
    // No entry read whole after is left past its bound.
    if (QFileInfo(target + QStringLiteral("/Veko6_0.vst")).size() > limits.maxReadWholeSize)
        abort();
    return 0;
}
