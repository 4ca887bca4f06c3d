#include "runtime/balance/balancecardrequest.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "model/forms/omformbal.h"
#include "model/omobject.h"

#include <QStringList>

namespace balanceCardRequest {

QString cardRef(const QString &listRef)
{
    QString ref = listRef;
    ref.replace(Str::sepRef(), Str::sepSub());
    ref.replace(Str::sepPair(), Str::sepRef());
    return ref;
}

QStringList blocks(MainHost *host, const omFormBal *form)
{
    QStringList blocks;
    if (!form || !host)
        return blocks;
    for (int position = 0; position < form->balObjs.size(); ++position) {
        const omFormBalObj::Ptr entry = form->balObjs.at(position);
        omObject *owner = entry ? host->objById(entry->objId) : nullptr;
        if (!owner || entry->linkFieldId == -1 || !omObject::fieldById(owner, entry->linkFieldId))
            continue;
        omField *date = omObject::fieldById(owner, entry->dateFieldId);
        if (!date)
            continue;
        const QString id = QString::number(owner->id);
        QStringList block{QString::number(position), id, QString::number(entry->linkFieldId),
                          id + Str::sepSub() + QStringLiteral("0"),
                          cardRef(host->columnRef(owner, date, QString()))};
        const int moneyId = entry->incomeFieldId != -1 ? entry->incomeFieldId : entry->expenseFieldId;
        if (moneyId != -1) {
            // The card reads the first value as money: a lost money field would shift the rest.
            omField *money = omObject::fieldById(owner, moneyId);
            if (!money)
                continue;
            block << cardRef(host->columnRef(owner, money, QString()));
        }
        for (const omFormBalExtraField::Ptr &extra : form->extraFields) {
            omField *field = extra ? omObject::fieldById(owner, entry->extraFieldMap.value(extra->id, -1)) : nullptr;
            if (field)
                block << cardRef(host->columnRef(owner, field, QString()));
        }
        blocks << block.join(Str::sepPair());
    }
    return blocks;
}

QString section(int objId, int recId, const QStringList &blocks)
{
    return QStringList{QString::number(objId), QStringLiteral("C"), QString::number(recId),
                       blocks.join(Str::sepList())}
        .join(Str::sepParts());
}

QString section(MainHost *host, const omFormBal *form, int recId)
{
    if (!form || !host)
        return QString();
    return section(form->objId, recId, blocks(host, form));
}

} // namespace balanceCardRequest
