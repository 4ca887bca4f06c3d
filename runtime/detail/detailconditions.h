#pragma once

#include "runtime/detail/detailvaluekey.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class ExportHelper;
class MainHost;
class omObject;

// The conditions of group fields over the record a detail card shows:
// "[Name]op value" items joined by commas, all of which must hold. Names are
// the column names of `helper` (fields of the object and, after a link
// field's full name and a dot, of linked objects) or "~User." keys of the
// logged-in user's data.
struct detailConditions
{
    MainHost *host = nullptr;
    const omObject *object = nullptr;
    const ExportHelper *helper = nullptr;
    const QHash<detailValueKey, QString> *values = nullptr;
    QHash<QString, QString> user;
    QDate today;

    // False as soon as a name is neither a column nor a key of the user's
    // data, or a value cannot be compared as its field's type asks.
    bool hold(const QString &text) const;

    // The column of `helper` with that name (the first one); -1 when none.
    static int columnByName(const ExportHelper *helper, const QString &name);
    // The first object-link field whose full name and a dot begin `name`.
    static int linkFieldFor(const omObject *object, const QString &name);
    // The column a condition's field name needs besides the card's own value
    // columns (`shownFieldIds`): its value key and reference. False when the
    // name needs none or has none, and for a password field, whose value never
    // leaves the engine.
    static bool extraColumn(MainHost *host, omObject *object, const ExportHelper *helper, const QString &name,
                            const QList<int> &shownFieldIds, detailValueKey *key, QString *ref);

private:
    // `column` is the name's column of `helper`; unused for a user value.
    bool holdsOne(const QString &name, int column, int op, const QString &value, const QString *userValue) const;
};
