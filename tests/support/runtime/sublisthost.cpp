/*
 * Serves one sub-list at a time: load() remembers the list and the record to select, then sends
 * the request, and Response() passes matching answers to that list. Before the first load, answers
 * take the ordinary TestFormHost path.
 */
#include "tests/support/runtime/sublisthost.h"

#include "core/str.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/sublistsection.h"

SublistHost::SublistHost(const omStructure *structure) : TestFormHost(structure), model(structure)
{
}

void SublistHost::registerObjects()
{
    order.clear();
    for (omObject *object : model->objects) {
        objects.insert(object->id, object);
        // An object with id 0 can be looked up but gets no place in the display order.
        if (object->id != 0)
            order << object->id;
    }
}

QString SublistHost::linkCondition(const avSublist &list, int mainObjId, int mainRecId)
{
    return sublistSection::linkCondition(this, list, mainObjId, mainRecId);
}

void SublistHost::load(avSublist &target, int mainObjId, int mainRecId, int recIdToSelect,
                       const QStringList &extraRefs)
{
    // Both values are set before sending, because the answer can arrive before sendRequest
    // returns.
    list = &target;
    selectOnAnswer = recIdToSelect;
    sendRequest(Enums::RC_FormData,
                sublistSection::section(target, mainObjId, linkCondition(target, mainObjId, mainRecId), extraRefs)
                    .toUtf8());
}

void SublistHost::Response(int code, const QByteArray &data, int number)
{
    // Without a list of its own it hosts as the test form host does.
    if (!list) {
        TestFormHost::Response(code, data, number);
        return;
    }
    FakeHost::Response(code, data, number);
    if (code == Enums::RC_Hint && list) {
        const QStringList parts = QString::fromUtf8(data).split(Str::sepParts());
        // The first part names the row object and the rest is the text, rejoined because it may
        // contain the separator itself.
        if (parts.size() >= 2 && parts.first().toInt() == list->rowObjId) {
            hints << parts.mid(1).join(Str::sepParts());
            list->showHint(code, hints.last());
        }
        return;
    }
    if (code != Enums::RC_FormData || !list)
        return;
    for (const QString &section : QString::fromUtf8(data).split(Str::sepSections(), Qt::SkipEmptyParts)) {
        // An answer can carry several sections; those for other objects are neither recorded nor
        // filled in.
        if (sublistSection::answerObjId(section) != list->rowObjId)
            continue;
        sections << section;
        list->fillList(section, selectOnAnswer);
    }
}
