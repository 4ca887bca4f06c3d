// The card's preparation tables: which variables formulas, templates, copy
// rules, conditions and operations use, which fields depend on which, the
// request sections that fetch values of chosen linked records, and the
// operations the card offers on its tabs or runs by itself.
#include "runtime/card/formmodal.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"
#include "runtime/card/cardsections.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/lists/projectimages.h"

#include <QBoxLayout>
#include <QDate>
#include <QTime>
#include <algorithm>

namespace {
// A multi hash accepts the same pair twice, so the pair is checked before inserting. A formula
// that names one field twice then leaves one entry, and its user is not listed twice.
template <class Table, class Key, class Value>
void insertOnce(Table &table, const Key &key, const Value &value)
{
    if (!table.contains(key, value))
        table.insert(key, value);
}

// Keeps the names in the order in which they were first met.
void appendOnce(QStringList &list, const QString &name)
{
    if (!list.contains(name))
        list.append(name);
}

// Each of these seven field classes carries its own copySource, so they are tried one by one. A
// null field or any other class gives an empty rule, which prepareCopySources skips. A new class
// with a copy rule has to be added here to take part.
QString copyRuleOf(const omField *field)
{
    if (auto *f = dynamic_cast<const omStringField *>(field))
        return f->copySource;
    if (auto *f = dynamic_cast<const omTextField *>(field))
        return f->copySource;
    if (auto *f = dynamic_cast<const omNumberField *>(field))
        return f->copySource;
    if (auto *f = dynamic_cast<const omDateField *>(field))
        return f->copySource;
    if (auto *f = dynamic_cast<const omTimeField *>(field))
        return f->copySource;
    if (auto *f = dynamic_cast<const omRadioField *>(field))
        return f->copySource;
    if (auto *f = dynamic_cast<const omObjLinkField *>(field))
        return f->copySource;
    return QString();
}

// The field an operation of run mode 6 is started by; -1 for kinds without one.
int triggerFieldOf(const omOperation *operation)
{
    if (auto *run = dynamic_cast<const omOperationRunMacro *>(operation))
        return run->fieldId;
    if (auto *encode = dynamic_cast<const omOperationUrlEncode *>(operation))
        return encode->sourceFieldId;
    return -1;
}

// Gives -1 for a null field as well, because a dynamic_cast of null is null. Callers may therefore
// pass the result of a field lookup without testing it first.
int linkedObjectOf(const omField *field)
{
    auto *link = dynamic_cast<const omObjLinkField *>(field);
    return link && field->type == Enums::FT_Object ? link->linkedObjectId : -1;
}
} // namespace

// The steps use object and exportHelper without testing them again, hence the guard. Their order
// matters: prepareCalcFields sets the variables for today and now that periods and templates may
// use, and prepareLinkLookupRequests must come last because it reads the references the other
// steps collect.
void formModal::prepareTables()
{
    if (!object || !exportHelper)
        return;
    prepareCalcFields();
    prepareComposites();
    preparePeriods();
    prepareHiddenLinkRequests();
    prepareCopySources();
    prepareFieldLinkRequests();
    prepareChainRequests();
    prepareGroups();
    prepareConditions();
    prepareOperations();
    prepareLinkLookupRequests();
}

// The tab numbers are sorted so that the preparation steps visit the fields in a fixed order,
// whatever order keys() returns. Within a tab the fields keep the order of its list.
QList<omField *> formModal::fieldsInTabOrder() const
{
    QList<int> tabs = fieldsByTab.keys();
    std::sort(tabs.begin(), tabs.end());
    QList<omField *> fields;
    for (int tab : tabs)
        fields << fieldsByTab.value(tab);
    return fields;
}

// Several columns may have the same name, so the whole table is searched and the lowest column
// number wins: with the name at columns 7 and 3 the result is 3. It is -1 when no column has the
// name.
int formModal::columnByName(const QString &name) const
{
    int found = -1;
    for (auto it = exportHelper->colNames.cbegin(); it != exportHelper->colNames.cend(); ++it)
        if (it.value() == name && (found == -1 || it.key() < found))
            found = it.key();
    return found;
}

