// Paging arithmetic, sort parts and paint rules of the record lists.
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/omobject.h"
#include "runtime/lists/answerrows.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/listsortpart.h"
#include "runtime/lists/paintrules.h"

#include <QLocale>
#include <QtTest>

#include <memory>

// Checks the list logic that needs no widgets: page offsets and answer sections, sort parts, and
// the conditions that choose a paint rule. Most slots are table-driven: Qt Test runs the matching
// _data slot first, then the test once per row, and QFETCH takes the values by column name and
// type, so both sides must agree. The default QLocale is the state that slots could pass on to
// each other; objects, fields and rules are built anew inside the tests.
class tst_ListCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row, even a failed one. A failing
    // QCOMPARE returns early, so without this reset a German default locale could leak into the
    // following tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void pageLimit_data();
    void pageLimit();
    void readSection_data();
    void readSection();
    void readSectionNeedsFiveParts();
    void answerRows_data();
    void answerRows();
    void sortPart_data();
    void sortPart();
    void conditionHolds_data();
    void conditionHolds();
    void firstRuleWinsEvenWithEmptyColour();
    void buildRulesDropsBadPaintFields();
    void commaLocaleLiteral();
    void localeLiteralsOnlyWhenAsked();
};

void tst_ListCore::pageLimit_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("part");
    QTest::addColumn<qint64>("offset");
    // The part is the page size, "||," and the offset, which is (page - 1) * size: page 3 of 500
    // starts at 2 * 500 = 1000.
    QTest::newRow("page 1") << 1 << 500 << "500||,0" << qint64(0);
    QTest::newRow("page 1 of 7") << 1 << 7 << "7||,0" << qint64(0);
    QTest::newRow("page 2") << 2 << 500 << "500||,500" << qint64(500);
    QTest::newRow("page 3") << 3 << 500 << "500||,1000" << qint64(1000);
    // A size of zero or below falls back to 500, so page 3 again starts at 1000 and not at 0.
    QTest::newRow("size 0 counts as 500") << 3 << 0 << "500||,1000" << qint64(1000);
    QTest::newRow("negative size") << 2 << -4 << "500||,500" << qint64(500);
    // 2999999 * 1000 = 2999999000 is above the 32-bit limit of 2147483647, so the product must be
    // computed in 64 bits.
    QTest::newRow("64-bit offset") << 3000000 << 1000 << "1000||,2999999000" << qint64(2999999000LL);
}

void tst_ListCore::pageLimit()
{
    QFETCH(int, page);
    QFETCH(int, pageSize);
    QFETCH(QString, part);
    QFETCH(qint64, offset);
    // No row expects -1, so a call that leaves the offset unwritten fails even on page 1, where
    // the right answer is 0.
    qint64 stored = -1;
    QCOMPARE(listPaging::pageLimit(page, pageSize, &stored), part);
    QCOMPARE(stored, offset);
}

void tst_ListCore::readSection_data()
{
    // A section has five parts split by "||;": a leading tag, the total count, the filtered count,
    // the page and the rows. Rows are split by "||:" and their cells by "||,".
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("totalPages");
    QTest::addColumn<int>("filteredPages");
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("rows");
    // 1000 records at 500 a page make 2 pages, so the requested page 4 does not exist and the
    // state goes back to page 1.
    QTest::newRow("page beyond total resets")
        << "L||;1000||;1000||;4||;1||,a||:2||,b" << 500 << 1 << 2 << 2 << false << true << true << 2;
    // The two page counts serve different ends: 1000 records in total make 2 pages and keep the
    // buttons visible, while the 10 filtered ones fill 1 page, so next stays disabled.
    QTest::newRow("10 of 1000") << "L||;1000||;10||;1||;1||,a" << 500 << 1 << 2 << 1 << false << false
                                << true << 1;
    QTest::newRow("500 of 500 hidden") << "L||;500||;500||;1||;1||,a" << 500 << 1 << 1 << 1 << false
                                       << false << false << 1;
    QTest::newRow("middle page") << "L||;1500||;1500||;2||;" << 500 << 2 << 3 << 3 << true << true << true
                                 << 0;
    QTest::newRow("page 0 read as 1") << "L||;20||;20||;0||;" << 10 << 1 << 2 << 2 << false << true
                                      << true << 0;
    // The fallback size of 500 also guards the division: 1000 / 500 gives 2 pages, and page 2 is
    // then the last.
    QTest::newRow("size 0 divides by 500") << "L||;1000||;1000||;2||;" << 0 << 2 << 2 << 2 << true
                                           << false << true << 0;
    // Zero records still count as one page, so the current page 1 stays within range.
    QTest::newRow("no records") << "L||;0||;0||;1||;" << 500 << 1 << 1 << 1 << false << false << false
                                << 0;
}

