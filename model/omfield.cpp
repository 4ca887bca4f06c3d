/*
 * Creates and copies fields by type code, reads and writes the members that field classes share,
 * and answers questions about types. create and clone both go through byType, so a new class is
 * added to one table. The shared members are read from JSON or XML by parallel functions and
 * written by commonJson, where the caller's bits choose the optional ones. The type questions work
 * on codes alone where they can, and look into the derived class where a setting decides.
 */
#include "model/omfield.h"

#include "core/enums.h"
#include "model/omcalcfield.h"
#include "model/omcombifield.h"
#include "model/omcompositefield.h"
#include "model/omconditionfield.h"
#include "model/omdatefield.h"
#include "model/omexecfield.h"
#include "model/omfieldlinkfield.h"
#include "model/omfilefield.h"
#include "model/omgroupfield.h"
#include "model/omhintfield.h"
#include "model/omkeys.h"
#include "model/omlabelfield.h"
#include "model/omnumberfield.h"
#include "model/omobjlinkfield.h"
#include "model/ompaintfield.h"
#include "model/omperiodfield.h"
#include "model/omradiofield.h"
#include "model/omsmsfield.h"
#include "model/omstringfield.h"
#include "model/omtextfield.h"
#include "model/omtimefield.h"

#include <algorithm>
#include <initializer_list>