// The object link whose name and "." begin the name of a linked value.
int formModal::linkFieldOfName(const QString &name, const QHash<int, QString> &names) const
{
    // The names to compare with come from the caller's table of field id and name. The dot is part
    // of the comparison, so a link "Client" does not claim "Client2.Name".
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        omField *field = omObject::fieldById(object, it.key());
        if (field && field->type == Enums::FT_Object && name.startsWith(it.value() + Str::dot()))
            return it.key();
    }
    return -1;
}

// A date field with view 0 starts with the current date. Everything else, including dates with
// another view, starts with its default value as text.
QString formModal::startingText(const omField *field) const
{
    if (auto *date = dynamic_cast<const omDateField *>(field))
        if (date->view == 0)
            return QDate::currentDate().toString(uiPrefs::dateFormat);
    return omObject::defaultValueText(field, false, true);
}

// Notes that key, the id of a field, group or operation, uses the column called name. The result
// tells whether such a column exists. A field of this object goes into own, a value of a linked
// record into links under the link field it is reached through. The callers choose the tables, and
// so decide what a later change will affect.
bool formModal::registerReference(int key, const QString &name, QMultiHash<int, int> &own,
                                  QMultiHash<int, int> &links)
{
    const int column = columnByName(name);
    if (column == -1)
        return false;
    // A variable that already has a value keeps it; the starting text is just for names met for
    // the first time.
    if (!variables.contains(name))
        variables.insert(name, startingText(exportHelper->colFields.value(column)));
    const QPair<int, int> ids = exportHelper->colIds.value(column);
    // colIds holds the object id and the field id of a column, so an equal object id means the
    // value belongs to this record.
    if (ids.first == objId) {
        insertOnce(own, key, ids.second);
        return true;
    }
    // Link fields in cardFieldVariables are tried before those in hiddenFields. If neither
    // matches, the name still counts as a reference, but no link is recorded for it.
    int link = linkFieldOfName(name, cardFieldVariables);
    if (link == -1)
        link = linkFieldOfName(name, hiddenFields);
    if (link != -1)
        insertOnce(links, key, link);
    return true;
}

void formModal::prepareCalcFields()
{
    // Set before the loop because formulas below read today's date, and so does recalcPeriod when
    // preparePeriods calls it for a new record.
    variables.insert(Str::today(), QDate::currentDate().toString(uiPrefs::dateFormat));
    variables.insert(QStringLiteral("~now"), QTime::currentTime().toString(Str::timeFormat()));
    for (omField *field : fieldsInTabOrder()) {
        auto *calc = dynamic_cast<omCalcField *>(field);
        if (!calc || field->type != Enums::FT_Calc || calc->formula.isEmpty())
            continue;
        // Keeps the names that are columns of a type a calculation can take as an argument. The
        // others stay in the formula but get no entry in the tables.
        QStringList kept;
        for (const QString &name : calc->formulaRefs()) {
            const int column = columnByName(name);
            omField *referenced = column == -1 ? nullptr : exportHelper->colFields.value(column);
            if (referenced && omField::isCalcArgument(referenced->type))
                kept << name;
        }
        fieldRefs.insert(field->id, kept);
        // A formula without references has no field whose change could start a recalculation, so
        // it is worked out once here. Of the variables, today's date is the one filled in. As in
        // recalcCalculated, a field in hiddenFields gets the result and another field the formula.
        if (kept.isEmpty()) {
            QString formula = calc->formula;
            formula.replace(QLatin1Char('[') + Str::today() + QLatin1Char(']'), variables.value(Str::today()));
            bool error = false;
            QStringList messages;
            usefulFunctions *functions = usefulFunctions::instance();
            const QString result = functions ? functions->calculate(formula, calc->decimals, error, messages) : QString();
            if (hiddenFields.contains(field->id))
                recordValues.insert(field->id, error ? QString() : result);
            else
                setFieldValue(field->id, formula, false, true);
        }
        for (const QString &name : kept) {
            registerReference(field->id, name, dependents, linkedFields);
            // The column exists for certain, since kept holds only names that passed the lookup
            // above. recalcCalculated uses the type to decide how a value is written into the
            // formula.
            variableTypes.insert(name, exportHelper->colFields.value(columnByName(name))->type);
        }
    }
}

