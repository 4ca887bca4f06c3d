#pragma once

#include "model/forms/omform.h"
#include "model/resultentries/omformresfield.h"
#include "model/resultentries/omformrespostcalc.h"
#include "model/resultentries/omformresresfield.h"

#include <QList>
#include <QStringList>

class omObject;

// A result report over the records of one object (form type 2): fields of
// the object as columns and filters, computed sum columns (result fields),
// formula columns over the row (post-calculations), a result type (1 total,
// 2 for a date, 3 for a period) and a condition text on the computed columns.
// Entries, result fields and post-calculations are shared with the copies
// made by the copy constructor and assignment; copy() makes new ones.
class omFormRes : public omForm
{
public:
    omFormRes();
    omFormRes(int id, const QString &name, int objId);
    omFormRes(const omFormRes &other) = default;
    omFormRes &operator=(const omFormRes &other) = default;
    ~omFormRes() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // A copy with every entry, result field (with its calculations) and
    // post-calculation cloned; an entry of a kind that has no class is left out.
    static omFormRes copy(const omFormRes &form);

    // The first entry of the field, or null.
    omFormResField::Ptr fieldById(int fieldId) const;
    static QList<omFormResField::Ptr> fieldsOfType(const omFormRes *form, int type);
    static QList<omFormResField::Ptr> fieldsOfTypes(const omFormRes *form, const QList<int> &types);
    omFormResResField::Ptr resultFieldById(int id) const;
    static omFormResResField::Ptr resultFieldByFullName(const omFormRes *form, const QString &text);
    omFormResPostCalc::Ptr postCalcByFullName(const QString &text) const;
    // The smallest id from 2 upward that no result field has.
    int nextResultFieldId() const;
    // Full names of the object's fields, then of the form's result fields,
    // then of its post-calculations; repeats stay.
    static QStringList usedNames(const omFormRes *form, const omObject *object);

    // The form's condition text cut into single conditions; empty when one
    // is malformed.
    QStringList splitConditions() const;
    // Name, operator and value of one condition.
    static QStringList parseCondition(const QString &condition);

    QList<omFormResField::Ptr> fields;
    // Record actions offered: 1 create, 3 edit, 4 delete.
    QList<int> buttons;
    // Record-card tab numbers whose fields may be edited.
    QList<int> editTabs;
    // The id the structure pane gives the next new result field; 1 in a
    // stored form means it was not set.
    int resultIdCounter = 1;
    QList<omFormResResField::Ptr> resultFields;
    int resultType = 1;
    QString condition;
    QList<omFormResPostCalc::Ptr> postCalcs;

private:
    template <class Source>
    void readHead(const Source &source);
    void makeResultIdsUnique();
};
