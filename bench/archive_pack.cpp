// Packing and unpacking a 200 MB project folder with vekoZip beside plain zlib
// at level 9 over the same files: the reference reads each file, compresses
// it in one call and writes the same length-prefixed layout with stdio, and
// unpacks it back the same way.

#include "archive/vekozip.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A lower limit: makeProject stops after the file that reaches it.
const qint64 TotalBytes = 200ll * 1024 * 1024;
const int Repeats = 2;

// Record-like text (compresses well) in most files, some noise (does not).
QByteArray fileContent(quint32 &seed, int size, bool noise)
{
    static const char *const words[] = {"Иванов", "договор", "client", "2021-06-14", "сумма",
                                        "address", "Москва", "note", "1250.00", "status"};
    QByteArray out;
    out.reserve(size);
    while (out.size() < size) {
        // The seed is taken by reference and advances with each byte or word, so the files differ
        // from one another while each start of the benchmark builds the same project.
        seed = seed * 1103515245u + 12345u;
        if (noise)
            out += char(seed >> 16);
        else
            out += QByteArray(words[(seed >> 16) % 10]) + ((seed >> 8) % 7 ? ";" : "\r\n");
    }
    out.truncate(size);
    return out;
}

// Writes files of 20000 to 1519999 bytes over twelve folders and returns their paths relative to
// root. Every fifth one is noise named png, the others are text named dat.
QStringList makeProject(const QString &root)
{
    QStringList files;
    quint32 seed = 7;
    qint64 written = 0;
    for (int i = 0; written < TotalBytes; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int size = 20000 + int((seed >> 8) % 1500000);
        const QString relative = QString("_resource/%1/file%2.%3")
                                     .arg(i % 12).arg(i).arg(i % 5 == 0 ? "png" : "dat");
        QDir().mkpath(QFileInfo(root + "/" + relative).path());
        QFile file(root + "/" + relative);
        file.open(QIODevice::WriteOnly);
        file.write(fileContent(seed, size, i % 5 == 0));
        files << relative;
        written += size;
    }
    return files;
}

// Four bytes, low byte first whatever the host's byte order; readLength is the counterpart.
void putLength(FILE *out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    fwrite(bytes, 1, 4, out);
}

// Writes a seven-byte signature, the name Demo behind its length, then for each file its path and
// its data, each behind a length. The data block is the plain size in four big-endian bytes
// followed by the zlib stream, the form qCompress gives. The first file, _resource/0/file0.png,
// takes 4 + 21 + 4 + 4 bytes plus its stream.
bool referencePack(const QString &root, const QStringList &files, const QString &archive)
{
    FILE *out = fopen(QFile::encodeName(archive).constData(), "wb");
    if (!out)
        return false;
    fwrite("Veko600", 1, 7, out);
    putLength(out, 4);
    fwrite("Demo", 1, 4, out);
    std::vector<unsigned char> in, packed;
    for (const QString &relative : files) {
        FILE *source = fopen(QFile::encodeName(root + "/" + relative).constData(), "rb");
        fseek(source, 0, SEEK_END);
        in.resize(size_t(ftell(source)));
        fseek(source, 0, SEEK_SET);
        fread(in.data(), 1, in.size(), source);
        fclose(source);
        // compressBound gives the worst case, so one call is enough. length goes in as the room
        // available and comes back as the bytes used, which is why the writes below take length +
        // 4 and not packed.size().
        uLongf length = compressBound(uLong(in.size()));
        packed.resize(length + 4);
        qToBigEndian<quint32>(quint32(in.size()), packed.data());
        compress2(packed.data() + 4, &length, in.data(), uLong(in.size()), 9);
        QByteArray path = relative.toUtf8();
        path.replace('/', '\\');
        putLength(out, path.size());
        fwrite(path.constData(), 1, size_t(path.size()), out);
        putLength(out, qint32(length + 4));
        fwrite(packed.data(), 1, length + 4, out);
    }
    return fclose(out) == 0;
}

// False at the end of the archive, with value left as it was; that ends the loop in
// referenceUnpack.
bool readLength(FILE *in, qint32 &value)
{
    char bytes[4];
    if (fread(bytes, 1, 4, in) != 4)
        return false;
    value = qFromLittleEndian<qint32>(bytes);
    return true;
}

// Reads the layout of referencePack back and recreates the files under target; the two have to
// change together.
bool referenceUnpack(const QString &archive, const QString &target)
{
    FILE *in = fopen(QFile::encodeName(archive).constData(), "rb");
    if (!in)
        return false;
    fseek(in, 7, SEEK_SET);
    qint32 length = 0;
    readLength(in, length);
    fseek(in, length, SEEK_CUR);
    std::vector<unsigned char> packed, plain;
    QByteArray path;
    while (readLength(in, length)) {
        path.resize(length);
        fread(path.data(), 1, size_t(length), in);
        path.replace('\\', '/');
        readLength(in, length);
        packed.resize(size_t(length));
        fread(packed.data(), 1, packed.size(), in);
        // uncompress has to be told the output room beforehand. The prefix supplies it, and size
        // then holds the bytes produced.
        uLongf size = qFromBigEndian<quint32>(packed.data());
        plain.resize(size);
        uncompress(plain.data(), &size, packed.data() + 4, uLong(packed.size() - 4));
        const QString file = target + "/" + QString::fromUtf8(path);
        QDir().mkpath(QFileInfo(file).path());
        FILE *out = fopen(QFile::encodeName(file).constData(), "wb");
        fwrite(plain.data(), 1, size, out);
        fclose(out);
    }
    fclose(in);
    return true;
}

// Shortest of the repeated runs, the one least disturbed by other load. The first run that returns
// false ends the measurement with -1.
template <typename Run>
double bestMs(Run run)
{
    double best = 1e18;
    for (int i = 0; i < Repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run())
            return -1;
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// A ratio below 1 means vekoZip was faster.
void printCase(const char *name, double ours, double reference)
{
    std::printf("%-14s %10.1f %12.1f %7.3f\n", name, ours, reference, ours / reference);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir; // removed with everything in it on return
    const QString project = dir.filePath("project");
    const QStringList files = makeProject(project);
    const QString ours = dir.filePath("ours.vbase");
    const QString reference = dir.filePath("reference.vbase");

    std::printf("%-14s %10s %12s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    // Packing comes first because the unpack cases read the archives it leaves.
    const double packRef = bestMs([&] { return referencePack(project, files, reference); });
    const double packOurs = bestMs([&] {
        vekoZip zip;
        return zip.pack(project, ours, "Demo");
    });
    printCase("pack 200MB", packOurs, packRef);

    // Shared by both cases so that each run unpacks into a new folder: ref1, ref2, then ours3 and
    // ours4.
    int run = 0;
    const double unpackRef = bestMs([&] {
        return referenceUnpack(reference, dir.filePath(QString("ref%1").arg(++run)));
    });
    const double unpackOurs = bestMs([&] {
        return vekoZip::unpack(ours, dir.filePath(QString("ours%1").arg(++run)));
    });
    printCase("unpack 200MB", unpackOurs, unpackRef);
    std::printf("archives: ours %lld bytes, reference %lld bytes\n", QFileInfo(ours).size(),
                QFileInfo(reference).size());
    // The exit status follows vekoZip's two timings, where -1 stands for a failed run.
    return packOurs < 0 || unpackOurs < 0 ? 1 : 0;
}