void tst_ListCore::readSection()
{
    QFETCH(QString, section);
    QFETCH(int, pageSize);
    QFETCH(int, page);
    QFETCH(int, totalPages);
    QFETCH(int, filteredPages);
    QFETCH(bool, prev);
    QFETCH(bool, next);
    QFETCH(bool, visible);
    QFETCH(int, rows);
    listPaging::PageState state;
    QStringList rowTexts;
    QVERIFY(listPaging::readSection(section, pageSize, state, &rowTexts));
    // Read cell by cell, the same page and rows.
    listPaging::PageState cellState;
    listPaging::answerRows cells;
    // The second overload fills an answerRows instead of a list of row texts. Both must agree on
    // the pages, so the checks on state below hold for either way of reading.
    QVERIFY(listPaging::readSection(section, pageSize, cellState, cells));
    QCOMPARE(cellState.currentPage, state.currentPage);
    QCOMPARE(cellState.totalPages, state.totalPages);
    QCOMPARE(cellState.filteredPages, state.filteredPages);
    QCOMPARE(cells.size(), rows);
    QCOMPARE(state.currentPage, page);
    QCOMPARE(state.totalPages, totalPages);
    QCOMPARE(state.filteredPages, filteredPages);
    QCOMPARE(rowTexts.size(), rows);
    const listPaging::PagingButtons buttons = listPaging::buttonsAfterFill(state);
    QCOMPARE(buttons.prevEnabled, prev);
    QCOMPARE(buttons.nextEnabled, next);
    QCOMPARE(buttons.visible, visible);
}

void tst_ListCore::readSectionNeedsFiveParts()
{
    // The preset 3 and 77 show that a refused section leaves the state untouched. Four parts are
    // refused as well as six, by both overloads.
    listPaging::PageState state;
    state.currentPage = 3;
    state.totalCount = 77;
    QVERIFY(!listPaging::readSection(QStringLiteral("L||;10||;10||;1"), 500, state, nullptr));
    QVERIFY(!listPaging::readSection(QStringLiteral("L||;10||;10||;1||;||;x"), 500, state, nullptr));
    listPaging::answerRows rows;
    QVERIFY(!listPaging::readSection(QStringLiteral("L||;10||;10||;1"), 500, state, rows));
    QVERIFY(!listPaging::readSection(QStringLiteral("L||;10||;10||;1||;1||,a||;x"), 500, state, rows));
    QCOMPARE(rows.size(), 0);
    QCOMPARE(state.currentPage, 3);
    QCOMPARE(state.totalCount, qint64(77));
}

