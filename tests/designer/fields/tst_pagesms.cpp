/*
 * Checks the SMS page: which fields its four reference boxes offer, how stored ids are shown, and
 * what choices and typed text write. addFields() builds the shared object, and its ids and order
 * give the index tables their meaning. Values prepared on the fixture's object before open() are
 * read back afterwards through sms(), and snapshots of the members show that filling writes
 * nothing and that one choice changes one member.
 */
#include "designer/fields/pagesms.h"
#include "model/fields/omsmsfield.h"
#include "tests/designer/pagechecks.h"
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/support/fieldmembers.h"

#include <QComboBox>
#include <QtTest>

namespace {

// An unchecked cast: field 10 has to be added with type 27 before this is used.
omSMSField *sms(const FieldPanelFixture &fx)
{
    return static_cast<omSMSField *>(fx.field(10));
}

// An object with one field of every kind the boxes look at, and some they don't.
void addFields(FieldPanelFixture &fx)
{
    // Must stay the first field added: storedIds() and choices() take the object's first field and
    // cast it to omSMSField.
    fx.add(27, 10, QStringLiteral("Notify"));
    // The last argument goes in front of the name, so the boxes list this field as "C Phone".
    fx.add(1, 11, QStringLiteral("Phone"), QStringLiteral("C "));
    fx.add(9, 12, QStringLiteral("Letter"));
    fx.add(3, 13, QStringLiteral("Sent on"));
    fx.add(5, 14, QStringLiteral("Sent at"));
    fx.add(2, 15, QStringLiteral("Count"));
    // Types 4 and 2 and the second SMS field belong in no box, so any of them turning up in a list
    // fails boxes().
    fx.add(4, 16, QStringLiteral("Notes"));
    fx.add(1, 17, QStringLiteral("Answer"));
    fx.add(27, 18, QStringLiteral("Other SMS"));
}

} // namespace

class tst_pageSMS : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
    void emptyObject();
    void storedIds_data();
    void storedIds();
    void choices_data();
    void choices();
    void references();
    void prefixLength();
};

void tst_pageSMS::boxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("items");
    // The text box takes types 1 and 9, while the result box below takes type 1 alone, so "Letter"
    // is missing there.
    QTest::newRow("text") << "boxSmsText" << QStringList{"=-1", "C Phone=11", "Letter=12", "Answer=17"};
    QTest::newRow("date") << "boxSmsDate" << QStringList{"=-1", "Sent on=13"};
    QTest::newRow("time") << "boxSmsTime" << QStringList{"=-1", "Sent at=14"};
    QTest::newRow("result") << "boxSmsResult" << QStringList{"=-1", "C Phone=11", "Answer=17"};
}

// Each box lists its types in field order after the empty item, with icons.
void tst_pageSMS::boxes()
{
    QFETCH(QString, box);
    QFETCH(QStringList, items);
    FieldPanelFixture fx;
    addFields(fx);
    QVERIFY(fx.open());
    fx.show(10);
    QComboBox *combo = fx.child<QComboBox>(qPrintable(box));
    QCOMPARE(PageChecks::items(combo), items);
    // Only the empty item goes without an icon, which is why the loop starts at 1. It draws each
    // pixmap because a QIcon made from a missing image file is not null itself, but its pixmap is.
    QVERIFY(combo->itemIcon(0).isNull());
    for (int i = 1; i < combo->count(); ++i)
        QVERIFY2(!combo->itemIcon(i).pixmap(16, 16).isNull(), qPrintable(combo->itemText(i)));
    QCOMPARE(combo->maxVisibleItems(), 50);
}

void tst_pageSMS::emptyObject()
{
    FieldPanelFixture fx;
    fx.add(27, 10, QStringLiteral("Notify"));
    // A number field fits none of the boxes, so the object is not empty and the lists still hold
    // just the empty item.
    fx.add(2, 11, QStringLiteral("Count"));
    QVERIFY(fx.open());
    const QVariantMap before = FieldMembers::of(sms(fx));
    fx.show(10);
    QCOMPARE(FieldMembers::of(sms(fx)), before);
    for (const char *box : {"boxSmsText", "boxSmsDate", "boxSmsTime", "boxSmsResult", "boxSmsGroup"})
        QCOMPARE(PageChecks::items(fx.child<QComboBox>(box)), QStringList{"=-1"});
    // The object has no group field, so the group part is disabled; the source part does not
    // depend on that and stays enabled.
    QVERIFY(!fx.child<QWidget>("widgetGroup_Sms")->isEnabled());
    QVERIFY(fx.child<QWidget>("widgetSource_Sms")->isEnabled());
    QCOMPARE(fx.child<QLineEdit>("editSmsPhone")->text(), QString());
    QCOMPARE(fx.child<QLineEdit>("editSmsGateway")->text(), QString());
}

void tst_pageSMS::storedIds_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("date");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all found") << 12 << 13 << 14 << 17 << QStringList{"Letter", "Sent on", "Sent at", "Answer"};
    // 12 is composite (no result), 15 a number, 99 gone.
    QTest::newRow("none in its box") << 15 << 99 << 13 << 12 << QStringList{"", "", "", ""};
}

