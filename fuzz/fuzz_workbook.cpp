// Workbook packages as the data import reads them: the first byte picks the
// kind (0 ".xlsx", otherwise ".ods"), the rest is the package.
#include "data/transfer/workbookreader.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>

static QString xlsxPath;
static QString odsPath;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    QDir().mkpath(fuzzScratchFolder());
    xlsxPath = QDir(fuzzScratchFolder()).filePath(QStringLiteral("book.xlsx"));
    odsPath = QDir(fuzzScratchFolder()).filePath(QStringLiteral("book.ods"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString &path = data[0] == 0 ? xlsxPath : odsPath;
    if (!fuzzWriteFile(path, fuzzBytes(data + 1, size - 1)))
        return 0;
    WorkbookReader reader(QStringLiteral("dd.MM.yyyy"));
    if (reader.readPackage(path))
        for (const QStringList &row : reader.rows())
            if (row.size() != reader.columnCount())
                __builtin_trap();
    return 0;
}
