// The structure file: compressed JSON read into the whole structure, local and remote.
#include "archive/vekozip.h"
#include "fuzz/fuzzsupport.h"
#include "model/omstructure.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzInit(argc, argv);
    QDir().mkpath(fuzzScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);

    // The bytes as the uncompressed document, and as the file itself.
    QJsonObject document;
    QString error;
    if (omStructure::parseDocument(bytes, document, &error)) {
        omStructure structure;
        if (structure.readDocument(document) == omStructure::ReadStatus::Ok) {
            QJsonObject out;
            structure.writeStructure(out);
        }
        structure.readStructure(document);
        // The same text as a remote project's, with its first bytes as id lists.
        const QString text = QString::fromUtf8(bytes);
        structure.readRemote(text, text.left(12), text.mid(12, 12));
        QJsonObject out;
        structure.writeStructure(out);
    }

    const QString path = QDir(fuzzScratchFolder()).filePath(QStringLiteral("Veko6_0.vst"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
        file.close();
        omStructure structure;
        structure.readFile(path);
    }
    return 0;
}
