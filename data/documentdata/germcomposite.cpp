// Composite fields: a text built from the records of another object that
// belong to the current record, stored in the current record.
#include "data/engine/germ.h"

#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "data/documentdata/rowcolumns.h"
#include "data/schema/schemasql.h"
#include "data/sql/dbtext.h"
#include "data/sql/sqlident.h"

#include <QLocale>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace
{
// Stored doubles as the success of parsing: parseSection returns it when the section can be
// computed.
enum class Outcome { Stored, BadFormat, BadStep, Failed };

// One section of the payload. The rows of sourceObj whose sourceField equals recId supply the
// values; the text goes to compositeField of the holderObj record with that same id.
struct CompositeSection {
    int sourceObj = 0;
    int sourceField = 0;
    int holderObj = 0;
    int compositeField = 0;
    int recId = 0;
    QString textTemplate;
    QString closing;
    QStringList names; // ascending in code-point order; their index is the position
    QList<rowColumns::Column> columns;
};

// The parts have fixed places: five numbers, the row template, the column specs and the closing
// rule; parts past the eighth are ignored. On a failure out may already be partly filled, so its
// content must not be used then.
Outcome parseSection(const QStringList &parts, CompositeSection *out)
{
    if (parts.size() < 8 || !sqlIdent::parseId(parts.at(0), &out->sourceObj)
        || !sqlIdent::parseId(parts.at(1), &out->sourceField)
        || !sqlIdent::parseId(parts.at(2), &out->holderObj)
        || !sqlIdent::parseId(parts.at(3), &out->compositeField)
        || !sqlIdent::parseInt(parts.at(4), &out->recId))
        return Outcome::BadFormat;
    out->textTemplate = parts.at(5);
    out->closing = parts.at(7);
    QMap<QString, QString> specs; // a repeated name replaces the earlier spec
    for (const QString &item : parts.at(6).split(Str::sepList(), Qt::SkipEmptyParts)) {
        const QStringList pieces = item.split(Str::sepPair(), Qt::SkipEmptyParts);
        // An item that is not exactly a name and a spec is dropped without an error; a marker with
        // its name then stays in the text as written.
        if (pieces.size() == 2)
            specs.insert(pieces.at(0), pieces.at(1));
    }
    // keys() and values() of a QMap come in the same order, so a name's index is also the index of
    // its column spec.
    out->names = specs.keys();
    switch (rowColumns::parseColumns(specs.values(), referencePath::columnReference(), &out->columns)) {
    case rowColumns::BadPlain:
        return Outcome::BadFormat;
    case rowColumns::BadStep:
        return Outcome::BadStep;
    case rowColumns::Ok:
        break;
    }
    return Outcome::Stored;
}

// Real numbers in fixed notation with the locale's decimal separator.
QString cellText(const QVariant &value)
{
    if (!value.isNull() && value.type() == QVariant::Double)
        return dbText::real(value.toDouble()).replace(QLatin1Char('.'), QLocale().decimalPoint());
    return dbText::value(value);
}

// One pass over the template: a value that holds a marker is not expanded again.
QString fillRow(const QString &textTemplate, const QMap<QString, QString> &values)
{
    QString out;
    // The first character not copied yet, while at is the bracket under test. With Name = "[Qty]"
    // and Qty = "3" the template "[Name] x [Qty]" gives "[Qty] x 3".
    int from = 0;
    int at = 0;
    while ((at = textTemplate.indexOf(QLatin1Char('['), at)) >= 0) {
        bool replaced = false;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const int close = at + 1 + it.key().size();
            if (textTemplate.midRef(at + 1, it.key().size()) == it.key()
                && textTemplate.midRef(close, 1) == QLatin1String("]")) {
                out += textTemplate.midRef(from, at - from);
                out += it.value();
                from = at = close + 1;
                replaced = true;
                break;
            }
        }
        // No name fits here, so only the search moves on and the bracket is copied later with the
        // text around it. In "[[Qty]" the second bracket still matches.
        if (!replaced)
            ++at;
    }
    out += textTemplate.midRef(from);
    return out;
}