void tst_ListCore::answerRows_data()
{
    // Each expected row is its cells joined by '^'.
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("rows");
    // The head ends with a separator, so whatever a row appends becomes the fifth part. Appending
    // nothing still leaves five parts, the last one empty.
    const QString head = "SL.30||;2||;2||;1||;";
    QTest::newRow("two rows") << head + "1||,a||,b||:2||,c||,d" << true << QStringList{"1^a^b", "2^c^d"};
    QTest::newRow("no rows") << head << true << QStringList();
    // An empty cell keeps its place, since cells are found by position: "1||,||," gives "1" and
    // two empty cells.
    QTest::newRow("empty cells kept") << head + "1||,||," << true << QStringList{"1^^"};
    QTest::newRow("empty rows left out") << head + "||:1||,a||:||:" << true << QStringList{"1^a"};
    // A separator is two bars plus its mark, and an extra bar before it belongs to the cell:
    // "c||d|||,e|" splits into "c||d|" and "e|".
    QTest::newRow("bars inside cells") << head + "1||,a|b||,c||d|||,e|" << true << QStringList{"1^a|b^c||d|^e|"};
    QTest::newRow("bar pair at the end") << head + "1||,a||" << true << QStringList{"1^a||"};
    // The same holds between parts: in "2|||;" the first bar stays with the count, so the section
    // still has five parts.
    QTest::newRow("other parts hold bars") << "SL.30||;2|||;2||;1||;1||,a" << true << QStringList{"1^a"};
    QTest::newRow("a sixth part") << head + "1||,a||;2||,b" << false << QStringList();
    QTest::newRow("four parts") << "SL.30||;2||;2||;1" << false << QStringList();
}

void tst_ListCore::answerRows()
{
    QFETCH(QString, section);
    QFETCH(bool, read);
    QFETCH(QStringList, rows);
    listPaging::answerRows answer;
    // Reading a valid section first leaves one row behind. The second read must replace it even
    // when it refuses its input, or the rows expecting an empty list would see "left^over".
    QVERIFY(answer.read("SL.30||;1||;1||;1||;left||,over"));
    QCOMPARE(answer.read(section), read);
    QStringList joined;
    for (int row = 0; row < answer.size(); ++row)
        joined << answer.cells(row).join('^');
    QCOMPARE(joined, rows);
    // An index one past the last row gives an empty list instead of failing.
    QCOMPARE(answer.cells(answer.size()), QStringList());
}

namespace {

// Two link fields make the difference here: 12 points to object 40, which has field 3 to sort by,
// and 13 points to object 41, which has no fields at all.
struct SortFixture
{
    std::unique_ptr<omObject> object{new omObject(20, QStringLiteral("Orders"))};
    std::unique_ptr<omObject> clients{new omObject(40, QStringLiteral("Clients"))};
    std::unique_ptr<omObject> empty{new omObject(41, QStringLiteral("Empty"))};
    QList<omField *> owned;

    SortFixture()
    {
        add(object.get(), 2, 7, "Sum");
        add(object.get(), 3, 5, "Date");
        // The cast is unchecked and relies on create returning an omObjLinkField for type 10.
        auto *link = static_cast<omObjLinkField *>(add(object.get(), 10, 12, "Client"));
        link->linkedObjectId = 40;
        auto *broken = static_cast<omObjLinkField *>(add(object.get(), 10, 13, "Nothing"));
        broken->linkedObjectId = 41;
        add(clients.get(), 1, 3, "Name");
    }
    ~SortFixture() { qDeleteAll(owned); }
    // Enters the field twice: in the object, where the sort part finds it, and in owned, through
    // which the destructor deletes the fields of all objects.
    omField *add(omObject *obj, int type, int id, const char *name)
    {
        omField *field = omField::create(type, id, QString::fromLatin1(name));
        obj->fields.append(field);
        owned.append(field);
        return field;
    }
    // Serves as the lookup that sortPart receives for linked objects. It knows 40 and 41 and
    // answers null for other ids.
    omObject *byId(int id)
    {
        if (id == 40)
            return clients.get();
        if (id == 41)
            return empty.get();
        return nullptr;
    }
};

} // namespace