void formModal::prepareComposites()
{
    // The constants are entered as ordinary variables so that replaceVariables fills them in. This
    // has to happen before the applyTemplate calls below, and a constant replaces an earlier
    // variable of the same name.
    if (mainWindow) {
        const QMap<QString, QString> constants = mainWindow->stringConstants();
        for (auto it = constants.cbegin(); it != constants.cend(); ++it)
            variables.insert(it.key(), it.value());
    }
    // On a link form, the composites whose entry has a childObjId are collected here and skipped
    // in the loop below, so they get neither references nor a text from this step.
    QList<int> computedByView;
    if (auto *link = form && form->type == Enums::Form_Link ? dynamic_cast<omFormLink *>(form) : nullptr)
        for (const omFormLinkField::Ptr &entry : omFormLink::fieldsOfType(link, Enums::FT_Composite))
            if (auto *composite = dynamic_cast<omFormLinkCompositeField *>(entry.data()))
                if (composite->childObjId != -1)
                    computedByView << composite->id;

    for (omField *field : fieldsInTabOrder()) {
        auto *composite = dynamic_cast<omCompositeField *>(field);
        if (!composite || field->type != Enums::FT_Composite || composite->formula.isEmpty()
            || computedByView.contains(field->id))
            continue;
        QStringList refs;
        // Names that are not columns, such as constants, are left out of the references; they
        // still get their text from variables.
        for (const QString &name : usefulFunctions::applyTextFunctions(composite->formula, false))
            if (columnByName(name) != -1)
                refs << name;
        fieldRefs.insert(field->id, refs);
        // Must be filled before applyTemplate runs at the end of this loop, since that method
        // takes its calls from this table.
        templateCalls.insert(field->id, usefulFunctions::templateFunctionMarkers(composite->formula));
        for (const QString &name : refs)
            registerReference(field->id, name, dependents, linkedFields);
        applyTemplate(field->id, false);
    }
}

// Each end of a period is either the word for today or the id of a date field written as text. Any
// other operand ends the inner loop early, and with fewer than two names the period is left
// without a formula.
void formModal::preparePeriods()
{
    for (omField *field : fieldsInTabOrder()) {
        auto *period = dynamic_cast<omPeriodField *>(field);
        if (!period || field->type != Enums::FT_Period)
            continue;
        QStringList names;
        for (const QString &operand : {period->date1, period->date2}) {
            if (operand == Str::today()) {
                names << Str::today();
                continue;
            }
            bool ok = false;
            omField *date = omObject::fieldById(object, operand.toInt(&ok));
            if (!ok || !date || date->type != Enums::FT_Date)
                break;
            names << date->fullName();
        }
        if (names.size() != 2)
            continue;
        // Today's date is a variable of its own and not a column, so there is no field to register
        // for it.
        for (const QString &name : names)
            if (name != Str::today())
                registerReference(field->id, name, dependents, linkedFields);
        // This is the text that recalcPeriod fills in: the names Start and End give
        // "[Start]-[End]".
        periodFormulas.insert(field->id, QStringLiteral("[%1]-[%2]").arg(names.at(0), names.at(1)));
        // A new record gets its periods worked out now, from the starting values just registered.
        // In the other modes this step only prepares the formula.
        if (mode == ModeAdd)
            recalcPeriod(field->id);
    }
}

// Prepares a request for each link field with a non-empty paramOut whose column is reached over
// more than one step. The sections are stored by field id and not sent here.
void formModal::prepareHiddenLinkRequests()
{
    if (!mainWindow)
        return;
    for (omField *field : fieldsInTabOrder()) {
        auto *link = dynamic_cast<omObjLinkField *>(field);
        if (!link || field->type != Enums::FT_Object || link->paramOut.isEmpty())
            continue;
        const int column = columnByName(mainWindow->objectLinkCaption(field, QString()));
        // For column -1 the lookup yields an empty path, and the test below drops the field before
        // that path is used.
        const QString path = exportHelper->colRefs.value(column);
        if (column != -1 && cardSections::pathSteps(path) > 1)
            hiddenLinkRequests.insert(field->id, cardSections::pathCache(objId, tableName, field->id, path));
    }
}

