// The import of an older project: the input is its structure file (XML,
// compressed, or zip-packed with the password "pw"), converted in place in one
// project folder that every input reuses.
#include "data/transfer/dbimporter.h"
#include "fuzz/fuzzhost.h"
#include "fuzz/fuzzsupport.h"

#include "core/programfolder.h"

#include <QDir>

static FakeHost *host = nullptr;
static DBImporter *importer = nullptr;
static QString structurePath;
static const projectInfo info {QStringLiteral("Old"), QStringLiteral("/a/old.vpr"), QStringLiteral("5.1"),
                               QString()};

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    host = new FakeHost;
    const QString folder = programPath(QStringLiteral("Project/_import"));
    if (!QDir().mkpath(folder))
        abort();
    structurePath = QDir(folder).filePath(QStringLiteral("Veko6_0.vst"));
    importer = new DBImporter;
    importer->legacyPasswords = QStringList {QStringLiteral("pw")};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!fuzzWriteFile(structurePath, fuzzBytes(data, size)))
        return 0;
    importer->readImport(QStringLiteral("_import"), info);
    fuzzClearHost(*host);
    return 0;
}
