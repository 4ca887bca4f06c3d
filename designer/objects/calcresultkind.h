#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

class omField;

// Works out the kind of value a calculated field's formula yields by a dry
// run over representative values: 1 number, 2 date, 3 time, 0 when it cannot
// be told. References name fields by the reference names of the designer's
// column registry. Dates met on the way are written as internal tokens
// without operator characters, so the date format in use cannot split them.
class calcResultKind
{
public:
    calcResultKind(const QHash<QString, omField *> &fields, const QString &dateFormat,
                   const QDate &today = QDate::currentDate(), const QTime &now = QTime::currentTime());

    // The kind of the whole formula; `detail` gets the text of a refused
    // function call and stays empty otherwise.
    int calcResultType(const QString &formula, QString *detail) const;
    // Checks the call whose parentheses stand at `open` and `close`. On
    // success `start` is where the replaced text begins and `replacement`
    // what replaces it up to `close` (empty for plain parentheses).
    bool checkCalcFunctions(const QString &formula, const QString &name, int open, int close, int *start,
                            QString *replacement, QString *detail) const;
    // The upper-cased letters just before the parenthesis at `open`.
    static QString calcFunctionName(const QString &formula, int open);
    // The kind of a text without parentheses.
    int flatExpressionType(const QString &text) const;

    // The token a date is written as, and its reading (literal dates in the
    // date format are read too); an invalid date when the text is neither.
    static QString dateToken(const QDate &date);
    QDate readDate(const QString &text) const;

private:
    struct Value {
        bool known = true;   // false: undeterminable
        bool isNumber = false;
        double number = 0;
        bool isTime = false;
        QTime time;
        QDate date;
    };

    bool productsAndQuotients(QString &text) const;
    bool sumsAndDifferences(QString &text) const;
    int classify(const QString &text) const;
    bool phase1Value(const QString &operand, double *value) const;
    Value phase2Value(const QString &operand) const;
    QString combine(QChar op, const Value &left, const Value &right, bool *ok) const;
    omField *lookup(const QString &reference) const;
    QString shown(const QString &text) const;

    QHash<QString, omField *> fields;
    QString dateFormat;
    QDate today;
    QTime now;
};
