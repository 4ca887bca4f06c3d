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

void areaDetail::registerMember(omField *field)
{
    if (field->group == -1)
        return;
    auto *group = dynamic_cast<omGroupField *>(omObject::fieldById(object, field->group));
    if (!group || group->type != Enums::FT_Group)
        return;
    groups.insert(group->id, group);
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

void areaDetail::addConditionColumn(const QString &name)
{
    const int column = detailConditions::columnByName(conditionHelper.get(), name);
    if (column < 0 || !mainWindow)
        return;
    const QPair<int, int> ids = conditionHelper->colIds.value(column, qMakePair(-1, -1));
    if (ids.first == objId) {
        omField *field = omObject::fieldByFullName(object, name);
        if (!field || valueFieldIds.contains(field->id))
            return;
        const QString ref = mainWindow->columnRef(object, field, QString());
        const detailValueKey key(-1, objId, field->id);
        if (ref.isEmpty() || conditionKeys.contains(key))
            return;
        conditionKeys << key;
        conditionColumns << ref;
        return;
    }
    const int linkId = detailConditions::linkFieldFor(object, name);
    omField *link = omObject::fieldById(object, linkId);
    omObject *linked = mainWindow->objById(ids.first);
    omField *target = linked ? omObject::fieldById(linked, ids.second) : nullptr;
    if (!link || !target)
        return;
    const detailValueKey key(linkId, ids.first, ids.second);
    if (conditionKeys.contains(key))
        return;
    QStringList parts = mainWindow->columnRef(object, link, QString()).split(Str::sepPair(), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        parts.removeLast();
    parts << mainWindow->columnRef(linked, target, QString()).split(Str::sepPair(), Qt::SkipEmptyParts);
    conditionKeys << key;
    conditionColumns << parts.join(Str::sepPair());
}

bool areaDetail::conditionsHold(const QString &text) const
{
    detailConditions conditions;
    conditions.host = mainWindow;
    conditions.object = object;
    conditions.helper = conditionHelper.get();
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
        std::sort(members.begin(), members.end());
        applyBackground(it.value(), members);
        if (applyHiding(it.value(), members))
            tabsToCheck = true;
    }
    if (tabsToCheck) {
        updateTabVisibility();
        alignCaptions();
    }
}

void areaDetail::applyBackground(const omGroupField *group, const QList<int> &members)
{
    if (group->color.isEmpty())
        return;
    const bool holds = group->backgroundCondition.isEmpty() || conditionsHold(group->backgroundCondition);
    for (const int member : members) {
        formModalPage *page = pages.value(fieldTab.value(member, -1));
        QWidget *control = page ? page->controlByFieldId(member) : nullptr;
        if (!control)
            continue;
        if (!holds)
            control->setStyleSheet(QString());
        else if (QColor::isValidColor(group->color))
            control->setStyleSheet(
                QStringLiteral("QWidget#%1 {background-color: %2; }").arg(control->objectName(), group->color));
    }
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
        if (hide || !shownTabs.contains(number - 1))
            tabsToCheck = true;
        formModalPage::setCollapsed(control, hide);
        updateRowStretch(member, hide);
        if (hide && !hiddenFieldIds.contains(member))
            hiddenFieldIds << member;
        else if (!hide)
            hiddenFieldIds.removeAll(member);
        updateSpacers(page);
    }
    return tabsToCheck;
}

void areaDetail::updateRowStretch(int fieldId, bool hidden)
{
    const int number = fieldTab.value(fieldId, -1);
    formModalPage *page = pages.value(number);
    const auto found = rows.constFind(number);
    if (!page || found == rows.cend())
        return;
    const TabRows &tabRows = found.value();
    const int row = tabRows.rowOf.value(fieldId, -1);
    if (row < 0 || row >= tabRows.wide.size())
        return;
    QList<bool> wide = tabRows.wide.at(row);
    if (hidden) {
        const int at = tabRows.fields.at(row).indexOf(fieldId);
        if (at >= 0)
            wide.removeAt(at);
    }
    if (wide.isEmpty())
        return;
    // At most one trailing stretch per row, however many records were shown.
    page->clearRow(row);
    if (!wide.contains(true))
        page->addRowStretch(row, tabRows.types.at(row));
}

void areaDetail::updateSpacers(formModalPage *page)
{
    bool openText = false;
    for (omField *field : object->fields) {
        const auto *text = field->type == Enums::FT_Text ? dynamic_cast<const omTextField *>(field) : nullptr;
        if (!text || text->lineCount != 0 || !page->findControl(QString::number(field->id)))
            continue;
        QWidget *holder = page->controlByFieldId(field->id);
        if (holder && holder->maximumHeight() > 0)
            openText = true;
    }
    page->setSpacerRowsExpanding(!openText);
    if (QLayout *layout = page->layout()) {
        layout->invalidate();
        layout->update();
        layout->activate();
    }
}

void areaDetail::updateTabVisibility()
{
    QList<int> marked;
    for (const int t : createdTabs) {
        QWidget *widget = tabPages.value(t);
        if (!widget)
            continue;
        const QList<omField *> fields = fieldsByTab.value(t + 1);
        const bool allHidden = std::all_of(fields.cbegin(), fields.cend(),
                                           [this](const omField *f) { return hiddenFieldIds.contains(f->id); });
        if (allHidden) {
            marked << t;
        } else if (!shownTabs.contains(t)) {
            // Back at its old place among the tabs shown now.
            const int position = int(std::count_if(shownTabs.cbegin(), shownTabs.cend(), [t](int s) { return s < t; }));
            const QString title = tabTitles.value(t);
            ui.tabs_Detail->insertTab(position, widget, tabIcon(title, true), title);
            shownTabs.insert(std::lower_bound(shownTabs.begin(), shownTabs.end(), t), t);
        }
    }
    for (const int t : marked) {
        shownTabs.removeAll(t);
        const int at = ui.tabs_Detail->indexOf(tabPages.value(t));
        if (at >= 0)
            ui.tabs_Detail->removeTab(at);
    }
}
