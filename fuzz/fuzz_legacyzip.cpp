// The zip-packed structure file of older projects, with and without the
// traditional encryption; the target knows two of the seeds' passwords.
#include "data/legacystructurezip.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>

static QString path;
static const QList<QByteArray> passwords {"first", "pw", "legacy"};

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    QDir().mkpath(fuzzScratchFolder());
    path = QDir(fuzzScratchFolder()).filePath(QStringLiteral("Veko6_0.vst"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzzBytes(data, size));
    }
    readLegacyStructureZip(path, passwords);
    return 0;
}
