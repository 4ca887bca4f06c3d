// Group fields on the card: their members get a background colour, are
// blocked or are collapsed while the group's conditions hold.
#include "runtime/card/formmodal.h"

#include "model/fields/omfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omtextfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "ui_formmodalpage.h"

#include <QBoxLayout>
#include <QColor>

namespace {
// A member of a row takes part in the row's stretch when its factor is set
// and it is not collapsed.
bool stretching(QBoxLayout *row, int at, QWidget *member, bool collapsing)
{
    // Spacers have no widget and do not count; the index must be below the row's item count.
    QWidget *widget = row->itemAt(at)->widget();
    if (!widget || row->stretch(at) <= 0)
        return false;
    // The member being changed is judged by the state it is given, the others by their present
    // width, where a maximum of 0 means collapsed.
    if (widget == member)
        return !collapsing;
    return widget->maximumWidth() > 0;
}
} // namespace

// Tests the group's background, block and hide conditions one after another, independently of each
// other. Callers may pass any field id: propagateChange does so for all dependents, and those that
// are not groups return at once. Hidden members are entered in collapsedFids, from which
// updateTabs later decides which tabs stay.
void formModal::applyGroupConditions(int fid, bool relayout)
{
    auto *group = dynamic_cast<omGroupField *>(omObject::fieldById(object, fid));
    if (!group || group->type != Enums::FT_Group)
        return;
    struct Member {
        int fid;
        int tab;
        formModalPage *page;
        QWidget *control;
    };
    // Members without a page or a control are left out here once, so the steps below need no null
    // checks.
    QList<Member> members;
    for (int member : groupMembers.values(fid)) {
        omField *field = omObject::fieldById(object, member);
        formModalPage *page = field ? pageOf(field->tab) : nullptr;
        QWidget *control = page ? page->controlByFieldId(member) : nullptr;
        if (control)
            members << Member{member, field->tab, page, control};
    }

    if (!group->color.isEmpty()) {
        // An empty background condition means the colour always applies, whereas an empty block or
        // hide condition means that step is skipped.
        const bool holds = group->backgroundCondition.isEmpty() || testCondition(group->backgroundCondition, false, false);
        if (!holds) {
            for (const Member &member : qAsConst(members))
                member.control->setStyleSheet(QString());
        } else if (QColor(group->color).isValid()) {
            // Selecting by object name keeps the colour on the control itself; a bare rule would
            // pass on to its child widgets.
            for (const Member &member : qAsConst(members))
                member.control->setStyleSheet(QStringLiteral("QWidget#%1 {background-color: %2; }")
                                                  .arg(member.control->objectName(), group->color));
        }
    }

    if (!group->blockCondition.isEmpty()) {
        const bool blocked = testCondition(group->blockCondition, false, false);
        for (const Member &member : qAsConst(members))
            member.control->setEnabled(!blocked);
    }

    bool changed = false;
    if (!group->hideCondition.isEmpty()) {
        const bool hide = testCondition(group->hideCondition, false, false);
        QList<formModalPage *> touched;
        for (const Member &member : qAsConst(members)) {
            if (!changed) {
                // Field tabs count from 1 and visibleTabs from 0, so a field on tab 3 is looked up
                // as 2.
                const bool tabShown = visibleTabs.contains(member.tab - 1);
                // Read before setCollapsed alters the state. A control already hidden still counts
                // as a change while its tab is shown, because the tab may have to go. One member
                // that differs is enough, and the rest are not compared.
                changed = member.control->isHidden() != hide || tabShown == hide;
            }
            formModalPage::setCollapsed(member.control, hide);

            QVBoxLayout *rows = member.page->ui->verticalLayout;
            QWidget *rowWidget = member.control->parentWidget();
            // This is -1 when the control's parent is not a row of the page; the row is then left
            // as it is.
            const int rowAt = rows->indexOf(rowWidget);
            auto *row = rowWidget ? qobject_cast<QBoxLayout *>(rowWidget->layout()) : nullptr;
            if (row && rowAt >= 0) {
                bool anyStretching = false;
                QList<int> types;
                for (int i = 0; i < row->count(); ++i) {
                    anyStretching = anyStretching || stretching(row, i, member.control, hide);
                    if (QWidget *widget = row->itemAt(i)->widget())
                        if (omField *field = omObject::fieldById(object, formModalPage::nameKey(widget->objectName()).toInt()))
                            types << field->type;
                }
                // The row is cleared on each pass, and a stretch is added only when no remaining
                // widget would take up the free width.
                member.page->clearRow(rowAt);
                if (!anyStretching)
                    member.page->addRowStretch(rowAt, types);
            }

            // Each id is entered once, even when the condition is tested repeatedly with the same
            // result.
            if (hide && !collapsedFids.contains(member.fid))
                collapsedFids << member.fid;
            else if (!hide)
                collapsedFids.removeAll(member.fid);
            if (!touched.contains(member.page))
                touched << member.page;
        }
        for (formModalPage *page : qAsConst(touched)) {
            bool fixedText = false;
            for (int tab : pages.keys(page))
                for (int onTab : tabFieldIds.values(tab)) {
                    omField *field = omObject::fieldById(object, onTab);
                    // Looks for a visible text field without automatic line count; a single one on
                    // the page keeps the spacer rows from expanding.
                    if (!field || field->type != Enums::FT_Text || omField::hasAutoLineCount(field))
                        continue;
                    QWidget *control = page->controlByFieldId(onTab);
                    fixedText = fixedText || (control && !control->isHidden() && control->maximumHeight() > 0);
                }
            page->setSpacerRowsExpanding(!fixedText);
            if (page->layout())
                page->layout()->activate();
        }
    }

    // propagateChange passes false and adjusts the layout itself once all groups are done, instead
    // of once for each group.
    if (changed && relayout)
        adjustLayout();
}
