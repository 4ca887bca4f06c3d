/*
 * Adds, edits, deletes and moves the initial records of an object and puts the embedded set of
 * countries into a project. Adding and editing run in two halves: the pane emits OpenModal with
 * the object, the values and the row, and the finished card comes back through
 * objInitialRecord_ModalResult. Most tests start from threeRecords and compare the table with the
 * model. Where storage matters, a second sdiObjects opens the same structure by the project's
 * name.
 */
#include "core/enums.h"
#include "core/trtext.h"
#include "model/fields/omfield.h"
#include "model/fields/omradiofield.h"
#include "tests/designer/panefixture.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {
using Values = QHash<int, QString>;

QTableWidget *records(const PaneFixture &f)
{
    return f.pane->findChild<QTableWidget *>(QStringLiteral("tbl_ObjInitialRecords"));
}

QStringList column(QTableWidget *table, int c)
{
    QStringList texts;
    // A cell without an item gives an empty text, so the list has one entry for each row.
    for (int r = 0; r < table->rowCount(); ++r)
        texts << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return texts;
}

void selectRow(QTableWidget *table, int row)
{
    table->clearSelection();
    // Selects just the first cell, which must have an item.
    table->item(row, 0)->setSelected(true);
}

// An object with three initial records "a", "b", "c" in field 1.
bool threeRecords(PaneFixture &f)
{
    // The object must be in the project before open() runs, and select() needs an open pane. A
    // false result means that one of the two failed.
    omObject *clients = f.project.addObject(1, QStringLiteral("Clients"));
    f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
    for (const char *name : {"a", "b", "c"})
        clients->initialRecords << omObject::Record{{1, QString::fromLatin1(name)}};
    return f.open() && f.select(1);
}

// The records are keyed by field id: 1 takes the name and 3 its first two letters in capitals, so
// "Poland" gives "PO" and "China" gives "CH".
QList<QHash<int, QString>> countryRecords(const QStringList &names)
{
    QList<QHash<int, QString>> list;
    for (const QString &name : names)
        list << QHash<int, QString>{{1, name}, {3, name.left(2).toUpper()}};
    return list;
}
} // namespace

class tst_SdiObjectsRecords : public QObject
{
    Q_OBJECT

private slots:
    void addAndEditAskForTheCard();
    void modalResultStoresTheRecord();
    void deleteAsksNo_data();
    void deleteAsksNo();
    void upAndDownExchangeRows();
    void movesAtTheEndsWriteNothing();
    void countriesAddedTwice();
};

void tst_SdiObjectsRecords::addAndEditAskForTheCard()
{
    PaneFixture f;
    QVERIFY(threeRecords(f));
    // The spy keeps signal arguments as QVariant, so the type has to be registered before the spy
    // is made.
    qRegisterMetaType<Values>();
    QSignalSpy spy(f.pane.get(), &sdiObjects::OpenModal);
    f.pane->btnIRAdd->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QVERIFY(spy.at(0).at(1).value<Values>().isEmpty());
    // Row -1 together with empty values stands for a new record. An edit sends the record's own
    // row and values instead.
    QCOMPARE(spy.at(0).at(2).toInt(), -1);

    selectRow(records(f), 1);
    f.pane->btnIREdit->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 1);
    QCOMPARE(spy.at(1).at(1).value<Values>(), (Values{{1, "b"}}));
    QCOMPARE(spy.at(1).at(2).toInt(), 1);
}

void tst_SdiObjectsRecords::modalResultStoresTheRecord()
{
    PaneFixture f;
    QVERIFY(threeRecords(f));
    // Each entry is a field id and a value parted by "||,", so "1||,d" stores d in field 1.
    // "broken" has no separator and "x||,y" no numeric id; both are left out. Row -1 appends the
    // record and row 0 replaces the first one.
    f.pane->objInitialRecord_ModalResult(-1, {"1||,d", "broken", "x||,y"});
    f.pane->objInitialRecord_ModalResult(0, {"1||,A"});
    QCOMPARE(column(records(f), 0), QStringList({"A", "b", "c", "d"}));
    QCOMPARE(f.pane->objById(1)->initialRecords.at(3), (omObject::Record{{1, "d"}}));
    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    QCOMPARE(reopened.objById(1)->initialRecords.size(), 4);
}

void tst_SdiObjectsRecords::deleteAsksNo_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void tst_SdiObjectsRecords::deleteAsksNo()
{
    QFETCH(bool, yes);
    PaneFixture f;
    QVERIFY(threeRecords(f));
    selectRow(records(f), 1);
    // The answer has to stand before the call, since the question is asked inside it.
    f.host.questionAnswer = yes;
    f.pane->deleteObjInitialRecord();
    QCOMPARE(f.host.messages.value(0), QStringLiteral("Delete record?"));
    QCOMPARE(f.host.titles.value(0), QStringLiteral("Confirmation"));
    // One entry means one question, and its preset answer is no.
    QCOMPARE(f.host.questionDefaults, QList<bool>({false}));
    QCOMPARE(column(records(f), 0), yes ? QStringList({"a", "c"}) : QStringList({"a", "b", "c"}));
    QCOMPARE(f.pane->objById(1)->initialRecords.size(), yes ? 2 : 3);
}

