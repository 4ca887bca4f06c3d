#pragma once

#include <QColor>
#include <QString>

// The colour of the grid and frame lines of lists and tables: grey at 40 %
// opacity.
inline QColor gridColor()
{
    return QColor(QStringLiteral("#66666666"));
}
