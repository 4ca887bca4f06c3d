#pragma once

#include <QString>
#include <QVariant>

// The value type of a declared SQLite column type (compared in lower case).
QVariant::Type sqliteDeclaredType(const QString &declaredType);
