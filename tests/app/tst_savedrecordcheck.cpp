// What the records read again after a card's save in doubt say of that
// save: only a record made after the save began, holding every value the
// request carried, is the card's.
#include "app/savedrecordcheck.h"
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"

#include <QTest>

#include <memory>
#include <vector>

using savedRecordCheck::fieldValues;
using savedRecordCheck::outcome;
using savedRecordCheck::pageRow;
using savedRecordCheck::readBack;
using savedRecordCheck::reason;
using savedRecordCheck::sentSave;
using savedRecordCheck::storedRecord;

// QVariant carries the test table's cells, so each of these types has to be registered before
// addColumn and QFETCH are used with it.
Q_DECLARE_METATYPE(savedRecordCheck::pageRow)
Q_DECLARE_METATYPE(savedRecordCheck::storedRecord)
Q_DECLARE_METATYPE(savedRecordCheck::reason)
Q_DECLARE_METATYPE(savedRecordCheck::sentSave)
Q_DECLARE_METATYPE(savedRecordCheck::readBack)

namespace {
// Clients: Name (string), Balance (number), Manager (a link), Notes (not in the list).
struct Clients
{
    // The field ids 1 to 4 given here are the keys used in every value map below, so renumbering
    // one means changing the maps too.
    Clients()
    {
        add(Enums::FT_String, 1, QStringLiteral("Name"));
        add(Enums::FT_Number, 2, QStringLiteral("Balance"));
        add(Enums::FT_Object, 3, QStringLiteral("Manager"));
        add(Enums::FT_String, 4, QStringLiteral("Notes"));
    }
    void add(int type, int id, const QString &name)
    {
        // The vector owns the field and the object gets only the raw pointer. That pointer stays
        // good when the vector grows, because growth moves the unique_ptr and not the field it
        // points to.
        owned.emplace_back(omField::create(type, id, name));
        object.fields << owned.back().get();
    }
    omObject object{1, QStringLiteral("Clients"), 5};
    std::vector<std::unique_ptr<omField>> owned;
};

// The highest record id known before the save. Ids 5 and 9 on the page fall below it, while 11 and
// 12 count as made since.
constexpr int ceiling = 10;

// The balance is sent as "4" while stored() answers "4.0", so the rows that expect a match also
// prove that numbers are compared by value and not by text.
sentSave card(const QString &notes = QStringLiteral("call back"), const QString &name = QStringLiteral("Twin"))
{
    sentSave save;
    save.values = {{1, name}, {2, QStringLiteral("4")}, {3, QStringLiteral("7")}, {4, notes}};
    save.shown = {1, 2, 3, 4};
    save.ceiling = ceiling;
    return save;
}

storedRecord stored(int recId, const QString &notes = QStringLiteral("call back"),
                    const QString &balance = QStringLiteral("4.0"), const QString &name = QStringLiteral("Twin"))
{
    // The flag says that the record was found. Rows for a deleted record pass false with no
    // values.
    return storedRecord{recId, true, {{1, name}, {2, balance}, {3, QStringLiteral("7")}, {4, notes}}};
}

// The highest id is given apart from the records, so a row can claim more new records than it
// hands over.
readBack answered(int highest, const QList<storedRecord> &records)
{
    readBack read;
    read.answered = true;
    read.highest = highest;
    read.records = records;
    return read;
}
} // namespace

