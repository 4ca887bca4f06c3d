#pragma once

#include <QString>
#include <QStringList>

// The application style sheet for the appearance settings. The two light
// colours are the work area colour mixed with white.
QString styleSheetFromTemplate(const QString &fontFamily, int fontSize, const QString &color, int fontHeight,
                               int density, const QString &lightColor, const QString &lightColor2);

// Replaces %1 … %N of a text by the values in one pass, so that a value that
// itself holds "%2" stays as it is.
QString fillPlaceholders(const QString &text, const QStringList &values);