void tst_SdiObjectsRecords::upAndDownExchangeRows()
{
    PaneFixture f;
    QVERIFY(threeRecords(f));
    QTableWidget *table = records(f);
    selectRow(table, 2);
    // Moves "c" from row 2 to row 1, so a, b, c becomes a, c, b.
    f.pane->btnIRUp->click();
    QCOMPARE(column(table, 0), QStringList({"a", "c", "b"}));
    QVERIFY(table->item(1, 0)->isSelected());
    QCOMPARE(f.pane->objById(1)->initialRecords.at(1).value(1), QStringLiteral("c"));

    // Now "a" goes down past "c", and the selection has to go with it to row 1.
    selectRow(table, 0);
    f.pane->btnIRDown->click();
    QCOMPARE(column(table, 0), QStringList({"c", "a", "b"}));
    QVERIFY(table->item(1, 0)->isSelected());

    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    QCOMPARE(reopened.objById(1)->initialRecords.at(0).value(1), QStringLiteral("c"));
}

void tst_SdiObjectsRecords::movesAtTheEndsWriteNothing()
{
    PaneFixture f;
    QVERIFY(threeRecords(f));
    // The spy is made after the records are set up, so that only the two moves can count.
    QSignalSpy saved(f.pane.get(), &sdiObjects::StructChanged);
    selectRow(records(f), 0);
    // Called directly, so the state of the buttons plays no part in the result.
    f.pane->moveObjInitialRecordUp();
    selectRow(records(f), 2);
    f.pane->moveObjInitialRecordDown();
    QCOMPARE(saved.count(), 0);
    QCOMPARE(column(records(f), 0), QStringList({"a", "b", "c"}));
}

void tst_SdiObjectsRecords::countriesAddedTwice()
{
    PaneFixture f;
    f.project.addObject(1, QStringLiteral("Clients"));
    QVERIFY(f.open());
    const QString countries = trText(QStringLiteral("Countries"));
    // Read before the call, because the new object takes this id and the counter then moves on.
    const int id = f.pane->nextObjId;

    f.pane->addEmbeddedObject(countries, QStringLiteral("Lands"), countryRecords({"Poland", "China"}));
    omObject *lands = f.pane->objById(id);
    QVERIFY(lands);
    QVERIFY(f.pane->objSeq.contains(id));
    auto *flag = static_cast<omRadioField *>(omObject::fieldByFullName(lands, trText(QStringLiteral("Flag"))));
    QCOMPARE(flag->variants, QStringList({"Poland", "China"}));
    // The data set keeps its own choices.
    auto *setFlag = static_cast<omRadioField *>(
        omObject::fieldByFullName(f.pane->systemObjects.value(countries), trText(QStringLiteral("Flag"))));
    QCOMPARE(setFlag->variants.size(), 9);
    // The object's table is named after its id. Poland before China is not alphabetical, so the
    // order by f0 shows the order in which they were added.
    QCOMPARE(FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f1 FROM t%1 ORDER BY f0").arg(id)),
             QStringList({"Poland", "China"}));
    const QString poland = QDir(f.project.folder()).filePath(QStringLiteral("_resource/Poland.png"));
    QVERIFY(QFileInfo::exists(poland));
    // Only the flags of the countries asked for are copied.
    QVERIFY(!QFileInfo::exists(QDir(f.project.folder()).filePath(QStringLiteral("_resource/Russia.png"))));

    // A flag of the user's own stays; a second run adds only what is new.
    QFile own(poland);
    // Replaces the picture with a short marker text that shows later whether the second run wrote
    // over the file.
    QVERIFY(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    own.write("mine");
    own.close();
    // China is there already and must not appear twice; Russia is new.
    f.pane->addEmbeddedObject(countries, QStringLiteral("Lands"), countryRecords({"China", "Russia"}));
    // The counter is one past the first id, so the second run used the existing object and made no
    // other.
    QCOMPARE(f.pane->nextObjId, id + 1);
    // The pointer dates from before the second run, so this also needs the field object to be kept
    // and changed in place.
    QCOMPARE(flag->variants, QStringList({"Poland", "China", "Russia"}));
    QCOMPARE(FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f1 FROM t%1 ORDER BY f0").arg(id)),
             QStringList({"Poland", "China", "Russia"}));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine"));
    QVERIFY(QFileInfo::exists(QDir(f.project.folder()).filePath(QStringLiteral("_resource/Russia.png"))));

    sdiObjects reopened(&f.host, nullptr);
    bool read = false;
    QVERIFY(reopened.openStructure(f.project.name, read, true));
    QVERIFY(reopened.objById(id));
    QVERIFY(f.host.messages.isEmpty());
}

QTEST_MAIN(tst_SdiObjectsRecords)
#include "tst_sdiobjectsrecords.moc"