// A copy rule counts when it is one name in brackets, so at least 3 characters such as "[a]";
// spaces around it are ignored. Any other text is skipped.
void formModal::prepareCopySources()
{
    for (omField *field : fieldsInTabOrder()) {
        const QString rule = copyRuleOf(field).trimmed();
        if (rule.size() < 3 || !rule.startsWith(QLatin1Char('[')) || !rule.endsWith(QLatin1Char(']')))
            continue;
        const QString name = rule.mid(1, rule.size() - 2);
        copySources.insert(field->id, name);
        if (omField *source = omObject::fieldByFullName(object, name)) {
            // The key is the copying field and the value its source, the same direction as in the
            // other uses of dependents: user first, then what it uses.
            insertOnce(dependents, field->id, source->id);
            const QString start = startingText(source);
            // A source that already has a starting value is copied at once. gather puts a link's
            // request into pendingRequests, and propagate is off because the tables for groups,
            // conditions and operations are not filled yet.
            if (!start.isEmpty()) {
                variables.insert(name, start);
                uCopy(field->id, true, false);
            }
            continue;
        }
        // A name that is no field of this object is treated as a value of a linked record. It has
        // no text yet, so nothing is copied and just the link is recorded.
        const int link = linkFieldOfName(name, fieldVariables);
        if (link != -1)
            insertOnce(linkedFields, field->id, link);
    }
}

// For each field that shows a value through a link, finds the exported column that holds this
// value, records the link as its source and, for longer paths, adds a request to fetch it.
void formModal::prepareFieldLinkRequests()
{
    if (!mainWindow)
        return;
    for (omField *field : fieldsInTabOrder()) {
        auto *fieldLink = dynamic_cast<omFieldLinkField *>(field);
        if (!fieldLink || field->type != Enums::FT_FieldLink || fieldLink->linkFieldId == -1
            || fieldLink->shownFieldId == -1)
            continue;
        omField *link = omObject::fieldById(object, fieldLink->linkFieldId);
        omObject *linked = mainWindow->objById(linkedObjectOf(link));
        omField *shown = omObject::fieldById(linked, fieldLink->shownFieldId);
        if (!link || !linked || !shown)
            continue;

        // The object and field the shown value finally comes from. If the shown field is itself a
        // link, that is the first value field of the object it points to. If it is another field
        // link, the chain is followed to its end, with one more step when that end is a link.
        QPair<int, int> source(linked->id, shown->id);
        if (shown->type == Enums::FT_Object) {
            const int target = linkedObjectOf(shown);
            source = qMakePair(target, omObject::firstValueFieldId(mainWindow->objById(target)));
        } else if (shown->type == Enums::FT_FieldLink) {
            int endObjId = linked->id;
            // endObjId starts as the linked object and is read again after the call as the object
            // that owns the end field.
            omField *end = resolveFieldLinkTarget(linked, endObjId, shown, mainWindow);
            if (!end)
                continue;
            source = qMakePair(endObjId, end->id);
            if (end->type == Enums::FT_Object) {
                const int target = linkedObjectOf(end);
                source = qMakePair(target, omObject::firstValueFieldId(mainWindow->objById(target)));
            }
        }

        // One pair of object and field can occur in several columns, for example when the links
        // Buyer and Seller both lead to a person's Name. A single match is taken directly; among
        // several, the caption decides, here "Buyer.Name", and sorting makes the lowest matching
        // column win.
        QList<int> candidates;
        for (auto it = exportHelper->colIds.cbegin(); it != exportHelper->colIds.cend(); ++it)
            if (it.value() == source)
                candidates << it.key();
        std::sort(candidates.begin(), candidates.end());
        int column = candidates.size() == 1 ? candidates.first() : -1;
        if (candidates.size() > 1) {
            const QString caption = shown->type == Enums::FT_FieldLink
                                        ? mainWindow->fieldLinkCaption(object, field, QString())
                                        : link->fullName() + Str::dot() + shown->fullName();
            for (int candidate : qAsConst(candidates))
                if (column == -1 && !caption.isEmpty() && exportHelper->colNames.value(candidate).startsWith(caption))
                    column = candidate;
        }
        // Without a column there is no path to request, so the field gets no entry at all.
        if (column == -1)
            continue;
        // This entry makes prepareLinkLookupRequests treat the link as needed, even when the path
        // is too short for a section of its own.
        insertOnce(linkedFields, field->id, link->id);
        const QString path = exportHelper->colRefs.value(column);
        if (cardSections::pathSteps(path) > 1) {
            const QString section = cardSections::fieldLinkValue(linked->id, link->id, field->id, path);
            // The sections are grouped by the link field, not by the field that shows the value.
            // Equal sections are kept once.
            QStringList &sections = linkRequests[link->id];
            if (!sections.contains(section))
                sections << section;
        }
    }
}

