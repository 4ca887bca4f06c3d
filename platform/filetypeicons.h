#pragma once

#include "platform/platformservice.h"

#include <QPixmap>
#include <QString>

// The icons the desktop shows for kinds of file.
class fileTypeIcons : public platformService<fileTypeIcons>
{
public:
    virtual ~fileTypeIcons() = default;

    // The icon of files with that suffix (without the dot), or a null pixmap.
    virtual QPixmap icon(const QString &suffix) = 0;

    static fileTypeIcons *system();
};