void tst_ListCore::sortPart_data()
{
    QTest::addColumn<int>("sf");
    QTest::addColumn<bool>("asc");
    QTest::addColumn<int>("sf2");
    QTest::addColumn<bool>("asc2");
    QTest::addColumn<QString>("part");
    QTest::newRow("number asc") << 7 << true << -1 << true << "1:7:ASC";
    // A link level is longer than a plain one: after field 12 and its direction come the linked
    // object 40 and that object's field 3. The levels are joined by "||:".
    QTest::newRow("link desc then date") << 12 << false << 5 << true << "0:12:DESC:40:3||:0:5:ASC";
    // Without a usable first level the whole part is empty, even though field 7 would do as the
    // second.
    QTest::newRow("no first level") << -1 << true << 7 << true << "";
    QTest::newRow("missing first field") << 99 << true << 7 << true << "";
    QTest::newRow("missing second field") << 7 << false << 99 << true << "1:7:DESC";
    QTest::newRow("link without value field first") << 13 << true << 7 << true << "";
    // A bad second level has two outcomes: an unknown field is dropped and the first level stays,
    // but a link whose object has no field to sort by empties the whole part.
    QTest::newRow("link without value field second") << 7 << true << 13 << true << "";
}

void tst_ListCore::sortPart()
{
    QFETCH(int, sf);
    QFETCH(bool, asc);
    QFETCH(int, sf2);
    QFETCH(bool, asc2);
    QFETCH(QString, part);
    SortFixture fixture;
    fixture.object->sortField = sf;
    fixture.object->sortAscending = asc;
    fixture.object->sortField2 = sf2;
    fixture.object->sortAscending2 = asc2;
    QCOMPARE(listSort::sortPart(fixture.object.get(), [&](int id) { return fixture.byId(id); }), part);
}

void tst_ListCore::conditionHolds_data()
{
    // The operator codes run from 1 to 7 as >, >=, <, <=, =, != and *=. Row names give the
    // operator and usually the row's value, so "> 150" tests 150 > 100.
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<QString>("rowValue");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("holds");
    // numbers
    QTest::newRow("> 150") << 1 << true << "150" << "100" << true;
    QTest::newRow("> 100") << 1 << true << "100" << "100" << false;
    QTest::newRow(">= 100") << 2 << true << "100" << "100" << true;
    QTest::newRow("< 99.5") << 3 << true << "99.5" << "100" << true;
    QTest::newRow("<= 101") << 4 << true << "101" << "100" << false;
    // "100.0" and "100" differ as texts, so this holds only when both are compared as numbers.
    QTest::newRow("= 100") << 5 << true << "100.0" << "100" << true;
    QTest::newRow("!= 100") << 6 << true << "100" << "100" << false;
    QTest::newRow("*= acts as =") << 7 << true << "100" << "100" << true;
    QTest::newRow("unknown op") << -1 << true << "100" << "100" << false;
    QTest::newRow("op outside the table") << 8 << true << "100" << "100" << false;
    QTest::newRow("zero compares as 0") << 5 << true << "0" << "0" << true;
    QTest::newRow("zero below 1") << 3 << true << "0" << "1" << true;
    // The literal is 0 on purpose: if unreadable or empty text were converted to zero, the
    // equality would hold.
    QTest::newRow("not a number") << 5 << true << "abc" << "0" << false;
    QTest::newRow("empty is not 0") << 5 << true << "" << "0" << false;
    // radio options and texts compare their shown text, ignoring case
    QTest::newRow("radio = ignores case") << 5 << false << "Paid" << "paid" << true;
    QTest::newRow("radio != ") << 6 << false << "Paid" << "open" << true;
    // "b" sorts after "a", yet the condition fails, because texts know only = and !=. The next row
    // shows the same for *= with equal texts.
    QTest::newRow("text > never") << 1 << false << "b" << "a" << false;
    QTest::newRow("text *= never") << 7 << false << "abc" << "abc" << false;
    QTest::newRow("text = other") << 5 << false << "Paris" << "Rome" << false;
}