// Works like prepareHiddenLinkRequests but takes every link field that has a linked object, with
// or without paramOut, and stores the chain items under the field id.
void formModal::prepareChainRequests()
{
    if (!mainWindow)
        return;
    for (omField *field : fieldsInTabOrder()) {
        if (field->type != Enums::FT_Object || linkedObjectOf(field) == -1)
            continue;
        const int column = columnByName(mainWindow->objectLinkCaption(field, QString()));
        const QString path = exportHelper->colRefs.value(column);
        if (column != -1 && cardSections::pathSteps(path) > 1)
            chainRequests.insert(field->id, cardSections::chainItems(field->id, path));
    }
}

// First collects the groups that have a member on a visible tab, then registers the fields used by
// the conditions of just those groups.
void formModal::prepareGroups()
{
    QList<int> tabs = visibleTabs;
    std::sort(tabs.begin(), tabs.end());
    // visibleTabs counts from 0 and fieldsByTab from 1, so index 0 reads the fields of tab 1.
    for (int tabIndex : qAsConst(tabs))
        for (omField *field : fieldsByTab.value(tabIndex + 1)) {
            // A field may be in no group, shown by -1, or name a group the object does not have;
            // both are passed over.
            if (field->group == -1 || !omObject::fieldById(object, field->group))
                continue;
            if (!groupFids.contains(field->group))
                groupFids << field->group;
            insertOnce(groupMembers, field->group, field->id);
        }
    if (groupFids.isEmpty())
        return;
    for (omField *field : omObject::fieldsOfType(object, Enums::FT_Group)) {
        auto *group = dynamic_cast<omGroupField *>(field);
        if (!group || !groupFids.contains(field->id))
            continue;
        QStringList refs;
        // The background, blocking and hiding conditions share one list of references under the
        // group's id, so a field used in two of them is listed once.
        for (const QString &text : {group->backgroundCondition, group->blockCondition, group->hideCondition})
            for (const QString &name : usefulFunctions::applyTextFunctions(text, false))
                if (registerReference(field->id, name, dependents, linkedFields))
                    appendOnce(refs, name);
        fieldRefs.insert(field->id, refs);
    }
}

// Lists the active condition fields that applyCondition may work on and registers the fields their
// conditions and assigned values use.
void formModal::prepareConditions()
{
    for (omField *field : fieldsInTabOrder()) {
        auto *condition = dynamic_cast<omConditionField *>(field);
        if (!condition || field->type != Enums::FT_Condition || !condition->active || condition->condition.isEmpty())
            continue;
        // Added before the next test, so a field with action 1 and an empty value is still in the
        // list, although it registers no references.
        conditionFields << field->id;
        if (condition->action == 1 && condition->assignValue.isEmpty())
            continue;
        QStringList refs;
        // The assigned value is searched as well, because it may name a field to copy from, whose
        // change matters as much as a change in the condition.
        for (const QString &text : {condition->condition, condition->assignValue})
            for (const QString &name : usefulFunctions::applyTextFunctions(text, false)) {
                if (!registerReference(field->id, name, dependents, linkedFields))
                    continue;
                appendOnce(refs, name);
                omField *referenced = exportHelper->colFields.value(columnByName(name));
                bool ok = false;
                // Starting values of number fields are brought to one plain form: "5.00" becomes
                // "5". Text that does not convert, such as an empty value, stays unchanged.
                const double number = variables.value(name).toDouble(&ok);
                if (referenced && referenced->type == Enums::FT_Number && ok)
                    variables.insert(name, QString::number(number));
            }
        fieldRefs.insert(field->id, refs);
    }
}

