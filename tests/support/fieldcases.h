#pragma once

// Data-driven cases of field definitions: a field entry in, the members it
// must hold, and the entry it must write back.

#include "tests/support/fieldmembers.h"

#include <QDebug>
#include <QScopedPointer>
#include <QtTest>

// The start of a field entry of type t (id 1, name F, display 1, tab 1)
// and of an older XML element, for the tables of cases.
#define FIELD_ENTRY(t) R"({"id":1,"t":)" #t R"(,"n":"F","d":1,"tab":1)"
#define FIELD_ELEMENT(t) R"(<f id="1" t=")" #t R"(" n="F" )"

namespace FieldCases {

inline QString show(const QVariant &value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

inline QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Compares only the members named in `expected`.
inline void verifyMembers(const omField *field, const QVariantMap &expected)
{
    const QVariantMap actual = FieldMembers::of(field);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QVERIFY2(actual.contains(it.key()), qPrintable("no member " + it.key()));
        const QVariant value = actual.value(it.key());
        QVERIFY2(value == it.value(),
                 qPrintable(it.key() + ": " + show(value) + " instead of " + show(it.value())));
    }
}

inline void jsonColumns()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QVariantMap>("members");
    QTest::addColumn<QString>("out");
}

// The entry is read as an object reads it, checked, then written back.
inline void runJson()
{
    QFETCH(QString, in);
    QFETCH(QVariantMap, members);
    QFETCH(QString, out);
    QScopedPointer<omField> field(FieldMembers::readJson(FieldMembers::parseJson(in)));
    QVERIFY2(field, "the entry made no field");
    verifyMembers(field.data(), members);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(compact(field->toJson()), compact(FieldMembers::parseJson(out)));
}

inline void xmlColumns()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QVariantMap>("members");
}

inline void runXml()
{
    QFETCH(QString, xml);
    QFETCH(QVariantMap, members);
    QScopedPointer<omField> field(FieldMembers::readXml(xml));
    QVERIFY2(field, "the element made no field");
    verifyMembers(field.data(), members);
}

} // namespace FieldCases
