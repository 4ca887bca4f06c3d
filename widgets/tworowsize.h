#pragma once

#include "core/uiprefs.h"

#include <QSize>

// The small size the kit's text widgets ask for: narrow, two rows of the
// current row height, so that layouts can shrink them that far.
inline QSize twoRowSize()
{
    return QSize(50, 2 * uiPrefs::rowHeight);
}
