#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes small zip archives for tests through minizip: plain, password
// protected (traditional PKWARE encryption) or with symbolic-link entries.
class ZipBuilder
{
public:
    struct Entry {
        QByteArray name;   // as stored, "/" separated; a trailing "/" makes a folder
        QByteArray data;
        QByteArray password; // empty: not encrypted
        bool symLink = false; // a Unix link whose target is `data`
    };

    ZipBuilder &add(const QByteArray &name, const QByteArray &data,
                    const QByteArray &password = QByteArray());
    ZipBuilder &addSymLink(const QByteArray &name, const QByteArray &target);
    bool write(const QString &path) const;

    QList<Entry> entries;
};
