#pragma once

#include "core/trtext.h"

// The texts of the detail card's designed form go through the program's
// dictionaries; its style hooks are plain text and are never translated.
inline QString areaDetailTr(const char *text, const char *comment = nullptr)
{
    Q_UNUSED(comment)
    return trText(QString::fromUtf8(text));
}

#include "ui_areadetail.h"
