#pragma once

#include <QString>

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

// A column reference of the list spelling written in the card's.
QString cardRef(const QString &listRef);

} // namespace balanceCardRequest
