/*
 * Prepares the process state the fuzz targets share; fuzzInit must run before fuzzScratchFolder,
 * which reads the temporary directory created there.
 */
#include "fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

static QTemporaryDir *scratch = nullptr;

static void quietHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

void fuzzInit(int *argc, char ***argv)
{
    // Set before QGuiApplication is constructed, because Qt chooses its platform plugin at that
    // point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    scratch = new QTemporaryDir;
    qputenv("VEKO_HOME", scratch->filePath(QStringLiteral("home")).toUtf8());
    QDir().mkpath(scratch->filePath(QStringLiteral("home")));
    qInstallMessageHandler(quietHandler);
    new QGuiApplication(*argc, *argv);
}

QString fuzzScratchFolder()
{
    return scratch->filePath(QStringLiteral("work"));
}

bool fuzzWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ReadWrite opens without truncating, so resize cuts off the old tail: 10 bytes written over
    // 25 leave a file of 10.
    return file.open(QIODevice::ReadWrite) && file.write(bytes) == bytes.size() && file.resize(bytes.size());
}
