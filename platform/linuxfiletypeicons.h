#pragma once

#include "platform/filetypeicons.h"

// The icon theme's picture for the MIME type the suffix names.
class linuxFileTypeIcons : public fileTypeIcons
{
public:
    QPixmap icon(const QString &suffix) override;

    static const int side = 32;
};
