/*
 * Builds a five-object project with known rows, runs one request against it, and dumps the
 * database as text for comparison. The structure is declared first, f.build() follows, and only
 * then are rows inserted. Everything works on the EngineFixture passed in, except that answer()
 * makes its own.
 */
#include "tests/support/data/listproject.h"

#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/omobject.h"

namespace listProject
{
bool build(EngineFixture &f)
{
    FixtureProject &p = f.project;
    omObject *goods = p.addObject(1, QStringLiteral("Goods"));
    p.addField(goods, Enums::FT_String, 1);
    static_cast<omNumberField *>(p.addField(goods, Enums::FT_Number, 2))->decimals = 2;
    p.addField(goods, Enums::FT_Date, 3);
    p.addField(goods, Enums::FT_Radio, 4);
    p.addField(goods, Enums::FT_Combi, 5);
    p.addLink(goods, 6, 2);
    // f7 is reached through f6: for goods 1, f6 is 10, and row 10 of t2 has the name 'zeta'. The
    // INSERT into t1 therefore names no f7.
    auto *makerName = static_cast<omFieldLinkField *>(p.addField(goods, Enums::FT_FieldLink, 7));
    makerName->linkFieldId = 6;
    makerName->shownFieldId = 1;
    p.addField(goods, Enums::FT_String, 8);
    omObject *makers = p.addObject(2, QStringLiteral("Makers"));
    p.addField(makers, Enums::FT_String, 1);
    p.addLink(makers, 2, 3);
    p.addField(makers, Enums::FT_Number, 3);
    omObject *countries = p.addObject(3, QStringLiteral("Countries"));
    p.addField(countries, Enums::FT_String, 1);
    omObject *empty = p.addObject(4, QStringLiteral("Empty"));
    p.addField(empty, Enums::FT_String, 1);
    omObject *payments = p.addObject(5, QStringLiteral("Payments"));
    p.addLink(payments, 1, 1);
    p.addField(payments, Enums::FT_Number, 2);
    p.addLink(payments, 3, 2);
    if (!f.build())
        return false;
    // The && chain stops at the first failed statement. Several rows are edge cases: goods 3 and 5
    // have no maker (NULL and -1), goods 2 and 4 tie at price 10, and payment 4 names maker 77,
    // which t2 lacks. Nothing goes into t4.
    return f.exec("INSERT INTO t3 (f0, f1) VALUES (100, 'norway'), (101, 'chile')")
           && f.exec("INSERT INTO t2 (f0, f1, f2, f3) VALUES (10, 'zeta', 100, 5), "
                     "(11, 'alpha', NULL, 7), (12, 'mid', 101, 1)")
           && f.exec("INSERT INTO t1 (f0, f1, f2, f3, f4, f5, f6, f8) VALUES "
                     "(1, 'apple', 3.5, 2460000, 'red', '#a#b#', 10, 'fresh,sweet'), "
                     "(2, 'banana', 10, 2460010, 'yellow', '#b#', 11, 'sweet'), "
                     "(3, 'cherry', 7.25, 2460020, 'red', '#c#', NULL, ''), "
                     "(4, 'apricot', 10, 2460005, 'green', '#a#', 10, 'fresh'), "
                     "(5, 'date 50%', 1, 2460030, 'say \"hi\"', '#a_b#', -1, ''), "
                     "(6, 'elder', 0.1, 2460040, 'red', '', 12, '')")
           && f.exec("INSERT INTO t5 (f0, f1, f2, f3) VALUES (1, 1, 5.5, 10), (2, 1, 2, NULL), "
                     "(3, 2, 7, 11), (4, 1, 0.25, 77)");
}

// Each call builds a new project, so requests can't affect each other. `messages` must point to a
// list; it is replaced after the request and left untouched when building fails.
QString answer(Enums::RCode code, const QString &request, QStringList *messages)
{
    EngineFixture f;
    if (!build(f))
        return QStringLiteral("project not built");
    f.request(code, request);
    *messages = f.host.messages;
    return f.answer();
}

// The dump holds the schema as well as the rows, so a changed table or index definition shows too.
// Both queries are ordered, which keeps two dumps comparable.
QString contents(const EngineFixture &f)
{
    QStringList all = f.rows(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
    for (int obj = 1; obj <= 5; ++obj)
        all << f.rows(QStringLiteral("SELECT * FROM t%1 ORDER BY f0").arg(obj));
    return all.join(QLatin1Char('\n'));
}
}
