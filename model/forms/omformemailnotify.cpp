/*
 * Loads, stores, copies and searches the settings of a form that sends e-mail. Ids and texts pass
 * through two visitors shared by reading and writing, so a key cannot differ between them. Field
 * entries are built by their own loader and appended, which means fromJson expects a fresh form.
 * The searches hand out the form's own entries rather than copies.
 */
#include "model/forms/omformemailnotify.h"

#include "core/enums.h"
#include "model/omidlist.h"
#include "model/omkeys.h"

#include <QJsonArray>

namespace {

// The nine field ids under their keys, for reading and writing alike.
template <class Form, class Visit>
void eachFieldId(Form &form, Visit visit)
{
    // A field id added here is both read and written; one that is not set is -1, and toJson leaves
    // it out.
    visit("recipientFid", form.recipientFieldId);
    visit("emailFid", form.emailFieldId);
    visit("subjectFid", form.subjectFieldId);
    visit("bodyFid", form.bodyFieldId);
    visit("doneFid", form.doneFieldId);
    visit("conditionFid", form.conditionFieldId);
    visit("dateFid", form.dateFieldId);
    visit("timeFid", form.timeFieldId);
    visit("resultFid", form.resultFieldId);
}

template <class Form, class Visit>
void eachText(Form &form, Visit visit)
{
    visit("emailServer", form.emailServer);
    visit("doneValue", form.doneValue);
    visit("doneResultValue", form.doneResultValue);
}

void readIds(const QJsonObject &json, const char *key, bool unique, QList<int> &ids)
{
    QString text;
    // The list is replaced only when the key was read; otherwise it keeps its present content.
    if (omKeys::read(json, QLatin1String(key), text))
        ids = omIdList::split(text, unique);
}

} // namespace

omFormEmailNotify::omFormEmailNotify()
{
    type = Enums::Form_EmailNotify;
}

omFormEmailNotify::omFormEmailNotify(int id, const QString &name, int objId)
    : omForm(id, name, objId)
{
    type = Enums::Form_EmailNotify;
}

void omFormEmailNotify::fromJson(const QJsonObject &json)
{
    omKeys::read(json, "pr", prefix);
    omKeys::read(json, "g", group);
    // toBool(false) accepts only a JSON boolean: the number 1 would give false. Without the key
    // inMenu keeps its value.
    if (json.contains(QLatin1String("lp")))
        inMenu = json.value(QLatin1String("lp")).toBool(false);
    readIds(json, "btn", false, buttons);
    readIds(json, "etabs", true, editTabs);
    readIds(json, "tabs", true, tabs);
    eachText(*this, [&](const char *key, QString &text) { omKeys::read(json, key, text); });
    eachFieldId(*this, [&](const char *key, int &id) { omKeys::read(json, key, id); });
    for (const QJsonValue &item : json.value(QLatin1String("FF")).toArray()) {
        // An item for which load() returns null is left out, so the list never receives null from
        // here.
        if (omFormEmailField::Ptr entry = omFormEmailField::load(item.toObject()))
            fields << entry;
    }
}

QJsonObject omFormEmailNotify::toJson()
{
    QJsonObject json = identityJson();
    json.insert(QLatin1String("lp"), inMenu);
    omKeys::putText(json, "pr", prefix);
    omKeys::putText(json, "g", group);
    json.insert(QLatin1String("btn"), omIdList::join(buttons));
    json.insert(QLatin1String("etabs"), omIdList::join(editTabs));
    json.insert(QLatin1String("tabs"), omIdList::join(tabs));
    eachText(*this, [&](const char *key, const QString &text) { omKeys::putText(json, key, text); });
    eachFieldId(*this, [&](const char *key, int id) { omKeys::putInt(json, key, id, -1); });

    // This alters the entry itself, which is why toJson is not const. Form copies that share the
    // entry see the change too. It must come before the loop, or the stored entry would lack the
    // flag.
    if (!fields.isEmpty())
        fields.first()->inList = true;
    QJsonArray entries;
    // qAsConst keeps the loop from detaching the list, which would copy it when it is shared.
    for (const omFormEmailField::Ptr &entry : qAsConst(fields))
        entries.append(entry->toJson());
    json.insert(QLatin1String("FF"), entries);
    return json;
}

omFormEmailNotify omFormEmailNotify::copy(const omFormEmailNotify &form)
{
    // The member-wise copy shares the entries with the source, so the list is emptied and filled
    // again with clones.
    omFormEmailNotify result(form);
    result.fields.clear();
    for (const omFormEmailField::Ptr &entry : form.fields) {
        if (omFormEmailField *cloned = omFormEmailField::clone(entry.data()))
            result.fields << omFormEmailField::Ptr(cloned);
    }
    return result;
}

// A null form is accepted and gives an empty list. Matches keep the order they have in the form.
QList<omFormEmailField::Ptr> omFormEmailNotify::fieldsOfType(const omFormEmailNotify *form, int type)
{
    QList<omFormEmailField::Ptr> found;
    if (!form)
        return found;
    for (const omFormEmailField::Ptr &entry : form->fields) {
        if (entry->type == type)
            found << entry;
    }
    return found;
}

omFormEmailField::Ptr omFormEmailNotify::fieldById(const omFormEmailNotify *form, int fieldId)
{
    if (form) {
        for (const omFormEmailField::Ptr &entry : form->fields) {
            if (entry->id == fieldId)
                return entry;
        }
    }
    return omFormEmailField::Ptr();
}

bool omFormEmailNotify::isComplete() const
{
    if (emailServer.isEmpty())
        return false;
    // Only these five ids are required. With bodyFieldId -1 the answer is false; with only
    // subjectFieldId at -1 it is still true. Whether the fields exist is not checked.
    for (int id : {recipientFieldId, emailFieldId, bodyFieldId, dateFieldId, timeFieldId}) {
        if (id == -1)
            return false;
    }
    return true;
}
