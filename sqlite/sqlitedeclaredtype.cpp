/*
 * Maps a declared column type to the type reported for a field. Names must match whole, except
 * that "numeric" matches as a prefix: "numeric(10,2)" gives Double, while "varchar(20)" and
 * "bigint" fall through to String.
 */
#include "sqlite/sqlitedeclaredtype.h"

QVariant::Type sqliteDeclaredType(const QString &declaredType)
{
    const QString type = declaredType.toLower();
    if (type == QLatin1String("integer") || type == QLatin1String("int"))
        return QVariant::Int;
    if (type == QLatin1String("double") || type == QLatin1String("float")
        || type == QLatin1String("real") || type.startsWith(QLatin1String("numeric")))
        return QVariant::Double;
    if (type == QLatin1String("blob"))
        return QVariant::ByteArray;
    if (type == QLatin1String("boolean") || type == QLatin1String("bool"))
        return QVariant::Bool;
    return QVariant::String;
}