namespace {

// An empty tag that carries a class to the visitor, so no field object is made just to pass its
// type.
template <class T>
struct Kind
{
    using Class = T;
};

// The one table from type code to field class, shared by create and clone.
template <class Visit>
omField *byType(int type, Visit visit)
{
    // Each class listed needs an (id, name) constructor for create and a copy constructor for
    // clone. A code without a case gives null.
    switch (type) {
    case Enums::FT_String: return visit(Kind<omStringField>());
    case Enums::FT_Number: return visit(Kind<omNumberField>());
    case Enums::FT_Date: return visit(Kind<omDateField>());
    case Enums::FT_Text: return visit(Kind<omTextField>());
    case Enums::FT_Time: return visit(Kind<omTimeField>());
    case Enums::FT_Radio: return visit(Kind<omRadioField>());
    case Enums::FT_Composite: return visit(Kind<omCompositeField>());
    case Enums::FT_Object: return visit(Kind<omObjLinkField>());
    case Enums::FT_Label: return visit(Kind<omLabelField>());
    case Enums::FT_Combi: return visit(Kind<omCombiField>());
    case Enums::FT_File: return visit(Kind<omFileField>());
    case Enums::FT_Paint: return visit(Kind<omPaintField>());
    case Enums::FT_Calc: return visit(Kind<omCalcField>());
    case Enums::FT_Period: return visit(Kind<omPeriodField>());
    case Enums::FT_FieldLink: return visit(Kind<omFieldLinkField>());
    case Enums::FT_Sms: return visit(Kind<omSMSField>());
    case Enums::FT_Execute: return visit(Kind<omExecField>());
    case Enums::FT_Hint: return visit(Kind<omHintField>());
    case Enums::FT_Condition: return visit(Kind<omConditionField>());
    case Enums::FT_Group: return visit(Kind<omGroupField>());
    }
    return nullptr;
}

bool isOneOf(int type, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

} // namespace

omField::omField() = default;

omField::omField(int id, const QString &name)
    : id(id), name(name)
{
}

omField::omField(const omField &other)
    : omField(other, SharedAll)
{
}

// The members in the initializer list are always copied; the optional ones only if their bit is in
// `copied`, otherwise they keep their defaults. QObject is built anew, so the copy has no parent.
omField::omField(const omField &other, int copied)
    : QObject(), id(other.id), name(other.name), prefix(other.prefix), type(other.type),
      display(other.display), tab(other.tab)
{
    if (copied & SharedTip)
        tip = other.tip;
    if (copied & SharedSameLine)
        sameLine = other.sameLine;
    if (copied & SharedFilter)
        filter = other.filter;
    if (copied & SharedGroup)
        group = other.group;
}

omField::~omField() = default;

void omField::fromJson(const QJsonObject &)
{
}

QJsonObject omField::toJson()
{
    return QJsonObject();
}

void omField::fromXml(const QDomNode &)
{
}

QString omField::fullName() const
{
    return prefix + name;
}

// The new field has no parent; the caller has to take ownership of it.
omField *omField::create(int type, int id, const QString &name)
{
    return byType(type, [&](auto kind) -> omField * {
        return new typename decltype(kind)::Class(id, name);
    });
}

omField *omField::clone(const omField *field)
{
    if (!field)
        return nullptr;
    // A field whose type was changed to that of another class is not copied.
    return byType(field->type, [&](auto kind) -> omField * {
        using Class = typename decltype(kind)::Class;
        // The table goes by the type code, the cast by the real class. If the two disagree the
        // result is null, so callers must expect null for a field that exists.
        const Class *typed = dynamic_cast<const Class *>(field);
        return typed ? new Class(*typed) : nullptr;
    });
}

void omField::readCommonJson(omField *field, const QJsonObject &json)
{
    // Display, tab, prefix and group go back to fixed values when their key is missing, so reading
    // into a used field leaves nothing old in them. Filter and tip have no such fallback.
    if (!omKeys::read(json, "d", field->display))
        field->display = 2;
    if (!omKeys::read(json, "tab", field->tab))
        field->tab = 0;
    omKeys::read(json, "f", field->filter);
    if (!omKeys::read(json, "pr", field->prefix))
        field->prefix.clear();
    if (!omKeys::read(json, "gr", field->group))
        field->group = -1;
    omKeys::read(json, "tip", field->tip);
    // Presence alone sets the flag, whatever the value; commonJson omits the key when it is false.
    field->sameLine = json.contains("sl");
}

// Must keep the same keys and fallbacks as readCommonJson; the difference is the decoding of the
// tip.
void omField::readCommonXml(omField *field, const QDomNode &node)
{
    if (!omKeys::read(node, "d", field->display))
        field->display = 2;
    if (!omKeys::read(node, "tab", field->tab))
        field->tab = 0;
    omKeys::read(node, "f", field->filter);
    if (!omKeys::read(node, "pr", field->prefix))
        field->prefix.clear();
    if (!omKeys::read(node, "gr", field->group))
        field->group = -1;
    // Decoded only when a tip was just read, so a tip already held is not decoded a second time.
    if (omKeys::read(node, "tip", field->tip))
        field->tip = Enums::decodeIfBase64(field->tip);
    field->sameLine = omKeys::has(node, "sl");
}

// Not const, because it can change the name. The filter is not written here, even with
// SharedFilter set.
QJsonObject omField::commonJson(int written)
{
    QJsonObject json;
    json.insert("id", id);
    json.insert("t", type);
    json.insert("d", display);
    json.insert("tab", tab);
    // Double quotes break the older structure's attributes; the name keeps
    // the replacement from now on.
    if (name.contains(QLatin1Char('"')))
        name.replace(QLatin1Char('"'), QLatin1String("''"));
    json.insert("n", name);
    omKeys::putText(json, "pr", prefix);
    if (written & SharedGroup)
        omKeys::putInt(json, "gr", group, -1);
    if (written & SharedTip)
        omKeys::putText(json, "tip", tip);
    if ((written & SharedSameLine) && sameLine)
        json.insert("sl", true);
    return json;
}

// This and the other tests that list excluded codes return true for a code they do not know, such
// as -1; those that list accepted codes return false. Check both sorts when a type is added.
bool omField::isValueType(int type)
{
    return !isOneOf(type, {20, 23, 27, 30, 31});
}

// Narrower than isValueType by field links (26) and hints (29).
bool omField::isOwnValueType(int type)
{
    return !isOneOf(type, {20, 23, 26, 27, 29, 30, 31});
}

bool omField::isSimpleType(int type)
{
    return type >= 1 && type <= 5;
}

// Field links (26) pass here although they have no value of their own; hints (29) do not.
bool omField::isExportable(int type)
{
    return !isOneOf(type, {20, 23, 27, 29, 30, 31});
}

bool omField::isImportable(int type)
{
    return isOneOf(type, {1, 2, 3, 4, 5, 8, 10, 21});
}

bool omField::isShownInCard(int type)
{
    return !isOneOf(type, {23, 29, 30, 31});
}

bool omField::isSortable(int type)
{
    return isOneOf(type, {1, 2, 3, 5, 8, 9, 10, 22, 24});
}

bool omField::isCalcArgument(int type)
{
    return isOneOf(type, {2, 3, 5, 10, 24});
}

bool omField::isGroupable(int type)
{
    return !isOneOf(type, {22, 23, 29, 30, 31});
}

// Differs from isFieldLinkSource only in refusing text fields (4).
bool omField::isLinkFormColumnType(int type)
{
    return !isOneOf(type, {4, 20, 22, 23, 29, 30, 31});
}

bool omField::isFieldLinkSource() const
{
    return !isOneOf(type, {20, 22, 23, 29, 30, 31});
}

bool omField::isBasicColumnType() const
{
    return isOneOf(type, {1, 2, 3, 8, 9, 10});
}

// Null gives false, since the cast of a null pointer is null. The type code is checked as well
// because it can differ from the class.
bool omField::isInLink(const omField *field)
{
    const auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && link->type == Enums::FT_Object && link->inLink;
}

bool omField::isNumericValued(const omField *field)
{
    if (!field)
        return false;
    // For these codes the type is enough; a calculated field counts only when its resultKind is 1.
    if (isOneOf(field->type, {2, 8, 9, 10}))
        return true;
    const auto *calc = dynamic_cast<const omCalcField *>(field);
    return calc && calc->type == Enums::FT_Calc && calc->resultKind == 1;
}

// A line count of 0 stands for automatic; types other than text and execute never have it.
bool omField::hasAutoLineCount(const omField *field)
{
    if (!field)
        return false;
    if (field->type == Enums::FT_Text) {
        const auto *text = dynamic_cast<const omTextField *>(field);
        return text && text->lineCount == 0;
    }
    if (field->type == Enums::FT_Execute) {
        const auto *exec = dynamic_cast<const omExecField *>(field);
        return exec && exec->lineCount == 0;
    }
    return false;
}

bool omField::isWideControl(const omField *field, bool inRecordCard)
{
    if (!field)
        return false;
    if (isOneOf(field->type, {1, 4, 9, 10, 21, 22, 25, 27, 28}))
        return true;
    if (field->type != Enums::FT_Radio)
        return false;
    const auto *radio = dynamic_cast<const omRadioField *>(field);
    // Outside a record card every radio field is wide. Inside one, view 1 gives true and view 0
    // gives false.
    return !inRecordCard || (radio && radio->view == 1);
}
