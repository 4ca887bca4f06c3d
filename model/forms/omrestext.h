#pragma once

#include <QString>
#include <QStringList>

// The texts of result forms: condition texts ("[name]" operator value, joined
// by ",") and the names in square brackets that formulas and date-field
// texts refer to.
class omResText
{
public:
    // The single conditions of `text`, repeats removed; empty when any
    // condition has no operator right after its "]".
    static QStringList splitConditions(const QString &text);
    // Name, operator and value of one condition; three empty texts without
    // "[" and "]", an empty operator when none follows the "]".
    static QStringList parseCondition(const QString &condition);
    // Every text between "[" and the next "]", in order, repeats kept.
    static QStringList bracketNames(const QString &text);
};
