#pragma once

#include <QList>
#include <QString>
#include <Qt>

class omField;
class omFieldLinkField;
class omForm;
class omObject;
class omStructure;

// Look-ups that follow object links and field links through a loaded
// structure: the field a field link finally shows, the column reference of a
// field for list requests, the text shown for a stored value, the captions of
// link fields and the alignment of a column. A structure from a file or a
// server may link in a circle; every helper stops at a link already on its
// way and gives null, an empty text or the value unchanged.
class structureLookups
{
public:
    explicit structureLookups(const omStructure &structure);

    omObject *objById(int id) const;

    omField *fieldByPath(omObject *obj, omField *field) const;
    QList<omField *> linkFieldsTo(omObject *obj, int targetObjId, bool withFieldLinks) const;
    QString columnRef(omObject *obj, omField *field, const QString &prefix) const;
    // Stored values are texts: a date is its Julian day ("0" none), a time
    // "HHmm", a multiple choice its items marked with "#".
    QString displayValue(const QString &value, omObject *obj, omField *field, bool hideZero,
                         bool noGroupSeparator) const;
    QString objectLinkCaption(omField *field, const QString &prefix) const;
    QString fieldLinkCaption(omObject *obj, omField *field, const QString &prefix) const;
    Qt::Alignment fieldAlignment(omObject *obj, omField *field) const;

private:
    // A link already followed on the way of a look-up.
    struct Step;

    // One step through a field link: its object-link field, the linked object
    // and the field shown there; null when a step is missing.
    omField *throughLink(omObject *obj, const omFieldLinkField *fieldLink, const omField *&link,
                         omObject *&linked) const;
    omField *shownField(omObject *obj, omField *field, omObject *&owner, const Step *way) const;
    QString columnRefOnWay(omObject *obj, omField *field, const QString &prefix, const Step *way) const;
    QString displayValueOnWay(const QString &value, omObject *obj, omField *field, bool hideZero,
                              bool noGroupSeparator, const Step *way) const;
    QString objectLinkCaptionOnWay(omField *field, const QString &prefix, const Step *way) const;
    QString fieldLinkCaptionOnWay(omObject *obj, omField *field, const QString &prefix,
                                  const Step *way) const;

    const omStructure &model;
};
