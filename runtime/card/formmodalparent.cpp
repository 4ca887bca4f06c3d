// Values a card starts with: the parent record it was opened from, the
// values its opener chose and the initial values of the form and the
// structure; and the look-ups that give a link its text or its record.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/linkentries/omformlinktextfield.h"
#include "model/omobject.h"
#include "runtime/card/cardsections.h"
#include "runtime/payloadtext.h"

namespace {
int linkedObjectOf(const omField *field)
{
    auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && field->type == Enums::FT_Object ? link->linkedObjectId : -1;
}

bool namesUser(const QString &text)
{
    return text.contains(Str::currentUser(), Qt::CaseInsensitive);
}

// The chain of a column caption among the columns one field gives; empty
// when the caption is not among them.
QString columnPath(MainHost *host, omObject *object, omField *field, const QString &caption)
{
    ExportHelper helper(host);
    helper.columns(object->id, object->fullName(), field, QString(), QString(), -1, true, false);
    int found = -1;
    for (auto it = helper.colNames.cbegin(); it != helper.colNames.cend(); ++it)
        if (it.value() == caption && (found == -1 || it.key() < found))
            found = it.key();
    return found == -1 ? QString() : helper.colRefs.value(found);
}
} // namespace

void formModal::setParentRecord(int objId, int recId)
{
    parentObjId = objId;
    parentRecId = recId;
    omField *field = omObject::inLinkFieldTo(object, objId);
    if (!field)
        return;
    parentLinkFid = field->id;
    loading = true;
    setFieldValue(field->id, QString::number(recId), true, true);
    addChanged(field->id);
    loading = false;

    omObject *linked = mainWindow ? mainWindow->objById(linkedObjectOf(field)) : nullptr;
    omField *first = omObject::firstValueField(linked);
    if (!first)
        return;
    if (first->type != Enums::FT_Object) {
        lookupRequests.insert(field->id, cardSections::displayLookup(linked->id, field->id, first->id, recId));
        return;
    }
    // The first value field is a link too: the text comes through a chain.
    const QString caption = field->fullName() + Str::dot() + mainWindow->objectLinkCaption(first, QString());
    QStringList steps = columnPath(mainWindow, object, field, caption).split(Str::sepRef(), Qt::SkipEmptyParts);
    if (steps.size() < 2)
        return;
    steps.removeFirst();
    chainLookupRequests.insert(field->id,
                               cardSections::chainLookup(linked->id, steps.join(Str::sepPair()), recId, field->id));
}

void formModal::setPresetValues(const QHash<int, QString> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        setFieldValue(it.key(), it.value(), false, true);
        addChanged(it.key());
    }
}

// The form's initial texts by field: strings, texts and links of a link form,
// links of an e-mail notification form; a user value in place of a link's
// text that names one.
QHash<int, QString> formModal::formInitialTexts() const
{
    QHash<int, QString> texts;
    const auto linkText = [this, &texts](int fid, const QString &initial) {
        if (initial.isEmpty())
            return;
        if (!namesUser(initial)) {
            texts.insert(fid, initial);
            return;
        }
        bool named = false;
        const QString value = userValue(initial, &named);
        if (named)
            texts.insert(fid, value);
    };
    if (auto *link = form && form->type == Enums::Form_Link ? dynamic_cast<omFormLink *>(form) : nullptr) {
        for (const omFormLinkField::Ptr &entry : link->fields) {
            if (auto *string = dynamic_cast<omFormLinkStringField *>(entry.data()))
                if (entry->type == Enums::FT_String && !string->initial.isEmpty())
                    texts.insert(entry->id, string->initial);
            if (auto *text = dynamic_cast<omFormLinkTextField *>(entry.data()))
                if (entry->type == Enums::FT_Text && !text->initial.isEmpty())
                    texts.insert(entry->id, text->initial);
            if (auto *objLink = dynamic_cast<omFormLinkObjField *>(entry.data()))
                if (entry->type == Enums::FT_Object)
                    linkText(entry->id, objLink->initial);
        }
    } else if (auto *notify = form && form->type == Enums::Form_EmailNotify ? dynamic_cast<omFormEmailNotify *>(form)
                                                                             : nullptr) {
        for (const auto &entry : notify->fields)
            if (auto *objLink = dynamic_cast<omFormEmailObjField *>(entry.data()))
                if (entry->type == Enums::FT_Object)
                    linkText(entry->id, objLink->initial);
    }
    return texts;
}

