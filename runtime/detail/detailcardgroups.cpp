// The detail cards' core: group fields colour and fold their members by
// conditions on the shown record, and tabs go and come back with them.
#include "runtime/detail/detailcardcore.h"

#include "core/mainhost.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/omgroupfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/detailconditions.h"

#include <QDate>

#include <algorithm>

// Ties group fields to their members and applies the groups' conditions to the shown record.
// placeField calls registerMember while the rows are built, and collectConditionColumns then
// gathers the values that hide conditions need beyond the shown columns. applyGroupConditions
// judges the conditions against recordValues, paints and folds the members, and brings tabs and
// captions up to date. foldGroup leaves its result in hiddenFieldIds, from which refreshTabs tells
// whether a tab has anything left to show.
void detailCardCore::registerMember(omField *field)
{
    if (field->group == -1)
        return;
    // A group id that leads to no field, or to one that is not a group, leaves the field without a
    // group.
    auto *group = dynamic_cast<omGroupField *>(omObject::fieldById(object, field->group));
    if (!group || group->type != Enums::FT_Group)
        return;
    groups.insert(group->id, group);
    if (!groupMembers[group->id].contains(field->id))
        groupMembers[group->id] << field->id;
}

void detailCardCore::collectConditionColumns(int number)
{
    const QList<int> shown = valueColumns.keys();
    for (omField *field : fieldsByTab.value(number)) {
        const auto *group = field->type == Enums::FT_Group ? dynamic_cast<omGroupField *>(field) : nullptr;
        if (!group || group->hideCondition.isEmpty())
            continue;
        for (const QString &condition : omObject::splitConditions(group->hideCondition)) {
            const QStringList parts = omObject::parseCondition(condition, true);
            detailValueKey key;
            QString ref;
            // The order of these tests matters: parts.first() needs a non-empty list, and `key` is
            // compared only after extraColumn had the chance to fill it.
            if (parts.isEmpty()
                || !detailConditions::extraColumn(host, object, conditionHelper.get(), parts.first(), shown, &key,
                                                  &ref)
                || conditionKeys.contains(key))
                continue;
            // Both lists grow together, so entry i of one belongs to entry i of the other. Two
            // conditions with the same key ask for one column.
            conditionKeys << key;
            conditionColumns << ref;
        }
    }
}

bool detailCardCore::conditionsHold(const QString &text) const
{
    // Built anew for each call, so a card left open past midnight uses the new date the next time
    // a condition is judged.
    detailConditions conditions;
    conditions.host = host;
    conditions.object = object;
    conditions.helper = conditionHelper.get();
    conditions.values = &recordValues;
    conditions.user = host ? host->userData() : QHash<QString, QString>();
    conditions.today = QDate::currentDate();
    return conditions.hold(text);
}

void detailCardCore::applyGroupConditions()
{
    bool tabsToCheck = false;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        QList<int> members = groupMembers.value(it.key());
        if (members.isEmpty())
            continue;
        // Sorts a copy by field id; groupMembers keeps the order in which the fields were placed.
        std::sort(members.begin(), members.end());
        paintGroup(it.value(), members);
        if (foldGroup(it.value(), members))
            tabsToCheck = true;
    }
    // Done once after all groups, because a tab may hold members of several groups and
    // hiddenFieldIds has to be complete before its tab is judged.
    if (tabsToCheck) {
        refreshTabs();
        alignCaptions();
    }
}

void detailCardCore::paintGroup(const omGroupField *group, const QList<int> &members)
{
    if (group->color.isEmpty())
        return;
    // A group with a colour but no background condition counts as holding for every record.
    const bool holds = group->backgroundCondition.isEmpty() || conditionsHold(group->backgroundCondition);
    QList<QWidget *> containers;
    for (const int member : members) {
        formModalPage *shown = pages.value(fieldTab.value(member, -1));
        // Members on a tab without a page, or without a container on it, are passed over.
        if (QWidget *container = shown ? shown->controlByFieldId(member) : nullptr)
            containers << container;
    }
    // Also called when the condition fails, so that the members learn of it after a record for
    // which it held.
    detailLayout::paintMembers(containers, group->color, holds);
}

// True when a member's folding may change which tabs the card shows or how
// its captions line up.
bool detailCardCore::foldGroup(const omGroupField *group, const QList<int> &members)
{
    if (group->hideCondition.isEmpty())
        return false;
    const bool hide = conditionsHold(group->hideCondition);
    const bool touchSpacers = !style.spacersOnlyWithTexts || omObject::hasFieldOfType(object, Enums::FT_Text);
    bool changed = false;
    for (const int member : members) {
        const int number = fieldTab.value(member, -1);
        formModalPage *shown = pages.value(number);
        QWidget *container = shown ? shown->controlByFieldId(member) : nullptr;
        if (!container)
            continue;
        // The container's maximum height is the fold state, so it has to be read before
        // setCollapsed changes it.
        const bool folded = container->maximumHeight() == 0;
        // A member that was open and stays open on a kept tab changes nothing. Hiding always
        // counts, even when the member was folded already, and so does showing a member whose tab
        // is not kept, since that tab may have to come back.
        if (hide || !tabSet.kept.contains(number) || folded != hide)
            changed = true;
        formModalPage::setCollapsed(container, hide);
        detailLayout::updateRowStretch(shown, rows.value(number), member, hide);
        // Each id is held once, however many records in a row fold the member.
        if (hide && !hiddenFieldIds.contains(member))
            hiddenFieldIds << member;
        else if (!hide)
            hiddenFieldIds.removeAll(member);
        if (touchSpacers)
            detailLayout::updateSpacers(shown, object);
    }
    return changed;
}

void detailCardCore::refreshTabs()
{
    const auto allHidden = [this](int number) {
        const QList<omField *> fields = fieldsByTab.value(number);
        // One field missing from hiddenFieldIds is enough to make this false; a tab number without
        // fields gives true.
        return std::all_of(fields.cbegin(), fields.cend(),
                           [this](const omField *f) { return hiddenFieldIds.contains(f->id); });
    };
    // Unlike setTabTitles, this asks tabIcon for its fallback.
    tabSet.refresh(allHidden, [this](const QString &title) { return tabIcon(title, true); });
}
