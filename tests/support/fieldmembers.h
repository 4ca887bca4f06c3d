/*
 * Builds a field from one JSON or XML entry and flattens a field into a map of named values, so
 * that a test can compare what was read with a table. The readers call omField::create with type,
 * id and name, then fill in the common members and after them those of the class. of() goes the
 * other way: addShared() puts in the common members and a chain of casts adds those of the actual
 * class. The keys are plain strings written by hand, so a renamed or added member has to be
 * followed up here.
 */
#pragma once

// Test helpers for field definitions: every member of a field by name, and
// the readers that an object applies to one field entry. Header-only, for
// tests that link veko_model.

#include "model/fields/omcalcfield.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omcompositefield.h"
#include "model/fields/omconditionfield.h"
#include "model/fields/omdatefield.h"
#include "model/fields/omexecfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omfilefield.h"
#include "model/fields/omgroupfield.h"
#include "model/fields/omhintfield.h"
#include "model/fields/omlabelfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omradiofield.h"
#include "model/fields/omsmsfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/fields/omtimefield.h"

#include <QDomDocument>
#include <QJsonDocument>
#include <QVariantMap>

namespace FieldMembers {

// Puts in what can be read through omField itself, whatever the actual class; of() calls it before
// it looks at the class.
inline void addShared(QVariantMap &m, const omField *f)
{
    m.insert("id", f->id);
    m.insert("name", f->name);
    m.insert("prefix", f->prefix);
    m.insert("type", f->type);
    m.insert("display", f->display);
    m.insert("tab", f->tab);
    m.insert("tip", f->tip);
    m.insert("sameLine", f->sameLine);
    m.insert("filter", f->filter);
    m.insert("group", f->group);
}

// Every member of the field, shared and own, under its member name; "class"
// names the field's class.
inline QVariantMap of(const omField *f)
{
    QVariantMap m;
    // An empty map has not even "class", so a check of any expected member reports it as absent.
    if (!f)
        return m;
    addShared(m, f);
    // The first cast that succeeds decides, so a class derived from one of those listed has to be
    // tested ahead of its base.
    if (auto x = dynamic_cast<const omStringField *>(f)) {
        m.insert("class", "omStringField");
        m.insert("defaultValue", x->defaultValue);
        m.insert("subtype", x->subtype);
        m.insert("mask", x->mask);
        m.insert("regex", x->regex);
        m.insert("unique", x->unique);
        m.insert("autofit", x->autofit);
        // Stored as a plain int, so that it compares equal to an int written in a table of cases.
        m.insert("columnWidth", int(x->columnWidth));
        // Not one of the shared members: only the branches that insert copySource report it, and a
        // case that names it for another class, such as omPeriodField, fails with "no member".
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omNumberField *>(f)) {
        m.insert("class", "omNumberField");
        m.insert("initialKind", x->initialKind);
        m.insert("initialNumber", x->initialNumber);
        m.insert("maxDependsOn", x->maxDependsOn);
        m.insert("decimals", x->decimals);
        m.insert("suffix", x->suffix);
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omDateField *>(f)) {
        m.insert("class", "omDateField");
        // Keys repeat between classes: "view" also comes from omTimeField and omRadioField, so a
        // case should name "class" too when it matters whose member it is.
        m.insert("view", x->view);
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omTextField *>(f)) {
        m.insert("class", "omTextField");
        m.insert("defaultValue", x->defaultValue);
        m.insert("lineCount", x->lineCount);
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omTimeField *>(f)) {
        m.insert("class", "omTimeField");
        m.insert("view", x->view);
        m.insert("minTime", x->minTime);
        m.insert("maxTime", x->maxTime);
        m.insert("interval", x->interval);
        m.insert("timeList", x->timeList);
        m.insert("initialValue", x->initialValue);
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omPeriodField *>(f)) {
        m.insert("class", "omPeriodField");
        m.insert("date1", x->date1);
        m.insert("date2", x->date2);
        m.insert("format", x->format);
        m.insert("negativeText", x->negativeText);
    } else if (auto x = dynamic_cast<const omRadioField *>(f)) {
        m.insert("class", "omRadioField");
        m.insert("variants", x->variants);
        m.insert("view", x->view);
        m.insert("style", x->style);
        m.insert("initialValue", x->initialValue);
        m.insert("filterInitial", x->filterInitial);
        m.insert("paramIn", x->paramIn);
        m.insert("paramOut", x->paramOut);
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omCombiField *>(f)) {
        m.insert("class", "omCombiField");
        m.insert("variants", x->variants);
        m.insert("filterInitial", x->filterInitial);
        m.insert("logic", x->logic);
    } else if (dynamic_cast<const omFileField *>(f)) {
        // Only the class name is added here; the shared members are already in the map.
        m.insert("class", "omFileField");
    } else if (auto x = dynamic_cast<const omPaintField *>(f)) {
        m.insert("class", "omPaintField");
        m.insert("color", x->color);
        m.insert("formula", x->formula);
        m.insert("conditionField", x->conditionField);
        m.insert("conditionOp", x->conditionOp);
        m.insert("conditionValue", x->conditionValue);
    } else if (auto x = dynamic_cast<const omObjLinkField *>(f)) {
        m.insert("class", "omObjLinkField");
        m.insert("linkedObjectId", x->linkedObjectId);
        m.insert("defaultValue", x->defaultValue);
        m.insert("backlinkFieldId", x->backlinkFieldId);
        m.insert("filterInitial", x->filterInitial);
        m.insert("inLink", x->inLink);
        m.insert("paramIn", x->paramIn);
        m.insert("paramOut", x->paramOut);
        m.insert("copySource", x->copySource);
    } else if (auto x = dynamic_cast<const omFieldLinkField *>(f)) {
        m.insert("class", "omFieldLinkField");
        m.insert("linkFieldId", x->linkFieldId);
        m.insert("shownFieldId", x->shownFieldId);
        m.insert("paramOut", x->paramOut);
    } else if (auto x = dynamic_cast<const omCompositeField *>(f)) {
        m.insert("class", "omCompositeField");
        m.insert("formula", x->formula);
    } else if (auto x = dynamic_cast<const omCalcField *>(f)) {
        m.insert("class", "omCalcField");
        // The keys "decimals" and "suffix" are those of omNumberField, so the same expected
        // members can serve cases of both classes.
        m.insert("decimals", x->decimals);
        m.insert("suffix", x->suffix);
        m.insert("formula", x->formula);
        m.insert("showCalculation", x->showCalculation);
        m.insert("resultKind", x->resultKind);
    } else if (auto x = dynamic_cast<const omConditionField *>(f)) {
        m.insert("class", "omConditionField");
        m.insert("active", x->active);
        m.insert("condition", x->condition);
        m.insert("action", x->action);
        m.insert("assignTo", x->assignTo);
        m.insert("assignValue", x->assignValue);
        m.insert("blockMessage", x->blockMessage);
    } else if (auto x = dynamic_cast<const omLabelField *>(f)) {
        m.insert("class", "omLabelField");
        m.insert("color", x->color);
    } else if (auto x = dynamic_cast<const omGroupField *>(f)) {
        m.insert("class", "omGroupField");
        m.insert("color", x->color);
        m.insert("backgroundCondition", x->backgroundCondition);
        m.insert("blockCondition", x->blockCondition);
        m.insert("hideCondition", x->hideCondition);
    } else if (auto x = dynamic_cast<const omHintField *>(f)) {
        m.insert("class", "omHintField");
        m.insert("formula", x->formula);
    } else if (auto x = dynamic_cast<const omSMSField *>(f)) {
        m.insert("class", "omSMSField");
        m.insert("phone", x->phone);
        m.insert("gateway", x->gateway);
        m.insert("textFid", x->textFid);
        m.insert("dateFid", x->dateFid);
        m.insert("timeFid", x->timeFid);
        m.insert("resFid", x->resFid);
    } else if (auto x = dynamic_cast<const omExecField *>(f)) {
        m.insert("class", "omExecField");
        m.insert("showConsole", x->showConsole);
        m.insert("lineCount", x->lineCount);
        m.insert("mode", x->mode);
    } else {
        // A field that matches no cast is reported under the base name with its shared members
        // only. A new field class ends up here until it gets a branch, and a case that expects one
        // of its own members fails.
        m.insert("class", "omField");
    }
    return m;
}

inline QJsonObject parseJson(const QString &text)
{
    // Text that is not JSON, or whose top level is not an object, gives an empty object instead of
    // an error; readJson() then sees type 0, id 0 and an empty name.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// What an object's reader does with one field entry of the structure file.
inline omField *readJson(const QJsonObject &entry)
{
    // The type comes first, then the id: {"id":1,"t":3,"n":"F"} calls create(3, 1, "F").
    omField *f = omField::create(entry.value("t").toInt(), entry.value("id").toInt(),
                                 entry.value("n").toString());
    // No field for the type means that nothing is read and null goes back to the caller, which the
    // case runners report as a failure.
    if (f) {
        // Common members first: where both readers set the same member, the value from fromJson()
        // stays.
        omField::readCommonJson(f, entry);
        f->fromJson(entry);
    }
    // The caller owns the field; the case runners keep it in a QScopedPointer.
    return f;
}

// The same for one field element of the older XML structure.
inline omField *readXml(const QString &elementText)
{
    QDomDocument doc;
    // If the text yields no document element, e is a null element: its attributes read as empty
    // and the numbers as 0.
    doc.setContent(elementText);
    const QDomElement e = doc.documentElement();
    omField *f = omField::create(e.attribute("t").toInt(), e.attribute("id").toInt(),
                                 e.attribute("n"));
    if (f) {
        // The same order as in readJson(), so a case given in both forms goes through the same
        // steps.
        omField::readCommonXml(f, e);
        f->fromXml(e);
    }
    return f;
}

} // namespace FieldMembers
