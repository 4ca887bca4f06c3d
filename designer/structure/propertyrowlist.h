/*
 * Gives the row builders a common base that appends property rows, in call order, to a list which
 * the view functions then copy into their result.
 */
#pragma once

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/structure/propertyrows.h"

// Collects the rows of a read-only view in order.
struct PropertyRowList {
    QList<PropertyRow> rows;

    // With the defaults a row is a plain value, unindented and without a target.
    void add(const QString &caption, const QString &text, PropertyRow::Kind kind = PropertyRow::Value,
             int gotoId = -1, int indent = 0)
    {
        PropertyRow row;
        row.caption = caption;
        row.indent = indent;
        row.kind = kind;
        row.text = text;
        row.gotoId = gotoId;
        rows << row;
    }
    void filter(int placement) { add(trText(QStringLiteral("In filter")), Enums::filterPlacementName(placement)); }
};
