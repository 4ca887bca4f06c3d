// Group fields of the detail card: background colours and folded members by
// conditions on the shown record, and tabs that go and come back with them.
#include "runtime/details/avdetail.h"

#include "core/mainhost.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/omgroupfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/detailconditions.h"
#include "runtime/detail/detailcontrols.h"

#include <QDate>
#include <QTabWidget>

#include <algorithm>

// Paints and folds the members of group fields by conditions on the shown record. Membership and
// the extra columns that hide conditions need are collected first, because the record request is
// put together from them. Once loadRecord has filled conditionValues, updateGroups evaluates each
// group, paints its members and has foldMembers fold or unfold them. foldMembers keeps
// hiddenFieldIds in step, and refreshTabs reads that list to decide which tabs stay on the card.
void avDetail::registerMember(omField *field)
{
    if (field->group == -1)
        return;
    auto *group = dynamic_cast<omGroupField *>(omObject::fieldById(object, field->group));
    if (!group || group->type != Enums::FT_Group)
        return;
    groups.insert(group->id, group);
    if (!groupMembers[group->id].contains(field->id))
        groupMembers[group->id] << field->id;
}

void avDetail::registerGroupColumns(int number)
{
    if (!groupHelper)
        return;
    // A snapshot of the fields that have a value column so far. Fields registered after this call
    // are not in it, so the value columns should be complete first.
    const QList<int> shown = valueColumns.keys();
    for (omField *field : fieldsByTab.value(number)) {
        const auto *group = field->type == Enums::FT_Group ? dynamic_cast<omGroupField *>(field) : nullptr;
        if (!group || group->hideCondition.isEmpty())
            continue;
        for (const QString &condition : omObject::splitConditions(group->hideCondition)) {
            const QStringList parts = omObject::parseCondition(condition, true);
            detailValueKey key;
            QString ref;
            // The order of these tests matters: parts.first() needs a non-empty list, and key
            // means something only after extraColumn has succeeded. A key already listed is
            // skipped, so two conditions on the same column request it once.
            if (parts.isEmpty()
                || !detailConditions::extraColumn(mainWindow, object, groupHelper.get(), parts.first(), shown, &key,
                                                  &ref)
                || groupColumnKeys.contains(key))
                continue;
            // Both lists grow together, because loadRecord gives the n-th group value to the n-th
            // key.
            groupColumnKeys << key;
            groupColumns << ref;
        }
    }
}

bool avDetail::evaluateCondition(const QString &conditionText) const
{
    // A new evaluator is set up for each call and points at conditionValues instead of holding its
    // own values, so it sees the record last loaded. The date is taken anew too, so a card left
    // open past midnight uses the new day.
    detailConditions conditions;
    conditions.host = mainWindow;
    conditions.object = object;
    conditions.helper = groupHelper.get();
    conditions.values = &conditionValues;
    conditions.user = mainWindow ? mainWindow->userData() : QHash<QString, QString>();
    conditions.today = QDate::currentDate();
    return conditions.hold(conditionText);
}

void avDetail::updateGroups()
{
    bool changed = false;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QList<int> members = groupMembers.value(it.key());
        if (members.isEmpty())
            continue;
        const omGroupField *group = it.value();
        // An empty background condition counts as met. The result is handed to paintMembers even
        // when it is false, so a colour can also be withdrawn when the next record no longer meets
        // the condition.
        const bool on = group->backgroundCondition.isEmpty() || evaluateCondition(group->backgroundCondition);
        QList<QWidget *> containers;
        for (const int member : members) {
            // A member without a known tab gets number -1, which has no page, and is left out of
            // the painting.
            formModalPage *page = pages.value(tabOfField.value(member, -1));
            if (QWidget *container = page ? page->controlByFieldId(member) : nullptr)
                containers << container;
        }
        detailLayout::paintMembers(containers, group->color, on);
        if (foldMembers(group, members))
            changed = true;
    }
    // Done once after the loop, because one tab can hold members of several groups and its state
    // is known only when all of them are folded or unfolded.
    if (changed) {
        refreshTabs();
        alignRowLabels();
    }
}

// True when a member's folding may change which tabs the card shows.
bool avDetail::foldMembers(const omGroupField *group, const QList<int> &members)
{
    if (group->hideCondition.isEmpty())
        return false;
    const bool hide = evaluateCondition(group->hideCondition);
    bool changed = false;
    for (const int member : members) {
        const int number = tabOfField.value(member, -1);
        formModalPage *page = pages.value(number);
        QWidget *container = page ? page->controlByFieldId(member) : nullptr;
        if (!container)
            continue;
        const bool onCard = tabSet.kept.contains(number);
        // A maximum height of 0 marks a folded container. It has to be read before setCollapsed
        // changes it below.
        const bool folded = container->maximumHeight() == 0;
        // Only two cases report no change: an unfolded member that stays shown on a kept tab, and
        // a folded member that stays hidden on a tab off the card. A hidden member on a kept tab
        // reports one even if it was folded already.
        if ((onCard && hide) || (!onCard && !hide) || folded != hide)
            changed = true;
        formModalPage::setCollapsed(container, hide);
        detailLayout::updateRowStretch(page, rows.value(number), member, hide);
        if (hide && !hiddenFieldIds.contains(member))
            hiddenFieldIds << member;
        else if (!hide)
            hiddenFieldIds.removeAll(member);
        if (omObject::hasFieldOfType(object, Enums::FT_Text))
            detailLayout::updateSpacers(page, object);
    }
    return changed;
}

void avDetail::refreshTabs()
{
    const auto allHidden = [this](int number) {
        const QList<omField *> fields = fieldsByTab.value(number);
        // One field missing from hiddenFieldIds keeps the tab: with fields 4 and 7, hiding 4 alone
        // gives false, hiding both gives true. A tab number without fields gives true as well,
        // since all_of holds for an empty range.
        return std::all_of(fields.cbegin(), fields.cend(),
                           [this](const omField *f) { return hiddenFieldIds.contains(f->id); });
    };
    const int height = detailControls::iconHeight(this);
    tabSet.refresh(allHidden, [this, height](const QString &title) {
        return detailControls::tabIcon(images, title, height, true);
    });
}