// Sorts the active operations of this card by the way they start: buttons on tabs, at opening, or
// after a change of a field. It also registers the variables that set-value operations need.
void formModal::prepareOperations()
{
    if (!mainWindow)
        return;
    // An operation belongs to the form when the card has one, otherwise to the object; operations
    // of other owners are skipped.
    const int owner = form ? form->id : objId;
    QMultiHash<int, omOperation *> byTab;
    for (omOperation *operation : mainWindow->macros()) {
        if (!operation || !operation->active || operation->objFormId != owner)
            continue;
        if (auto *setValue = dynamic_cast<omOperationSetValue *>(operation)) {
            QMultiHash<int, int> ownUsers;
            // Without a condition, the names in the value are registered in variableOnlyUsers,
            // apart from dependents. With a condition, it is the names in the condition that are
            // registered.
            if (setValue->condition.isEmpty()) {
                for (const QString &name : usefulFunctions::applyTextFunctions(setValue->value, false))
                    registerReference(operation->id, name, variableOnlyUsers, operationLinks);
            } else {
                QStringList refs;
                // ownUsers is dropped after this block. The calls are made for their other
                // effects: they create the variables and record the links in operationLinks.
                for (const QString &name : usefulFunctions::applyTextFunctions(setValue->condition, false))
                    if (registerReference(operation->id, name, ownUsers, operationLinks))
                        appendOnce(refs, name);
                // Apart from fieldRefs: an operation id may equal a field id.
                operationRefs.insert(operation->id, refs);
            }
        }
        // Mode 1 places buttons on tabs, modes 4 and 5 put the operation into openOperations for a
        // new or an edited record, and mode 6 ties it to a field. Other modes add nothing here.
        switch (operation->runMode) {
        case 1:
            // A tab listed twice for one operation must not produce two buttons.
            for (int tab : operation->tabs)
                if (!byTab.contains(tab, operation))
                    byTab.insert(tab, operation);
            break;
        case 4:
            if (mode == ModeAdd)
                openOperations << operation->id;
            break;
        case 5:
            if (mode == ModeEdit)
                openOperations << operation->id;
            break;
        case 6: {
            // Only the user's edits run it: at opening it would write into a
            // record the user only looks at.
            const int trigger = triggerFieldOf(operation);
            if ((operation->type == Enums::Macro_RunMacro || operation->type == Enums::Macro_UrlEncode)
                && trigger != -1)
                insertOnce(fieldOperations, trigger, operation->id);
            break;
        }
        default:
            break;
        }
    }
    // Called after the loop, because a bar is built once with the complete set of operations for
    // its tab.
    addMacroBars(byTab);
}

