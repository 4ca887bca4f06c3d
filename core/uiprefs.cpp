/*
 * Sizes date editors by measuring a sample date in the given font and adding the current density
 * and row height.
 */
#include "core/uiprefs.h"

#include <QFont>
#include <QFontMetrics>

#include <cmath>

int uiPrefs::dateEditWidth(const QFont &font, bool withButton)
{
    int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("09.09.2009----")) + 2 * density;
    if (withButton)
        width += static_cast<int>(std::floor(1.5 * rowHeight));
    return width;
}
