#pragma once

#include <QSize>
#include <QString>

class QFont;

// The appearance values and the program date format. Settings writes them,
// the utility singleton and the widgets read them; lower layers (the model's
// default values, the data import) read the date format from here too.
struct uiPrefs
{
    // The program's date format with its separator in place ("dd.MM.yyyy").
    static inline QString dateFormat = QStringLiteral("dd.MM.yyyy");

    static inline int fontSize = 9;
    static inline QSize iconSize = QSize(-1, -1);
    static inline int iconStyle = 0; // Qt::ToolButtonIconOnly
    static inline int density = 0;
    static inline int rowHeight = 0;
    static inline quint16 datagramChunk = 1000;
    static inline quint16 udpPort = 0;
    static inline QString styleSheet;

    // Pixel width of a date editor in a font, with room for its calendar
    // button when asked.
    static int dateEditWidth(const QFont &font, bool withButton);
};
