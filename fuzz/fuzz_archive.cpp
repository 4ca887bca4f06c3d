// Archives of the program's own format and zip archives: readHeader and
// unpack into a scratch folder. Nothing may appear outside that folder.
#include "archive/vekozip.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdlib>

static QString root;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    root = fuzzScratchFolder();
    return 0;
}

// Every entry below root, links included; only "archive.vbase" and the target
// folder may be there after an unpack.
static void checkNothingOutsideTarget()
{
    QDir dir(root);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                            | QDir::System);
    for (const QString &name : names) {
        if (name != QLatin1String("archive.vbase") && name != QLatin1String("target"))
            abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/target"));
    const QString archive = root + QStringLiteral("/archive.vbase");
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();

    QString info;
    vekoZip::readHeader(archive, &info);
    unpackLimits limits;
    limits.maxEntrySize = 1 << 20;
    limits.maxTotalSize = 4 << 20;
    vekoZip::unpack(archive, root + QStringLiteral("/target"), nullptr, limits);
    checkNothingOutsideTarget();
    return 0;
}