// "[Del(n)]" followed by a closing text: drops the last |n| characters and
// appends the text after the first "]" from the last ")" on.
void applyClosing(const QString &rule, QString *result)
{
    // The rule "[Del(2)] in all" has open 4 and close 6, so the count is 2 and "a, b, " becomes
    // "a, b in all".
    const int open = rule.indexOf(QLatin1Char('('));
    const int close = rule.lastIndexOf(QLatin1Char(')'));
    // A rule of another form changes nothing, and its closing text is not appended either.
    if (open < 0 || close <= open || rule.mid(1, open) != QLatin1String("Del("))
        return;
    // Widened before qAbs, since the lowest int has no positive counterpart in int. The minimum
    // below then brings the count back into range.
    const qint64 count = qAbs(qint64(referencePath::intOrZero(rule.mid(open + 1, close - open - 1))));
    result->chop(int(qMin<qint64>(count, result->size())));
    const int bracket = rule.indexOf(QLatin1Char(']'), close);
    if (bracket >= 0)
        *result += rule.midRef(bracket + 1);
}

Outcome computeAndStore(const QSqlDatabase &db, const CompositeSection &section)
{
    const QString source = sqlIdent::table(section.sourceObj);
    rowColumns::Table table;
    table.setColumns(section.columns);
    if (table.hasPlain()) {
        const BoundSql statement{QStringLiteral("SELECT %1 FROM %2 WHERE %3==?")
                                     .arg(table.selectList(source), source,
                                          sqlIdent::column(section.sourceField)),
                                 {section.recId}};
        if (!table.read(db, statement, cellText))
            return Outcome::Failed;
    }
    table.followPaths(db);

    const QStringList &names = section.names;
    QString result;
    // Without any row the result stays empty, yet the closing rule still applies and the update
    // still runs, so a text stored earlier is replaced.
    for (int row = 0; row < table.cells.size(); ++row) {
        QMap<QString, QString> values;
        for (int position = 0; position < names.size(); ++position) {
            // The column at idPosition gives no value, so a marker with its name stays unfilled.
            if (position != table.idPosition)
                values.insert(names.at(position), table.cells.at(row).at(position));
        }
        result += fillRow(section.textTemplate, values);
    }
    applyClosing(section.closing, &result);

    QSqlQuery update(db);
    if (!schemaSql::exec(update,
                         QStringLiteral("UPDATE %1 SET %2 = ? WHERE f0 = ?")
                             .arg(sqlIdent::table(section.holderObj),
                                  sqlIdent::column(section.compositeField)),
                         {result, section.recId})) {
        if (logger *log = logger::instance())
            log->write(QStringLiteral("Composite field not stored: %1").arg(update.lastError().text()));
        return Outcome::Failed;
    }
    return Outcome::Stored;
}
}

// Sections run in payload order on one connection, and the first failure ends the call. No
// transaction is opened here, so this method does not undo what earlier sections stored. An empty
// payload opens no database and is answered as a success.
GermAnswer Germ::compositeCalc(MainHost *mainWindow, const QByteArray &payload)
{
    const QStringList sections =
        QString::fromUtf8(payload).split(Str::sepSections(), Qt::SkipEmptyParts);
    QSqlDatabase db;
    if (!sections.isEmpty())
        db = mainWindow->openDatabase(true);
    for (const QString &text : sections) {
        CompositeSection section;
        // Empty parts are kept here, unlike empty sections, because each part is known by its
        // position: an empty template must not shift the parts after it.
        Outcome outcome = parseSection(text.split(Str::sepParts()), &section);
        if (outcome == Outcome::Stored)
            outcome = computeAndStore(db, section);
        switch (outcome) {
        case Outcome::Stored:
            continue;
        case Outcome::BadFormat:
            return GermAnswer(Enums::RC_CalcError, Str::wrongRequestFormat());
        case Outcome::BadStep:
            // The box, and an answer so that the waiting window stops waiting.
            mainWindow->message(Str::dataReadError(), nullptr);
            return GermAnswer(Enums::RC_CalcError, Str::dataReadError());
        case Outcome::Failed:
            return GermAnswer(Enums::RC_CalcError, Str::databaseOperationFailed());
        }
    }
    return GermAnswer(Enums::RC_CompositeCalc, QString());
}
