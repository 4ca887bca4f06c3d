#pragma once

#include <QString>
#include <QStringList>

class MainHost;
class omFormBal;

// The card section a balance form view asks for: per balance object, by its
// position, the records that point at the card's record through the object's
// link field, with their record id, date, money value (income, else expense)
// and the additional fields the object maps, in the form's order.
namespace balanceCardRequest {

// "object||;C||;record||;blocks"; a balance object that no longer exists or
// lacks its link, date or money field asks for nothing. Empty without a form.
QString section(MainHost *host, const omFormBal *form, int recId);
// The same from blocks made once.
QString section(int objId, int recId, const QStringList &blocks);
// One block per balance object that asks for something, in the form's order.
QStringList blocks(MainHost *host, const omFormBal *form);

// A column reference of the list spelling written in the card's.
QString cardRef(const QString &listRef);

} // namespace balanceCardRequest
