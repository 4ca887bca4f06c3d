// The zip-packed structure file of older projects, with and without the
// traditional encryption; the target knows two of the seeds' passwords.
#include "archive/legacystructurezip.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>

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
    if (!fuzzWriteFile(path, fuzzBytes(data, size)))
        return 0;
    readLegacyStructureZip(path, passwords);
    return 0;
}
