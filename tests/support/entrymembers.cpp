/*
 * Turns the entries of forms into maps keyed by member name and compares two such maps. Each `of`
 * overload starts from an empty map, returns it as it is for a null entry, and otherwise copies
 * members under their own names. Where an entry may be of several classes, a chain of
 * dynamic_casts picks the one whose members are added, and field-link entries call `of` again for
 * the entry they wrap. A test takes one map before an action and one after it, and `diff` walks
 * both together to name what changed. A member that no branch inserts can't show up in a diff.
 */
#include "tests/support/entrymembers.h"

#include "model/balanceentries/omformbalcompositefield.h"
#include "model/balanceentries/omformbalextrafield.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/balanceentries/omformbalobj.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "model/emailentries/omformemailcompositefield.h"
#include "model/emailentries/omformemaildatefield.h"
#include "model/emailentries/omformemailnumberfield.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/emailentries/omformemailstringfield.h"
#include "model/emailentries/omformemailtimefield.h"
#include "model/linkentries/omformlinkcalcfield.h"
#include "model/linkentries/omformlinkcombifield.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/linkentries/omformlinkdatefield.h"
#include "model/linkentries/omformlinkfilefield.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "model/linkentries/omformlinkhintfield.h"
#include "model/linkentries/omformlinknumberfield.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/linkentries/omformlinkperiodfield.h"
#include "model/linkentries/omformlinkradiofield.h"
#include "model/linkentries/omformlinkstringfield.h"
#include "model/linkentries/omformlinktextfield.h"
#include "model/linkentries/omformlinktimefield.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformrescompositefield.h"
#include "model/resultentries/omformresdatefield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformrespostcalc.h"
#include "model/resultentries/omformresradiofield.h"
#include "model/resultentries/omformresresfield.h"
#include "model/resultentries/omformresresfieldcalc.h"
#include "model/resultentries/omformresstringfield.h"

#include <QVariantList>