// A stored id without an item shows the empty item and stays.
void tst_pageSMS::storedIds()
{
    QFETCH(int, text);
    QFETCH(int, date);
    QFETCH(int, time);
    QFETCH(int, result);
    QFETCH(QStringList, shown);
    FieldPanelFixture fx;
    addFields(fx);
    // The ids are set on the object before open(), so they also have to survive opening.
    auto *s = static_cast<omSMSField *>(fx.object->fields.first());
    s->textFid = text;
    s->dateFid = date;
    s->timeFid = time;
    s->resFid = result;
    s->phone = QStringLiteral("[Phone]");
    s->gateway = QStringLiteral("[Gate.Url]");
    QVERIFY(fx.open());
    const QVariantMap before = FieldMembers::of(sms(fx));
    // Makes sure the prepared id reached the opened field. Without this, the comparison below
    // could pass on default values and prove nothing.
    QCOMPARE(before.value("textFid").toInt(), text);
    fx.show(10);
    QCOMPARE(FieldMembers::of(sms(fx)), before);
    QStringList texts;
    for (const char *box : {"boxSmsText", "boxSmsDate", "boxSmsTime", "boxSmsResult"})
        texts << fx.child<QComboBox>(box)->currentText();
    QCOMPARE(texts, shown);
    QCOMPARE(fx.child<QLineEdit>("editSmsPhone")->text(), QStringLiteral("[Phone]"));
    QCOMPARE(fx.child<QLineEdit>("editSmsGateway")->text(), QStringLiteral("[Gate.Url]"));
}

void tst_pageSMS::choices_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("stored");
    // Index 2 of empty, 11, 12, 17 is field 12. In the result box index 2 is 17, since 12 is not
    // listed there.
    QTest::newRow("text") << "boxSmsText" << "textFid" << 2 << 12;
    QTest::newRow("date") << "boxSmsDate" << "dateFid" << 1 << 13;
    QTest::newRow("time") << "boxSmsTime" << "timeFid" << 1 << 14;
    QTest::newRow("result") << "boxSmsResult" << "resFid" << 2 << 17;
    QTest::newRow("text emptied") << "boxSmsText" << "textFid" << 0 << -1;
}

// One choice writes one id; the empty item writes -1.
void tst_pageSMS::choices()
{
    QFETCH(QString, box);
    QFETCH(QString, member);
    QFETCH(int, item);
    QFETCH(int, stored);
    FieldPanelFixture fx;
    addFields(fx);
    // Starts the text box at index 1, so both text rows, index 2 and index 0, are real changes.
    // From an unset id, choosing the empty item would emit no signal.
    static_cast<omSMSField *>(fx.object->fields.first())->textFid = 11;
    QVERIFY(fx.open());
    fx.show(10);
    const QVariantMap before = FieldMembers::of(sms(fx));
    fx.child<QComboBox>(qPrintable(box))->setCurrentIndex(item);
    const QVariantMap after = FieldMembers::of(sms(fx));
    QCOMPARE(PageChecks::changed(before, after), QStringList{member});
    QCOMPARE(after.value(member).toInt(), stored);
}

void tst_pageSMS::references()
{
    FieldPanelFixture fx;
    addFields(fx);
    QVERIFY(fx.open());
    fx.show(10);
    fx.type("editSmsPhone", QStringLiteral("  [Clients.Phone]\t"));
    // The first character is a no-break space, which must be trimmed like an ordinary blank.
    fx.type("editSmsGateway", QString::fromUtf8("\u00a0[Gate] "));
    QCOMPARE(sms(fx)->phone, QStringLiteral("[Clients.Phone]"));
    QCOMPARE(sms(fx)->gateway, QStringLiteral("[Gate]"));
    // Only the member is trimmed; the edit keeps what was typed, so blanks do not vanish while the
    // user is still writing.
    QCOMPARE(fx.child<QLineEdit>("editSmsPhone")->text(), QStringLiteral("  [Clients.Phone]\t"));
    const QJsonObject json = sms(fx)->toJson();
    QCOMPARE(json.value("rp").toString(), QStringLiteral("[Clients.Phone]"));
    QCOMPARE(json.value("rg").toString(), QStringLiteral("[Gate]"));
    QCOMPARE(fx.child<QLineEdit>("editSmsPhone")->placeholderText(), QStringLiteral("[Field] or [Object.Field]"));
}

// Typed into the box, a prefix takes at most ten characters.
void tst_pageSMS::prefixLength()
{
    FieldPanelFixture fx;
    fx.add(27, 10, QStringLiteral("Notify"));
    QVERIFY(fx.open());
    fx.show(10);
    QLineEdit *prefix = fx.child<QLineEdit>("editSmsPrefix");
    // 14 letters are typed; the last four are dropped by the edit and so never reach the member.
    QTest::keyClicks(prefix, QStringLiteral("abcdefghijklmn"));
    QCOMPARE(prefix->text(), QStringLiteral("abcdefghij"));
    QCOMPARE(sms(fx)->prefix, QStringLiteral("abcdefghij"));
    // The full name is prefix and name joined without a separator, and the last recorded event
    // must carry the final, ten-letter prefix.
    QCOMPARE(fx.events.last().newName, QStringLiteral("abcdefghijNotify"));
}

QTEST_MAIN(tst_pageSMS)
#include "tst_pagesms.moc"
