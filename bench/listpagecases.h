#pragma once

#include "core/str.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// The list pages of 500 records that the list benchmarks ask of an engine
// project's "Records": the first page by text, a selection near the end, a
// filtered page with totals and a page sorted by the linked group.
namespace listPageCases
{
struct Case {
    const char *name;
    QString filter;
    QString window;
    QString sort;
    QString totals; // empty: no totals part
};

inline const QString &columns()
{
    static const QString text = QStringLiteral("1||.0||:1||.1||:1||.2||:1||.3||:1||.4");
    return text;
}

// The list request of a case.
inline QString request(const Case &c)
{
    QStringList parts{QStringLiteral("1"), QStringLiteral("L"), QStringLiteral("t1"), columns(),
                      c.filter, c.window, c.sort};
    if (!c.totals.isEmpty())
        parts << c.totals;
    return parts.join(Str::sepParts());
}

// The cases on a project of `records` records; the selection near the end
// picks a record about 700 from the last by the text sort.
inline QList<Case> all(const QSqlDatabase &db, int records)
{
    QSqlQuery nearEnd(db);
    nearEnd.exec(QStringLiteral("SELECT f0 FROM t1 ORDER BY f1 COLLATE LOCALE, f0 LIMIT 1 OFFSET %1")
                     .arg(qMax(0, records - 700)));
    const QString lateId = nearEnd.next() ? nearEnd.value(0).toString() : QStringLiteral("1");
    return {
        {"page1_text_sort", QString(), QStringLiteral("500||,0"), QStringLiteral("0:1:ASC"), QString()},
        {"select_near_end", QStringLiteral("100||,%1||.-1").arg(lateId), QStringLiteral("500||,0"),
         QStringLiteral("0:1:ASC"), QString()},
        {"filtered_totals", QStringLiteral("2||,2||.>=1000;<=3000||:1||,1||.ab"),
         QStringLiteral("500||,0"), QStringLiteral("1:2:DESC"), QStringLiteral("2:1||:3:1")},
        {"link_sort", QString(), QStringLiteral("500||,0"), QStringLiteral("0:4:ASC:2:1"), QString()},
    };
}
}
