#pragma once

#include "model/emailentries/omformemailfield.h"
#include "model/forms/omform.h"

#include <QList>
#include <QString>

// The e-mail sending form (form type 6): each record of the form's object is
// one notification to the recipient record it links to, sent through a mail
// server of the networked project's server program. Its list has columns and
// filters like a link form. Entries are shared with the copies made by the
// copy constructor and assignment; copy() makes new ones. The older XML
// format had no such form: fromXml stays the base's.
class omFormEmailNotify : public omForm
{
public:
    omFormEmailNotify();
    omFormEmailNotify(int id, const QString &name, int objId);
    omFormEmailNotify(const omFormEmailNotify &other) = default;
    omFormEmailNotify &operator=(const omFormEmailNotify &other) = default;
    ~omFormEmailNotify() override = default;

    void fromJson(const QJsonObject &json) override;
    // Also makes the first entry a column of the list before writing it.
    QJsonObject toJson() override;

    // A copy with every entry cloned; an entry of no known kind is left out.
    static omFormEmailNotify copy(const omFormEmailNotify &form);
    static QList<omFormEmailField::Ptr> fieldsOfType(const omFormEmailNotify *form, int type);
    // The first entry of the field, or null.
    static omFormEmailField::Ptr fieldById(const omFormEmailNotify *form, int fieldId);

    // Whether the form has what a sending needs: the mail server, the
    // recipient and its address, the content, and the date and time fields.
    bool isComplete() const;

    QList<omFormEmailField::Ptr> fields;
    // Record actions allowed: 1 create, 3 edit, 4 delete.
    QList<int> buttons;
    QList<int> tabs;
    QList<int> editTabs;
    QString emailServer;
    int recipientFieldId = -1;
    int emailFieldId = -1;
    int subjectFieldId = -1;
    int bodyFieldId = -1;
    int doneFieldId = -1;
    QString doneValue;
    int conditionFieldId = -1;
    int dateFieldId = -1;
    int timeFieldId = -1;
    int resultFieldId = -1;
    QString doneResultValue;
};
