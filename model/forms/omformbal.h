#pragma once

#include "model/balanceentries/omformbalextrafield.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/balanceentries/omformbalobj.h"
#include "model/forms/omform.h"

#include <QList>
#include <QString>

// A balance form (form type 3): for a record of the form's object, a running
// account of dated incomes and expenses taken from the records of several
// balance objects, with additional columns and filters. The captions default
// to the translations current when the form is made, and only captions that
// differ from the current translation are stored. Entries are shared with the
// copies made by the copy constructor and assignment.
class omFormBal : public omForm
{
public:
    omFormBal();
    omFormBal(int id, const QString &name, int objId);
    omFormBal(const omFormBal &other) = default;
    omFormBal &operator=(const omFormBal &other) = default;
    ~omFormBal() override = default;

    void fromJson(const QJsonObject &json) override;
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // An independent copy: every member, id and next extra-field id included,
    // with the extra fields, balance objects and filter fields cloned.
    static omFormBal copy(const omFormBal &form);

    // The balance object at that position, or null outside the list.
    omFormBalObj::Ptr balObjAt(int position) const;
    bool hasBalObj(int objId) const;
    omFormBalExtraField::Ptr extraFieldById(int id) const;
    omFormBalField::Ptr filterFieldById(int fieldId) const;

    QString operationCaption;
    bool operationVisible = true;
    QString dateCaption;
    bool dateAscending = true;
    QString incomeCaption;
    QString expenseCaption;
    QString balanceCaption;
    bool balanceVisible = true;
    int nextExtraFieldId = 1;
    QList<omFormBalExtraField::Ptr> extraFields;
    QList<omFormBalObj::Ptr> balObjs;
    QList<omFormBalField::Ptr> filterFields;

private:
    void setDefaultCaptions();
    template <class Source>
    void readOwn(const Source &source);
    void readLists(const QDomNode &node);
};
