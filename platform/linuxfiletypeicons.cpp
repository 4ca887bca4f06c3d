#include "platform/linuxfiletypeicons.h"

#include <QIcon>
#include <QMimeDatabase>

fileTypeIcons *fileTypeIcons::system()
{
    static linuxFileTypeIcons icons;
    return &icons;
}

QPixmap linuxFileTypeIcons::icon(const QString &suffix)
{
    if (suffix.isEmpty())
        return QPixmap();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + suffix,
                                                           QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QPixmap();
    const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    return themed.isNull() ? QPixmap() : themed.pixmap(side, side);
}
