#include "documents/templatedelivery.h"

#include "core/enums.h"
#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "runtime/recordfiles/recordfilerules.h"

#include <QFileInfo>
#include <QSaveFile>

bool templateDelivery::parse(const QByteArray &data, templateDelivery *delivery, QString *error)
{
    const QByteArray separator = Str::sepSectionsBytes();
    const int first = data.indexOf(separator);
    if (first < 0) {
        *error = QStringLiteral("no separator");
        return false;
    }
    const QStringList head = QString::fromUtf8(data.left(first)).split(QLatin1Char(':'));
    if (head.size() != 2) {
        *error = QStringLiteral("head of %1 parts").arg(head.size());
        return false;
    }
    // The server's format: the second separator is looked for from one byte
    // after the first.
    const int second = data.indexOf(separator, first + 1);
    if (second < 0) {
        *error = QStringLiteral("no second separator");
        return false;
    }
    delivery->subDir = head.at(0);
    delivery->fileName = head.at(1);
    const QString timeText = QString::fromUtf8(data.mid(first + separator.size(), second - first - separator.size()));
    delivery->time = QDateTime::fromString(timeText, QStringLiteral("yyyyMMddHHmmss"));
    delivery->content = data.mid(second + separator.size());
    return true;
}

bool templateDelivery::acceptable(const QString &askedName, QString *error) const
{
    if (!subDir.isEmpty() && !recordFileRules::isSafeName(subDir)) {
        *error = QStringLiteral("sub-folder not a plain name: %1").arg(subDir);
        return false;
    }
    if (!recordFileRules::isSafeName(fileName)) {
        *error = QStringLiteral("file name not a plain name: %1").arg(fileName);
        return false;
    }
    if (fileName != askedName) {
        *error = QStringLiteral("%1 delivered for %2").arg(fileName, askedName);
        return false;
    }
    if (Enums::templateKind(QFileInfo(fileName).suffix()) == -1) {
        *error = QStringLiteral("no template: %1").arg(fileName);
        return false;
    }
    if (content.isEmpty()) {
        *error = QStringLiteral("empty template: %1").arg(fileName);
        return false;
    }
    return true;
}

bool templateDelivery::store(const QString &path, const QByteArray &content, const QDateTime &time, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    if (time.isValid())
        usefulFunctions::setFileTime(path, time);
    return true;
}