namespace EntryMembers {

namespace {

// Serves link, e-mail and result entries alike, which share this base. The pointer is read without
// a check, so the callers test for null first.
void addCommon(QVariantMap &m, const omFormEntryCommon *e)
{
    m.insert("id", e->id);
    m.insert("type", e->type);
    m.insert("inList", e->inList);
    m.insert("filter", e->filter);
}

// The filter's members go straight into the entry's map, not into a nested one, so a diff names a
// change "firstSign" and not "numberFilter.firstSign".
void addNumberFilter(QVariantMap &m, const omFormLinkNumberFilter &f)
{
    m.insert("firstSign", f.firstSign);
    m.insert("firstValue", f.firstValue);
    m.insert("secondSign", f.secondSign);
    m.insert("secondValue", f.secondValue);
}

// Number and calculation results hold the same struct, so both get the same five keys: the total
// and the four of the number filter.
void addResNumbers(QVariantMap &m, const omFormResNumbers &n)
{
    m.insert("total", n.total);
    addNumberFilter(m, n.numberFilter);
}

// The e-mail kinds; false for an entry of no e-mail class.
bool addEmail(QVariantMap &m, const omFormLinkField *e)
{
    // A dynamic_cast also succeeds for an object of a derived class. A class that derives from
    // another one in this chain must therefore be tested before it, or it would go out under its
    // parent's name and without its own members.
    if (auto x = dynamic_cast<const omFormEmailStringField *>(e)) {
        m.insert("class", "omFormEmailStringField");
        m.insert("text", x->text);
    } else if (dynamic_cast<const omFormEmailNumberField *>(e)) {
        m.insert("class", "omFormEmailNumberField");
    } else if (dynamic_cast<const omFormEmailDateField *>(e)) {
        m.insert("class", "omFormEmailDateField");
    } else if (dynamic_cast<const omFormEmailTimeField *>(e)) {
        m.insert("class", "omFormEmailTimeField");
    } else if (auto x = dynamic_cast<const omFormEmailRadioField *>(e)) {
        m.insert("class", "omFormEmailRadioField");
        m.insert("filterInitial", x->filterInitial);
    } else if (dynamic_cast<const omFormEmailCompositeField *>(e)) {
        m.insert("class", "omFormEmailCompositeField");
    } else if (auto x = dynamic_cast<const omFormEmailObjField *>(e)) {
        m.insert("class", "omFormEmailObjField");
        m.insert("initial", x->initial);
        m.insert("filterInitial", x->filterInitial);
        m.insert("gotoTarget", x->gotoTarget);
    } else if (dynamic_cast<const omFormEmailField *>(e)) {
        // Takes the e-mail entries that no test above matched. It has to stay last among the
        // casts, for it would also match whatever derives from this class.
        m.insert("class", "omFormEmailField");
    } else {
        // Nothing has been inserted on this path, so the caller can go on filling the same map.
        return false;
    }
    return true;
}

// Unlike addEmail this can't refuse an entry: the last branch takes whatever is left and names it
// "omFormLinkField". A new link class needs its own branch here, or its own members stay out of
// the map and a test won't notice when they change.
void addLink(QVariantMap &m, const omFormLinkField *e)
{
    if (auto x = dynamic_cast<const omFormLinkStringField *>(e)) {
        m.insert("class", "omFormLinkStringField");
        m.insert("initial", x->initial);
    } else if (auto x = dynamic_cast<const omFormLinkNumberField *>(e)) {
        m.insert("class", "omFormLinkNumberField");
        m.insert("childObjId", x->childObjId);
        m.insert("childFieldId", x->childFieldId);
        m.insert("total", x->total);
        addNumberFilter(m, x->numberFilter);
    } else if (auto x = dynamic_cast<const omFormLinkDateField *>(e)) {
        m.insert("class", "omFormLinkDateField");
        m.insert("lowerDays", x->lowerDays);
        m.insert("upperDays", x->upperDays);
    } else if (auto x = dynamic_cast<const omFormLinkTextField *>(e)) {
        m.insert("class", "omFormLinkTextField");
        m.insert("initial", x->initial);
    } else if (dynamic_cast<const omFormLinkTimeField *>(e)) {
        m.insert("class", "omFormLinkTimeField");
    } else if (auto x = dynamic_cast<const omFormLinkRadioField *>(e)) {
        m.insert("class", "omFormLinkRadioField");
        m.insert("filterInitial", x->filterInitial);
    } else if (auto x = dynamic_cast<const omFormLinkCompositeField *>(e)) {
        m.insert("class", "omFormLinkCompositeField");
        m.insert("childObjId", x->childObjId);
        m.insert("formula", x->formula);
        m.insert("postFormula", x->postFormula);
    } else if (auto x = dynamic_cast<const omFormLinkObjField *>(e)) {
        m.insert("class", "omFormLinkObjField");
        m.insert("initial", x->initial);
        m.insert("filterInitial", x->filterInitial);
        m.insert("gotoTarget", x->gotoTarget);
        m.insert("filterEmpty", x->filterEmpty);
    } else if (auto x = dynamic_cast<const omFormLinkCombiField *>(e)) {
        m.insert("class", "omFormLinkCombiField");
        m.insert("filterInitial", x->filterInitial);
        m.insert("logicAnd", x->logicAnd);
    } else if (dynamic_cast<const omFormLinkFileField *>(e)) {
        m.insert("class", "omFormLinkFileField");
    } else if (auto x = dynamic_cast<const omFormLinkCalcField *>(e)) {
        m.insert("class", "omFormLinkCalcField");
        m.insert("total", x->total);
        addNumberFilter(m, x->numberFilter);
    } else if (dynamic_cast<const omFormLinkPeriodField *>(e)) {
        m.insert("class", "omFormLinkPeriodField");
    } else if (auto x = dynamic_cast<const omFormLinkFLinkField *>(e)) {
        m.insert("class", "omFormLinkFLinkField");
        // Calls the public overload again, which handles a null inner entry by returning an empty
        // map. The key "inner" is thus present for each field-link entry, and a wrapped entry gets
        // its full set of members, "class" included.
        m.insert("inner", of(x->inner().data()));
    } else if (dynamic_cast<const omFormLinkHintField *>(e)) {
        m.insert("class", "omFormLinkHintField");
    } else {
        m.insert("class", "omFormLinkField");
    }
}

// Appends the path of each differing member to `out`; `prefix` is the path so far, with its
// closing dot. With "inner" a map on both sides and only its "total" changed, the first call
// passes the prefix "inner." down and the second one appends "inner.total".
void diffInto(QStringList &out, const QString &prefix, const QVariantMap &a, const QVariantMap &b)
{
    // Keys from both sides are needed to find members that were added as well as those that were
    // removed. A key found in both maps would otherwise be compared, and reported, twice.
    QStringList keys = a.keys() + b.keys();
    keys.removeDuplicates();
    for (const QString &key : keys) {
        // A missing key reads as an invalid QVariant. Comparing values alone couldn't tell that
        // from a key stored with an invalid value, hence the contains() tests below.
        const QVariant x = a.value(key);
        const QVariant y = b.value(key);
        // Descends only if both sides hold a map. An empty "inner" against a filled one still
        // qualifies, so each member of the filled one is listed, such as "inner.class" and
        // "inner.id". If one side lacks the key, the single name "inner" is reported. Lists are
        // compared whole, so a change in one calculation shows as "calcs".
        if (x.userType() == QMetaType::QVariantMap && y.userType() == QMetaType::QVariantMap)
            diffInto(out, prefix + key + QLatin1Char('.'), x.toMap(), y.toMap());
        else if (!a.contains(key) || !b.contains(key) || x != y)
            out << prefix + key;
    }
}

} // namespace

// The e-mail test must run first: e-mail entries are link entries too, and addLink accepts
// whatever it is given, so in the other order they would be labelled as link classes.
QVariantMap of(const omFormLinkField *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    addCommon(m, entry);
    if (!addEmail(m, entry))
        addLink(m, entry);
    return m;
}

// Does in one chain what the link overload splits between two helpers. The last branch takes any
// result entry not matched before it and gives it only the common members, so a new class with
// members of its own needs a branch above it.
QVariantMap of(const omFormResField *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    addCommon(m, entry);
    if (dynamic_cast<const omFormResStringField *>(entry)) {
        m.insert("class", "omFormResStringField");
    } else if (auto x = dynamic_cast<const omFormResNumberField *>(entry)) {
        m.insert("class", "omFormResNumberField");
        addResNumbers(m, x->numbers);
    } else if (dynamic_cast<const omFormResDateField *>(entry)) {
        m.insert("class", "omFormResDateField");
    } else if (auto x = dynamic_cast<const omFormResRadioField *>(entry)) {
        m.insert("class", "omFormResRadioField");
        m.insert("filterInitial", x->filterInitial);
    } else if (dynamic_cast<const omFormResCompositeField *>(entry)) {
        m.insert("class", "omFormResCompositeField");
    } else if (auto x = dynamic_cast<const omFormResObjField *>(entry)) {
        m.insert("class", "omFormResObjField");
        m.insert("filterInitial", x->filterInitial);
        m.insert("gotoTarget", x->gotoTarget);
    } else if (auto x = dynamic_cast<const omFormResCombiField *>(entry)) {
        m.insert("class", "omFormResCombiField");
        m.insert("filterInitial", x->filterInitial);
    } else if (auto x = dynamic_cast<const omFormResCalcField *>(entry)) {
        m.insert("class", "omFormResCalcField");
        addResNumbers(m, x->numbers);
    } else if (auto x = dynamic_cast<const omFormResFLinkField *>(entry)) {
        m.insert("class", "omFormResFLinkField");
        // Wrapped result entries are expanded by this same overload, so field links inside field
        // links nest as "inner.inner".
        m.insert("inner", of(x->inner().data()));
    } else {
        m.insert("class", "omFormResField");
    }
    return m;
}

// There is no class to choose here, so the name is fixed. These maps carry no "type", "inList" or
// "filter" key, as addCommon isn't used.
QVariantMap of(const omFormResPostCalc *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    m.insert("class", "omFormResPostCalc");
    m.insert("id", entry->id);
    m.insert("name", entry->name);
    m.insert("prefix", entry->prefix);
    m.insert("total", entry->total);
    m.insert("decimals", entry->decimals);
    m.insert("formula", entry->formula);
    return m;
}

// The members are flat except for the calculations, which become one map each inside a list.
QVariantMap of(const omFormResResField *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    m.insert("class", "omFormResResField");
    m.insert("id", entry->id);
    m.insert("name", entry->name);
    m.insert("prefix", entry->prefix);
    m.insert("inList", entry->inList);
    m.insert("total", entry->total);
    m.insert("decimals", entry->decimals);
    m.insert("dateSign", entry->dateSign);
    m.insert("periodMode", entry->periodMode);
    QVariantList calcs;
    // The list keeps the order of the calculations, so moving one counts as a change of "calcs". A
    // null pointer in the list still takes its place, as an empty map.
    for (const omFormResResFieldCalc::Ptr &calc : entry->calcs)
        calcs << of(calc.data());
    m.insert("calcs", calcs);
    return m;
}

// A calculation has no id among its keys; inside a column's "calcs" only its position tells it
// from its neighbours.
QVariantMap of(const omFormResResFieldCalc *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    m.insert("class", "omFormResResFieldCalc");
    m.insert("objId", entry->objId);
    m.insert("linkFieldId", entry->linkFieldId);
    m.insert("sumFieldId", entry->sumFieldId);
    m.insert("plus", entry->plus);
    m.insert("condition", entry->condition);
    m.insert("dateField", entry->dateField);
    return m;
}

// The shared members are read here directly and include no "inList". The "class" key can be added
// after them because a QVariantMap sorts by key, whatever the order of insertion.
QVariantMap of(const omFormBalField *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    m.insert("id", entry->id);
    m.insert("type", entry->type);
    m.insert("filter", entry->filter);
    if (auto x = dynamic_cast<const omFormBalStringField *>(entry)) {
        m.insert("class", "omFormBalStringField");
        m.insert("filterInitial", x->filterInitial);
    } else if (auto x = dynamic_cast<const omFormBalRadioField *>(entry)) {
        m.insert("class", "omFormBalRadioField");
        m.insert("filterInitial", x->filterInitial);
    } else if (auto x = dynamic_cast<const omFormBalCompositeField *>(entry)) {
        m.insert("class", "omFormBalCompositeField");
        m.insert("filterInitial", x->filterInitial);
    } else if (auto x = dynamic_cast<const omFormBalObjField *>(entry)) {
        m.insert("class", "omFormBalObjField");
        m.insert("filterInitial", x->filterInitial);
    } else {
        // Only the plain entry lacks "filterInitial"; the four classes tested above each add it.
        m.insert("class", "omFormBalField");
    }
    return m;
}

QVariantMap of(const omFormBalExtraField *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    m.insert("class", "omFormBalExtraField");
    m.insert("id", entry->id);
    m.insert("type", entry->type);
    m.insert("header", entry->header);
    return m;
}

// The ids and the colour are flat keys, while the extra fields form a nested map.
QVariantMap of(const omFormBalObj *entry)
{
    QVariantMap m;
    if (!entry)
        return m;
    m.insert("class", "omFormBalObj");
    m.insert("objId", entry->objId);
    m.insert("colour", entry->colour);
    m.insert("linkFieldId", entry->linkFieldId);
    m.insert("dateFieldId", entry->dateFieldId);
    m.insert("incomeFieldId", entry->incomeFieldId);
    m.insert("expenseFieldId", entry->expenseFieldId);
    // A QVariantMap needs text keys, so the numbers are written out as strings. Being a nested
    // map, it is compared member by member: a changed value under key 7 is reported as
    // "extraFieldMap.7", not as a change of the whole map.
    QVariantMap extra;
    for (auto it = entry->extraFieldMap.cbegin(); it != entry->extraFieldMap.cend(); ++it)
        extra.insert(QString::number(it.key()), it.value());
    m.insert("extraFieldMap", extra);
    return m;
}

// An empty list means the maps are equal. The sort makes the result independent of the order of
// the walk, which visits the keys of `before` first and then those found only in `after`; swapping
// the two arguments gives the same list.
QStringList diff(const QVariantMap &before, const QVariantMap &after)
{
    QStringList out;
    diffInto(out, QString(), before, after);
    out.sort();
    return out;
}

} // namespace EntryMembers
