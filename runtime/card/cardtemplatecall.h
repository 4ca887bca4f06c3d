#pragma once

#include <QHash>
#include <QString>

class TextFunc;

// One text-function call of a composite field's template, as written between
// its square brackets ("Fill(No,5)", "String(Qty>10?''big'':''small'')"),
// evaluated over the card's variables. The argument names variables without
// brackets; a call whose variable is missing, or that does not read, is not
// evaluated and stays in the template as written.
class cardTemplateCall
{
public:
    // dateNames: the variables that hold dates (in dateFormat).
    cardTemplateCall(const QHash<QString, QString> &variables, const QHash<QString, bool> &dateNames,
                     TextFunc &words, const QString &dateFormat);

    // False when the call is left unevaluated.
    bool evaluate(const QString &call, QString &result) const;

private:
    bool choice(const QString &argument, QString &result) const;
    bool branch(QString text, QString &result) const;
    bool fill(const QString &argument, QString &result) const;
    bool split(const QString &argument, QString &result) const;
    bool week(const QString &argument, QString &result) const;
    bool words(const QString &function, const QString &value, QString &result) const;
    bool datePart(const QString &function, const QString &name, const QString &value, QString &result) const;

    const QHash<QString, QString> &variables;
    const QHash<QString, bool> &dateNames;
    TextFunc &textFunc;
    QString dateFormat;
};
