#pragma once

#include "tests/support/runtime/testformhost.h"

#include <QStringList>

class avSublist;

// A host of one sub-record list as the link form view hosts it: it builds
// the list's "SL" section with the link condition of the main record, sends
// it down the real local road and hands the answer section back to the
// list's fillList. Every object of the structure is in the display order.
class SublistHost : public TestFormHost
{
    Q_OBJECT
public:
    explicit SublistHost(const omStructure *structure);
    // Takes the structure's objects and their order as look-ups.
    void registerObjects();

    void Response(int code, const QByteArray &data, int number = 0) override;
    using MainHost::Response;

    // The link condition of an equal-link list: the link table column that
    // holds the main record (1 when the main object has the smaller id); for
    // child records, the child object's in-link to the main object.
    QString linkCondition(const avSublist &list, int mainObjId, int mainRecId);
    // Requests the list's rows for the main record and fills it; `extraRefs`
    // end the requested columns (the SMS view's references).
    void load(avSublist &list, int mainObjId, int mainRecId, int recIdToSelect = -1,
              const QStringList &extraRefs = QStringList());

    QStringList sections; // every section handed to the list, in order
    QStringList hints;    // every hint text handed to the list, in order

private:
    const omStructure *model;
    avSublist *list = nullptr;
    int selectOnAnswer = -1;
};