// Qt Test runs each slot once for every row its _data twin adds, and the column names there must
// match the QFETCH names.
class tst_savedRecordCheck : public QObject
{
    Q_OBJECT
private slots:
    void newRecord_data()
    {
        QTest::addColumn<sentSave>("save");
        QTest::addColumn<readBack>("read");
        QTest::addColumn<int>("matched");
        QTest::addColumn<reason>("why");
        QTest::newRow("the one record made since") << card() << answered(11, {stored(11)}) << 11 << reason::none;
        // Record 5 holds the same values but was there before: no proof,
        // whether or not its page is shown.
        QTest::newRow("a twin there before the save")
            << card() << answered(ceiling, {}) << -1 << reason::nothingMade;
        QTest::newRow("another's record of the name, other notes")
            << card() << answered(11, {stored(11, QStringLiteral("someone else"))}) << -1 << reason::noneHolds;
        // Record 11 fails on the notes and 12 holds everything, so a near miss does not spoil the
        // one full match.
        QTest::newRow("another's record of the name beside the card's")
            << card() << answered(12, {stored(11, QStringLiteral("someone else")), stored(12)}) << 12 << reason::none;
        // With two full matches neither can be told to be the card's, so no id is given.
        QTest::newRow("two made since hold the values")
            << card() << answered(12, {stored(11), stored(12)}) << -1 << reason::several;
        // The highest id, 11, is above the ceiling of 10, yet the record itself is gone and leaves
        // nothing to compare.
        QTest::newRow("a record made since and deleted")
            << card() << answered(11, {storedRecord{11, false, {}}}) << -1 << reason::nothingMade;
        // Only Name came back. A missing value counts neither as equal nor as different, so the
        // record is not ruled out.
        QTest::newRow("a field the read left out")
            << card() << answered(11, {storedRecord{11, true, {{1, QStringLiteral("Twin")}}}}) << -1
            << reason::uncompared;
        QTest::newRow("another balance")
            << card() << answered(11, {stored(11, QStringLiteral("call back"), QStringLiteral("4.5"))}) << -1
            << reason::noneHolds;
        // The engine answers a run of three quotes as two.
        QTest::newRow("quotes as the engine answers them")
            << card(QStringLiteral("a\"\"\"b")) << answered(11, {stored(11, QStringLiteral("a\"\"b"))}) << 11
            << reason::none;
        // A ceiling of -1 means unknown. Record 11 holds every value, but nothing shows that it
        // was made after the save.
        sentSave unknown = card();
        unknown.ceiling = -1;
        QTest::newRow("what was there before is not known")
            << unknown << answered(11, {stored(11)}) << -1 << reason::ceilingUnknown;
        // This makes readLimit + 1 ids above the ceiling, one too many. The match on 11 is not
        // enough, since an unread record could hold the values too.
        QTest::newRow("more made since than read")
            << card() << answered(ceiling + savedRecordCheck::readLimit + 1, {stored(11)}) << -1 << reason::unread;
        QTest::newRow("no answer") << card() << readBack() << -1 << reason::unread;
    }
    void newRecord()
    {
        QFETCH(sentSave, save);
        QFETCH(readBack, read);
        QFETCH(int, matched);
        QFETCH(reason, why);
        Clients clients;
        // The page shows Name and Balance: rows 5 and 9 were there before,
        // 5 with the card's listed values.
        const QList<pageRow> page{pageRow{5, {{1, QStringLiteral("Twin")}, {2, QStringLiteral("4.00")}}},
                                  pageRow{9, {{1, QStringLiteral("Twin")}, {2, QStringLiteral("8")}}},
                                  pageRow{11, {{1, QStringLiteral("Twin")}, {2, QStringLiteral("4")}}}};
        // Row 5 matches because "4.00" equals "4", row 9 differs in balance, and row 11 lies above
        // the ceiling, so only 5 is an older twin.
        const savedRecordCheck::finding found = savedRecordCheck::findNewRecord(&clients.object, save, read, page);
        QCOMPARE(found.matchedRecId, matched);
        QCOMPARE(found.result, matched == -1 ? outcome::unknown : outcome::saved);
        QCOMPARE(found.why, why);
        // Named as there before the save, whatever the finding, once the
        // ceiling is known.
        QCOMPARE(found.olderTwins, save.ceiling < 0 ? QList<int>() : QList<int>{5});
        QCOMPARE(found.sent, save.values);
        if (why == reason::several)
            QCOMPARE(found.matches, (QList<int>{11, 12}));
        if (why == reason::uncompared)
            QCOMPARE(found.uncomparedFid, 2);
    }

    // An edit: the edited record read whole holds every value sent, or the
    // stored values of the fields the card shows are named.
    void edit_data()
    {
        QTest::addColumn<storedRecord>("record");
        // The outcome travels as int because that enum is not registered as a metatype above.
        QTest::addColumn<int>("result");
        QTest::addColumn<reason>("why");
        QTest::addColumn<fieldValues>("storedShown");
        QTest::newRow("stored") << stored(5) << int(outcome::saved) << reason::none << fieldValues();
        // Both shown fields are expected back, the equal Name as well as the differing Notes.
        // Balance and Manager are stored too but not shown, so they stay out.
        QTest::newRow("a field the list does not show differs")
            << stored(5, QStringLiteral("old notes")) << int(outcome::differs) << reason::none
            << fieldValues{{1, QStringLiteral("Twin")}, {4, QStringLiteral("old notes")}};
        QTest::newRow("deleted meanwhile")
            << storedRecord{5, false, {}} << int(outcome::unknown) << reason::recordGone << fieldValues();
        // Record 6 holds all the sent values, but the edit was of 5, so its values prove nothing.
        QTest::newRow("another record answered")
            << stored(6) << int(outcome::unknown) << reason::unread << fieldValues();
    }
    void edit()
    {
        QFETCH(storedRecord, record);
        QFETCH(int, result);
        QFETCH(reason, why);
        QFETCH(fieldValues, storedShown);
        Clients clients;
        sentSave save;
        save.values = {{1, QStringLiteral("Twin")}, {4, QStringLiteral("call back")}};
        save.shown = {1, 4};
        // An edit already knows its record id, 5, so no ceiling is set and the highest id is
        // passed as -1.
        const savedRecordCheck::finding found =
            savedRecordCheck::findEdit(&clients.object, save, answered(-1, {record}), 5);
        QCOMPARE(int(found.result), result);
        QCOMPARE(found.why, why);
        QCOMPARE(found.matchedRecId, result == int(outcome::saved) ? 5 : -1);
        QCOMPARE(found.stored, storedShown);
    }
};

// The tests need no window, so this main starts no GUI application. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_savedRecordCheck)
#include "tst_savedrecordcheck.moc"