void tst_ListCore::conditionHolds()
{
    QFETCH(int, op);
    QFETCH(bool, numeric);
    QFETCH(QString, rowValue);
    QFETCH(QString, literal);
    QFETCH(bool, holds);
    paintRules::Condition condition;
    condition.column = QStringLiteral("Sum");
    condition.op = op;
    condition.value = literal;
    condition.numeric = numeric;
    QCOMPARE(paintRules::conditionHolds(condition, {{QStringLiteral("Sum"), rowValue}}), holds);

    // the same comparison against a column on the right
    condition.value = QStringLiteral("Limit");
    // The literal moves into the row under "Limit" and the condition names that column instead, so
    // the outcome must stay the same. This is checked for the numeric cases only.
    condition.valueIsColumn = true;
    const QHash<QString, QString> row{{QStringLiteral("Sum"), rowValue}, {QStringLiteral("Limit"), literal}};
    if (numeric)
        QCOMPARE(paintRules::conditionHolds(condition, row), holds);
    // a missing right column fails
    if (numeric)
        QVERIFY(!paintRules::conditionHolds(condition, {{QStringLiteral("Sum"), rowValue}}));
}

void tst_ListCore::firstRuleWinsEvenWithEmptyColour()
{
    paintRules::Condition any;
    any.column = QStringLiteral("Client.City");
    any.op = 5;
    any.value = QStringLiteral("Paris");
    // The first rule has no colour but its condition holds, so index 0 is expected: an empty
    // colour still ends the search and the red rule behind it is not reached.
    paintRules::Rule first{1, QString(), {any}};
    paintRules::Rule second{2, QStringLiteral("#ff0000"), {any}};
    const QHash<QString, QString> row{{QStringLiteral("Client.City"), QStringLiteral("paris")}};
    QCOMPARE(paintRules::firstHoldingRule({first, second}, row), 0);
    // -1 means that no rule holds.
    QCOMPARE(paintRules::firstHoldingRule({second}, {{QStringLiteral("Client.City"), QStringLiteral("Rome")}}),
             -1);
}

void tst_ListCore::buildRulesDropsBadPaintFields()
{
    omObject object(20, QStringLiteral("Orders"));
    QList<omField *> owned;
    auto add = [&](int type, int id, const QString &name) {
        omField *field = omField::create(type, id, name);
        object.fields.append(field);
        owned.append(field);
        return field;
    };
    omField *sum = add(2, 1, QStringLiteral("Sum"));
    omField *city = add(1, 2, QStringLiteral("City"));
    // Adds a paint field through the lambda above; the cast relies on create returning an
    // omPaintField for type 23.
    auto paint = [&](int id, const QString &colour, const QString &formula) {
        auto *field = static_cast<omPaintField *>(add(23, id, QStringLiteral("P%1").arg(id)));
        field->color = colour;
        field->formula = formula;
    };
    paint(10, QStringLiteral("#111111"), QStringLiteral("[Sum]>100"));
    paint(11, QStringLiteral("#222222"), QStringLiteral("[Sum]>abc"));     // not a number
    paint(12, QStringLiteral("#333333"), QStringLiteral("[Missing]=1"));   // not a column
    paint(13, QStringLiteral("#444444"), QString());                       // empty
    paint(14, QStringLiteral("#555555"), QStringLiteral("[Sum]>=[Client.City]"));
    paint(15, QStringLiteral("#666666"), QStringLiteral("[Sum]>1 000")); // groups: not neutral
    // Formulas find columns by these keys and not by the field's own name: the field named "City"
    // is reached as "Client.City".
    const QHash<QString, omField *> columns{{QStringLiteral("Sum"), sum},
                                            {QStringLiteral("Client.City"), city}};
    const QList<paintRules::Rule> rules = paintRules::buildRules(&object, columns);
    // Of the six paint fields only 10 and 14 become rules, in their order in the object. One
    // unusable formula drops its own field and leaves the others alone.
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).fieldId, 10);
    QCOMPARE(rules.at(0).conditions.at(0).op, 1);
    QVERIFY(rules.at(0).conditions.at(0).numeric);
    QCOMPARE(rules.at(1).fieldId, 14);
    QVERIFY(rules.at(1).conditions.at(0).valueIsColumn);
    // Literals only: a column's name is no number, so that paint field goes.
    const QList<paintRules::Rule> literal = paintRules::buildRules(&object, columns, true);
    QCOMPARE(literal.size(), 1);
    QCOMPARE(literal.at(0).fieldId, 10);
    QVERIFY(!literal.at(0).conditions.at(0).valueIsColumn);
    qDeleteAll(owned);
}

