#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class MainHost;
class omObject;

// Where the files of a document's file markers lie, for every back end and
// the downloads alike. A record file is one plain name in the record's
// folder ("_files/<object>/<record>"): the current record's for a field of
// the main object, the linked record's (its id read strictly from the
// record's values) for "Link.Field". A name with ".." is a file below the
// program folder. Anything else names no file.
class documentFiles
{
public:
    struct place
    {
        QString path;     // empty: no file may be used
        int objId = -1;   // the record of a record file; -1 for a program file
        int recId = -1;
        QString name;
    };

    // The file of `marker` ("[File(Field)]", "[File(Link.Field)]") whose
    // value is `value`.
    static place locate(MainHost *host, const omObject *object, int recId, const QMap<QString, QString> &values,
                        const QString &marker, const QString &value);
    // The file below the program folder that a ".." value names: every ".."
    // removed, separators made "/", the path inside the folder (links
    // followed) or empty.
    static QString programFile(const QString &value);
    // The downloads ("objId|||recId|||name") of the record files not yet
    // on disk; their folders are made.
    static QStringList missingDownloads(MainHost *host, const omObject *object, int recId,
                                        const QMap<QString, QString> &values,
                                        const QMap<QString, QString> &fileMarkers);
    // The file paths of every marker that names one (marker -> path).
    static QMap<QString, QString> resolve(MainHost *host, const omObject *object, int recId,
                                          const QMap<QString, QString> &values,
                                          const QMap<QString, QString> &fileMarkers);
};
