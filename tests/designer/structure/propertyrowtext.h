#pragma once

// The rows of a read-only property view as texts to compare.
#include "designer/structure/propertyrows.h"

#include <QStringList>

inline QString kindName(PropertyRow::Kind kind)
{
    switch (kind) {
    case PropertyRow::Box: return QStringLiteral("[box]");
    case PropertyRow::Colour: return QStringLiteral("[colour]");
    case PropertyRow::ColourBlack: return QStringLiteral("[black]");
    case PropertyRow::Goto: return QStringLiteral("[goto]");
    case PropertyRow::Header: return QStringLiteral("[header]");
    case PropertyRow::LabelOnly: return QStringLiteral("[label]");
    case PropertyRow::Value: break;
    }
    return QString();
}

// Each row as "Caption[kind]=text" (">indent " before an indented caption), a
// go-to row with "@id", then "spacer" when the view has one.
inline QStringList describe(const PropertyRows &rows)
{
    QStringList out;
    for (const PropertyRow &row : rows.rows) {
        QString text = row.caption + kindName(row.kind) + QLatin1Char('=') + row.text;
        if (row.indent != 0)
            text.prepend(QStringLiteral(">%1 ").arg(row.indent));
        if (row.kind == PropertyRow::Goto)
            text += QStringLiteral("@%1").arg(row.gotoId);
        out << text;
    }
    if (rows.spacer)
        out << QStringLiteral("spacer");
    return out;
}
