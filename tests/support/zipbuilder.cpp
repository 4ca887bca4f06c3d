#include "tests/support/zipbuilder.h"

#include <QFile>

#include <zip.h>
#include <zlib.h>

ZipBuilder &ZipBuilder::add(const QByteArray &name, const QByteArray &data,
                            const QByteArray &password)
{
    entries.append(Entry {name, data, password, false});
    return *this;
}

ZipBuilder &ZipBuilder::addSymLink(const QByteArray &name, const QByteArray &target)
{
    entries.append(Entry {name, target, QByteArray(), true});
    return *this;
}

bool ZipBuilder::write(const QString &path) const
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Entry &entry : entries) {
        zip_fileinfo info {};
        const uLong madeOnUnix = 3u << 8;
        if (entry.symLink)
            info.external_fa = uLong(0120777) << 16;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(entry.data.constData()),
                                uInt(entry.data.size()));
        const char *password = entry.password.isEmpty() ? nullptr : entry.password.constData();
        ok = zipOpenNewFileInZip4(zip, entry.name.constData(), &info, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, 9, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                  Z_DEFAULT_STRATEGY, password, crc, madeOnUnix, 0)
                 == ZIP_OK
             && zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size()))
                    == ZIP_OK
             && zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok)
            break;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