void tst_ListCore::commaLocaleLiteral()
{
    // Literals are validated neutral and read neutral first: "100.5" keeps its
    // meaning in a comma locale, and a row value in the locale's form reads too.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    paintRules::Condition condition;
    condition.column = QStringLiteral("Sum");
    condition.op = 1;
    condition.value = QStringLiteral("100.5");
    condition.numeric = true;
    QVERIFY(paintRules::isNeutralNumber(condition.value));
    // Reading the dot as a German group separator would turn the literal into 1005, and 150 would
    // no longer be above it.
    QVERIFY(paintRules::conditionHolds(condition, {{QStringLiteral("Sum"), QStringLiteral("150")}}));
    QVERIFY(paintRules::conditionHolds(condition, {{QStringLiteral("Sum"), QStringLiteral("100,75")}}));
    // "100,25" lies just below 100.5. If the comma were skipped as a group separator, the value
    // would be 10025 and the condition would wrongly hold.
    QVERIFY(!paintRules::conditionHolds(condition, {{QStringLiteral("Sum"), QStringLiteral("100,25")}}));
    QVERIFY(!paintRules::conditionHolds(condition, {{QStringLiteral("Sum"), QStringLiteral("100")}}));
}

void tst_ListCore::localeLiteralsOnlyWhenAsked()
{
    // "1.000.000" is no neutral number but reads in a German locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    omObject object(20, QStringLiteral("Orders"));
    std::unique_ptr<omField> sum(omField::create(2, 1, QStringLiteral("Sum")));
    object.fields.append(sum.get());
    std::unique_ptr<omField> paintField(omField::create(23, 10, QStringLiteral("P")));
    auto *paint = static_cast<omPaintField *>(paintField.get());
    paint->color = QStringLiteral("#111111");
    paint->formula = QStringLiteral("[Sum]<1.000.000");
    object.fields.append(paint);
    const QHash<QString, omField *> columns{{QStringLiteral("Sum"), sum.get()}};
    // By default the literal must be a neutral number, so the paint field yields no rule even
    // though the default locale could read it.
    QVERIFY(paintRules::buildRules(&object, columns).isEmpty());
    // The third argument admits literals only, the fourth also accepts them in the form of the
    // default locale.
    const QList<paintRules::Rule> rules = paintRules::buildRules(&object, columns, true, true);
    QCOMPARE(rules.size(), 1);
    // The pair proves the literal is read as one million: 999 is below it and 2000000 is not. Cut
    // off at the first dot it would be 1, and 999 would fail.
    QVERIFY(paintRules::conditionHolds(rules.at(0).conditions.at(0), {{QStringLiteral("Sum"), QStringLiteral("999")}}));
    QVERIFY(!paintRules::conditionHolds(rules.at(0).conditions.at(0),
                                        {{QStringLiteral("Sum"), QStringLiteral("2000000")}}));
    // "many" is a number in neither form, so accepting locale literals does not let it through.
    paint->formula = QStringLiteral("[Sum]<many");
    QVERIFY(paintRules::buildRules(&object, columns, true, true).isEmpty());
    // The unique_ptrs are destroyed before the object, which was declared first. Emptying its list
    // keeps it from holding pointers to deleted fields.
    object.fields.clear();
    QLocale::setDefault(QLocale::c());
}

// The guiless main creates a QCoreApplication, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(tst_ListCore)
#include "tst_listcore.moc"