// One bar of buttons per tab, above the tab's scroll area, in the project's
// operation order.
void formModal::addMacroBars(const QMultiHash<int, omOperation *> &byTab)
{
    // mainWindow is used without a test; prepareOperations has checked it before the call.
    const QList<int> order = mainWindow->macroOrder();
    // An operation missing from the order gets the rank after the last one, so with 5 ordered
    // operations it has rank 5 and stands at the end.
    const auto rank = [&order](const omOperation *operation) {
        const int at = order.indexOf(operation->id);
        return at == -1 ? order.size() : at;
    };
    QList<int> tabs = byTab.uniqueKeys();
    std::sort(tabs.begin(), tabs.end());
    for (int tab : qAsConst(tabs)) {
        // Tabs count from 1 to 8 and tabLayout from 0 to 7. A number outside this range gives no
        // layout and is skipped, and so is a tab that already has its bar.
        QVBoxLayout *layout = tab >= 1 && tab <= 8 ? tabLayout(tab - 1) : nullptr;
        if (!layout || macroBars.contains(tab))
            continue;
        QList<omOperation *> operations = byTab.values(tab);
        // The sort is stable, so operations missing from the order, which share one rank, keep the
        // order they had in the list.
        std::stable_sort(operations.begin(), operations.end(), [&rank](const omOperation *a, const omOperation *b) {
            return rank(a) < rank(b);
        });
        // The widget that holds the layout becomes the parent and deletes the bar with itself;
        // macroBars merely keeps a pointer to it.
        auto *bar = new ctrlMacros(static_cast<Qt::ToolButtonStyle>(uiPrefs::iconStyle), tab, layout->parentWidget());
        bar->setObjectName(QStringLiteral("macros_%1").arg(tab));
        for (omOperation *operation : qAsConst(operations))
            bar->addMacro(operation->name, operation->id,
                          resourceImages.value(projectImages::key(operation->name.trimmed())));
        bar->addStretch();
        connect(bar, &ctrlMacros::MacroClicked, this, &formModal::macroClicked);
        layout->insertWidget(0, bar);
        if (usefulFunctions *functions = usefulFunctions::instance())
            functions->styleToolButtons(bar, false);
        macroBars.insert(tab, bar);
    }
}

// Builds one request per needed link field for the values of its chosen record. A column is
// fetched when its name begins with the link's name and appears among the names gathered here from
// references, operations and copy rules.
void formModal::prepareLinkLookupRequests()
{
    QStringList used;
    for (const QStringList &names : qAsConst(fieldRefs))
        for (const QString &name : names)
            appendOnce(used, name);
    for (const QStringList &names : qAsConst(operationRefs))
        for (const QString &name : names)
            appendOnce(used, name);
    for (const QString &name : qAsConst(copySources))
        appendOnce(used, name);

    // Both tables are keyed by the user of a value and hold the link as the value, so the values
    // have to be searched.
    const auto needed = [this](int fid) {
        for (auto it = linkedFields.cbegin(); it != linkedFields.cend(); ++it)
            if (it.value() == fid)
                return true;
        for (auto it = operationLinks.cbegin(); it != operationLinks.cend(); ++it)
            if (it.value() == fid)
                return true;
        return false;
    };
    // The order of neededLinkFields is that of linkFids first, then the link fields in
    // hiddenFields by ascending id. A field found in both is entered once.
    for (int fid : qAsConst(linkFids))
        if (needed(fid) && !neededLinkFields.contains(fid))
            neededLinkFields << fid;
    QList<int> hidden = hiddenFields.keys();
    std::sort(hidden.begin(), hidden.end());
    for (int fid : qAsConst(hidden)) {
        omField *field = omObject::fieldById(object, fid);
        if (field && field->type == Enums::FT_Object && needed(fid) && !neededLinkFields.contains(fid))
            neededLinkFields << fid;
    }

    // Sorted so that the items of a request follow the column numbers and come out the same each
    // time.
    QList<int> columns = exportHelper->colNames.keys();
    std::sort(columns.begin(), columns.end());
    for (int fid : qAsConst(neededLinkFields)) {
        omField *field = omObject::fieldById(object, fid);
        const int linkedObjId = linkedObjectOf(field);
        const QString prefix = field->fullName() + Str::dot();
        QStringList items;
        for (int column : qAsConst(columns)) {
            const QString name = exportHelper->colNames.value(column);
            // For a link "Client" whose "Client.Name" is used and "Client.Phone" is not, the
            // request holds one item, the column of the name.
            if (!name.startsWith(prefix) || !used.contains(name))
                continue;
            // Remembers which variables this link supplies.
            insertOnce(linkVariableFields, fid, name);
            items << cardSections::linkValueColumn(column, exportHelper->colRefs.value(column));
        }
        // A link that is needed but has no used column gets no request. Assigning, rather than
        // appending, leaves exactly one section per link.
        if (!items.isEmpty())
            linkLookupRequests[fid] = QStringList{cardSections::linkValues(linkedObjId, fid, items)};
    }
}
