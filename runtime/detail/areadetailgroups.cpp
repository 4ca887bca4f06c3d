// Group fields of the detail card: background colours and hidden members by
// conditions on the shown record, and tabs that go and come back with them.
#include "runtime/detail/areadetail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omtextfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/detailconditions.h"

#include <QColor>
#include <QDate>
#include <QLayout>

#include <algorithm>

// Files the field under its group so that applyGroupConditions can find the members by group id. A
// group id of -1 means no group, and an id that does not lead to a real group field is passed
// over.
void areaDetail::registerMember(omField *field)
{
    if (field->group == -1)
        return;
    auto *group = dynamic_cast<omGroupField *>(omObject::fieldById(object, field->group));
    if (!group || group->type != Enums::FT_Group)
        return;
    groups.insert(group->id, group);
    // The container holds several members per group, so a field registered twice would be listed
    // twice without this check.
    if (!groupMembers.contains(group->id, field->id))
        groupMembers.insert(group->id, field->id);
}

void areaDetail::collectConditionColumns(int number)
{
    for (omField *field : fieldsByTab.value(number)) {
        const auto *group = field->type == Enums::FT_Group ? dynamic_cast<omGroupField *>(field) : nullptr;
        if (!group || group->hideCondition.isEmpty())
            continue;
        for (const QString &condition : omObject::splitConditions(group->hideCondition)) {
            const QStringList parts = omObject::parseCondition(condition, true);
            if (!parts.isEmpty())
                addConditionColumn(parts.first());
        }
    }
}

// Adds the column a condition name needs beyond the card's own. The test order matters:
// extraColumn fills key and ref, and only then can the key be looked up among those already
// requested.
void areaDetail::addConditionColumn(const QString &name)
{
    detailValueKey key;
    QString ref;
    if (!detailConditions::extraColumn(mainWindow, object, conditionHelper.get(), name, valueFieldIds, &key, &ref)
        || conditionKeys.contains(key))
        return;
    // Both lists grow together, so the key at an index describes the column at the same index.
    // Adding to one alone would pair the following values with the wrong keys.
    conditionKeys << key;
    conditionColumns << ref;
}

bool areaDetail::conditionsHold(const QString &text) const
{
    detailConditions conditions;
    conditions.host = mainWindow;
    conditions.object = object;
    conditions.helper = conditionHelper.get();
    // The values are passed by address, so the conditions see the record as it stands at this
    // call. They have to be run again after another record is loaded.
    conditions.values = &recordValues;
    conditions.user = mainWindow ? mainWindow->userData() : QHash<QString, QString>();
    conditions.today = QDate::currentDate();
    return conditions.hold(text);
}

void areaDetail::applyGroupConditions()
{
    bool tabsToCheck = false;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        QList<int> members = groupMembers.values(it.key());
        if (members.isEmpty())
            continue;
        // The container does not promise ascending ids, so they are sorted to treat the members in
        // the same order on each pass.
        std::sort(members.begin(), members.end());
        applyBackground(it.value(), members);
        if (applyHiding(it.value(), members))
            tabsToCheck = true;
    }
    // The tabs wait until the last group is done, because one tab can hold members of several
    // groups and its state depends on them all.
    if (tabsToCheck) {
        updateTabVisibility();
        alignCaptions();
    }
}

void areaDetail::applyBackground(const omGroupField *group, const QList<int> &members)
{
    if (group->color.isEmpty())
        return;
    // A group with a colour and no background condition counts as holding. The result is passed on
    // even when it is false, so the painting also learns of records where the colour does not
    // apply.
    const bool holds = group->backgroundCondition.isEmpty() || conditionsHold(group->backgroundCondition);
    QList<QWidget *> containers;
    for (const int member : members) {
        // A member without a tab gives number -1, which finds no page, so it is left out rather
        // than painted.
        formModalPage *page = pages.value(fieldTab.value(member, -1));
        if (QWidget *control = page ? page->controlByFieldId(member) : nullptr)
            containers << control;
    }
    detailLayout::paintMembers(containers, group->color, holds);
}

bool areaDetail::applyHiding(const omGroupField *group, const QList<int> &members)
{
    if (group->hideCondition.isEmpty())
        return false;
    const bool hide = conditionsHold(group->hideCondition);
    bool tabsToCheck = false;
    for (const int member : members) {
        const int number = fieldTab.value(member, -1);
        formModalPage *page = pages.value(number);
        QWidget *control = page ? page->controlByFieldId(member) : nullptr;
        if (!control)
            continue;
        // Showing a member on a tab that is already kept cannot change the tabs, so only hiding,
        // or showing on a tab now absent, asks for the check. Tab numbers start at 1 and kept
        // positions at 0: a member on tab 3 looks for 2.
        if (hide || !tabSet.kept.contains(number - 1))
            tabsToCheck = true;
        formModalPage::setCollapsed(control, hide);
        detailLayout::updateRowStretch(page, rows.value(number), member, hide);
        if (hide && !hiddenFieldIds.contains(member))
            hiddenFieldIds << member;
        else if (!hide)
            hiddenFieldIds.removeAll(member);
        detailLayout::updateSpacers(page, object);
    }
    return tabsToCheck;
}

void areaDetail::updateTabVisibility()
{
    const auto allHidden = [this](int index) {
        // The index starts at 0 and fieldsByTab at 1, so index 2 reads the fields of tab 3. For a
        // tab with no fields all_of gives true, which counts it as fully hidden.
        const QList<omField *> fields = fieldsByTab.value(index + 1);
        return std::all_of(fields.cbegin(), fields.cend(),
                           [this](const omField *f) { return hiddenFieldIds.contains(f->id); });
    };
    tabSet.refresh(allHidden, [this](const QString &title) { return tabIcon(title, true); });
}
