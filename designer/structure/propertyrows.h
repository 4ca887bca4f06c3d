#pragma once

#include <QList>
#include <QString>

#include <functional>

class omField;
class omObject;

// One row of a read-only property grid: a caption in column 0 and a value of
// some kind in column 1.
struct PropertyRow {
    enum Kind {
        Value,       // read-only line
        Box,         // read-only text box
        Colour,      // line painted in the colour it names
        ColourBlack, // the same with black text
        Goto,        // line with a go-to button for `gotoId`
        Header,      // caption across both columns
        LabelOnly,   // caption with nothing beside it
    };
    QString caption;
    int indent = 0;
    Kind kind = Value;
    QString text;
    int gotoId = -1;

    bool operator==(const PropertyRow &other) const
    {
        return caption == other.caption && indent == other.indent && kind == other.kind && text == other.text
            && gotoId == other.gotoId;
    }
};

// The rows of a view, and whether a spacer keeps them at the top.
struct PropertyRows {
    QList<PropertyRow> rows;
    bool spacer = true;
};

namespace propertyRows {
using ObjectLookup = std::function<omObject *(int)>;

// The summary of a field of `object`.
PropertyRows fieldSummary(const omObject *object, const omField *field, const ObjectLookup &objById);
// The style sheet of a coloured line; empty when the text names no colour.
QString colourStyle(const QString &text, bool blackText);
// The field of the object whose full name is `name`, the last of equal names.
omField *fieldByFullName(const omObject *object, const QString &name);
} // namespace propertyRows

class omForm;
class omFormBalField;
class omFormChild;
class omFormEmailField;
class omFormLinkField;
class omFormResField;

namespace propertyRows {
// The look-ups the entry views follow.
struct Lookups {
    std::function<omObject *(int)> objById;
    std::function<omForm *(int)> formById;
    // The field a field link finally shows.
    std::function<omField *(omObject *, omField *)> fieldByPath;
};

// The text of a date bound of a filter.
QString dateBound(const QString &bound);
// The views of a form entry for `field` of the form's `object`.
PropertyRows linkFieldView(const omFormLinkField *entry, omObject *object, omField *field, const Lookups &look);
PropertyRows resultFieldView(const omFormResField *entry, omObject *object, omField *field, const Lookups &look);
PropertyRows emailFieldView(const omFormEmailField *entry, omObject *object, omField *field, const Lookups &look);
PropertyRows balFilterView(const omFormBalField *entry, const omField *field);
PropertyRows childView(const omFormChild *child, const Lookups &look);
} // namespace propertyRows