// "[~user.key]" in a text: the logged-in user's value of the key, the text
// itself when it names none; named tells whether the user has the key.
QString formModal::userValue(const QString &text, bool *named) const
{
    *named = false;
    const QString mark = QStringLiteral("[%1.").arg(Str::currentUser());
    const int at = text.indexOf(mark, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    const int from = at + mark.size();
    const int end = text.indexOf(QLatin1Char(']'), from);
    const QString key = text.mid(from, end < 0 ? -1 : end - from);
    const QHash<QString, QString> user = mainWindow ? mainWindow->userData() : QHash<QString, QString>();
    if (!user.contains(key))
        return QString();
    *named = true;
    return user.value(key);
}

// The record of a link looked up by the text of its linked object's first
// value field; the engine binds the text, so it travels as typed.
bool formModal::prepareRecordLookup(int fid, const QString &text)
{
    omField *field = omObject::fieldById(object, fid);
    omObject *linked = mainWindow ? mainWindow->objById(linkedObjectOf(field)) : nullptr;
    const int valueFid = omObject::firstValueFieldId(linked);
    if (!linked || valueFid == -1)
        return false;
    lookupRequests.insert(fid, cardSections::lookup(linked->id, fid, valueFid, payloadText::clean(text)));
    return true;
}

void formModal::applyInitialValues(bool keepCurrent, const QHash<int, QString> &presetValues)
{
    if (!object)
        return;
    const QHash<int, QString> initial = formInitialTexts();
    for (omField *field : qAsConst(object->fields)) {
        QString text;
        if (keepCurrent && recordValues.contains(field->id))
            text = fieldValue(field->id);
        else
            text = initial.value(field->id, omObject::defaultValueText(field, false, true));
        applyInitialText(field, text);
    }
    for (auto it = presetValues.cbegin(); it != presetValues.cend(); ++it) {
        omField *field = omObject::fieldById(object, it.key());
        if (!field)
            continue;
        if (field->type == Enums::FT_Object) {
            prepareRecordLookup(field->id, it.value());
            continue;
        }
        if (!hiddenValueFields.contains(field->id)) {
            setFieldValue(field->id, it.value(), false, true);
            addChanged(field->id);
        }
        recordValues.insert(field->id, it.value());
    }
}

void formModal::applyInitialText(omField *field, QString text)
{
    if (text.isEmpty())
        return;
    const int fid = field->id;
    if (field->type == Enums::FT_Object) {
        if (namesUser(text)) {
            bool named = false;
            text = userValue(text, &named);
            if (!named || text.isEmpty())
                return;
        }
        if (linkFids.contains(fid))
            setFieldValue(fid, text, false, true);
        if (mode != ModeEdit && prepareRecordLookup(fid, text) && fieldColumnNames.contains(fid))
            variables.insert(fieldColumnNames.value(fid), text);
        return;
    }
    if (!hiddenValueFields.contains(fid)) {
        setFieldValue(fid, text, false, true);
        addChanged(fid);
        recordValues.insert(fid, text);
        return;
    }
    if (mode == ModeEdit)
        return;
    const bool keptForm = field->type == Enums::FT_Date || field->type == Enums::FT_Time;
    recordValues.insert(fid, keptForm || !mainWindow ? text
                                                     : mainWindow->displayValue(text, object, field, false, false));
}
