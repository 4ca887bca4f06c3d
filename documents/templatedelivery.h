#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A template as the server delivers it (the answer to the template request):
// "sub-folder:file name", "|||", the time "yyyyMMddHHmmss", "|||", the bytes.
struct templateDelivery
{
    QString subDir;   // may be empty
    QString fileName;
    QDateTime time;   // invalid when the text is no time
    QByteArray content;

    // Splits an answer; false with the reason for a malformed one.
    static bool parse(const QByteArray &data, templateDelivery *delivery, QString *error);
    // Whether it may be written: the sub-folder (or none) and the file name a
    // plain name each, the name the engine asked for, a template's suffix
    // and some content.
    bool acceptable(const QString &askedName, QString *error) const;
    // Writes the bytes to `path` through a temporary file renamed into place
    // and gives the file the time when it is valid.
    static bool store(const QString &path, const QByteArray &content, const QDateTime &time, QString *error);
};
