#pragma once

#include "model/forms/omform.h"
#include "model/forms/omformchild.h"
#include "model/linkentries/omformlinkfield.h"

#include <QList>

// A link form (form type 1): the records of one object as a list with chosen
// columns and filters, a record card with shown and editable tabs, the record
// actions allowed, the lists of related records (children), and, as a table
// form, a cross table of one field against another. Entries and children are
// shared with the copies made by the copy constructor and assignment; copy()
// makes new ones.
class omFormLink : public omForm
{
public:
    omFormLink();
    omFormLink(int id, const QString &name, int objId);
    omFormLink(const omFormLink &other) = default;
    omFormLink &operator=(const omFormLink &other) = default;
    ~omFormLink() override = default;

    void fromJson(const QJsonObject &json) override;
    // Also makes the first entry a column of the list before writing it.
    QJsonObject toJson() override;
    void fromXml(const QDomNode &node) override;

    // A copy with every entry and child cloned; an entry of a kind that has
    // no class is left out.
    static omFormLink copy(const omFormLink &form);

    static QList<omFormLinkField::Ptr> fieldsOfType(const omFormLink *form, int type);
    static QList<omFormLinkField::Ptr> fieldsOfTypes(const omFormLink *form, const QList<int> &types);
    // The first entry of the field, or null.
    static omFormLinkField::Ptr fieldById(const omFormLink *form, int fieldId);
    // The first child listing that object, or null.
    omFormChild::Ptr childByObjId(int objId) const;

    QList<omFormLinkField::Ptr> fields;
    // Record actions allowed: 1 create, 3 edit, 4 delete.
    QList<int> buttons;
    // Record-card tab numbers (1 to 8) shown, and those whose fields may be edited.
    QList<int> tabs;
    QList<int> editTabs;
    QString templateDir;
    QList<omFormChild::Ptr> children;
    // 1 an ordinary link form, 2 a table form.
    int view = 1;
    // The table form: which kinds of field make its columns and rows (0 date
    // against time or object link, 1 time against object link, 2 object link
    // against object link), the fields of columns, rows and cells, and how
    // columns and rows are sorted and shown.
    int tableType = 0;
    int columnFieldId = -1;
    int rowFieldId = -1;
    int valueFieldId = -1;
    bool columnsAscending = true;
    bool rowsAscending = true;
    bool emptyColumnsShown = true;
    bool emptyRowsShown = true;
    bool valuesGrouped = false;

private:
    template <class Source>
    void readOwn(const Source &source);
};
