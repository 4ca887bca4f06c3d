/*
 * Builds a small shop project for each data row, asks for result-form data and compares the
 * encoded answer with the expected text. An answer goes column by column, each a label followed by
 * one cell per record: plain columns first, then result fields and post-calculations. resultDoc()
 * lets apply() alter the built shop before it asks for code 29, while resultTable() sets a
 * condition on the form that decides which records stay in the answer of code 33. A refused
 * request gives -112 and an error text in place of the data.
 */
#include "formula/usefulfunctions.h"
#include "tests/support/data/resultproject.h"

#include <QtTest>

// Codes 29 and 33: result-form data for documents, column by column.
class tst_GermResultDoc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { formulas.reset(new usefulFunctions); }
    void resultDoc_data();
    void resultDoc();
    void resultTable_data();
    void resultTable();
    void resultTableEvaluatesOnce();

private:
    std::unique_ptr<usefulFunctions> formulas;
};

namespace
{
// Each item is a label and a path; City goes on from field 2 of object 1 to field 1 of object 3.
// docNames follows the same order, then adds the two result fields and the post-calculation.
const QString docItems = "-1||,1||+0||:Name||,1||+1||:City||,1||+2||.3||+1";
const QString docNames = "f0||:Name||:City||:Total||:Paid||:Due";

QString docRequest(const QString &items = docItems, const QString &labels = "T,P,D",
                   const QString &period = QString())
{
    // The request has eight parts, with the period last even when it is empty; dropping it makes
    // the request malformed. The labels stand for Total, Paid and Due in the answer, and each of
    // the three needs one.
    return QStringList{"100", items, labels, docNames, "", "", "", period}.join("||;");
}

// Setting changes a test case makes to the shop before asking.
enum Change { None, NoRecords, HiddenPaid, MissingCity, MissingObject, BadFormula, BadCondition,
              DatedPeriod };

// Must run after shop.build(), because it changes the form and the tables made there. Every data
// row builds its own shop, so nothing has to be undone.
void apply(Change change, EngineFixture &f, ResultProject &shop)
{
    switch (change) {
    case NoRecords: QVERIFY(f.exec("DELETE FROM t1")); break;
    case HiddenPaid: shop.form->resultFields.at(1)->inList = false; break;
    case MissingCity: QVERIFY(f.exec("UPDATE t1 SET f2 = 9 WHERE f0 = 3")); break;
    case MissingObject: shop.form->resultFields.at(0)->calcs.first()->objId = 77; break;
    case BadFormula: shop.form->postCalcs.first()->formula = "[Nope]+1"; break;
    case BadCondition: shop.form->resultFields.at(0)->calcs.first()->condition = "[Nope]=1"; break;
    case DatedPeriod:
        shop.form->resultType = 3;
        shop.form->resultFields.at(0)->calcs.first()->dateField = "[Date]";
        break;
    default: break;
    }
}
}

// Lets Change be a column type for addColumn() and QFETCH. It has to stand outside the unnamed
// namespace, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Change)

void tst_GermResultDoc::resultDoc_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("messages");
    // Ann's 150.50 less 50.00 paid leaves 100.50 due, while Bob's 70.00 less 70.00 shows as an
    // empty cell, not 0.00. Dan has no city and no amounts but keeps his place in every column.
    const QString full = "29:Name||,Ann||.Bob||.Cid||.Dan||:City||,Paris||.Rome||.Paris||.||:"
                         "T||,150.50||.70.00||.5.00||.||:P||,50.00||.70.00||.||.||:"
                         "D||,100.50||.||.5.00||.";
    QTest::newRow("every column") << None << docRequest() << full << QStringList();
    QTest::newRow("a hidden result field is still a column")
        << HiddenPaid << docRequest() << full << QStringList();
    // Without records every column is still sent, with its label and no cells.
    QTest::newRow("no records")
        << NoRecords << docRequest() << "29:Name||,||:City||,||:T||,||:P||,||:D||," << QStringList();
    // Cid's city link now points at 9, which matches no record, so his cell is empty and the other
    // columns don't change.
    QTest::newRow("link to a missing record")
        << MissingCity << docRequest()
        << QString(full).replace("City||,Paris||.Rome||.Paris", "City||,Paris||.Rome||.")
        << QStringList();
    QTest::newRow("one label too few")
        << None << docRequest(docItems, "T,P") << "-112:Wrong request format" << QStringList();
    QTest::newRow("seven parts") << None << "100||;" + docItems + "||;T,P,D||;||;||;||;"
                                 << "-112:Wrong request format" << QStringList();
    QTest::newRow("plain column without its field")
        << None << docRequest("-1||,1||+0||:Name||,1") << "-112:-112" << QStringList();
    // This case and the bad formula also pass their text to the host as a message; the other
    // refusals carry it in the answer alone.
    QTest::newRow("path step without its field")
        << None << docRequest("-1||,1||+0||:City||,1||+2||.3") << "-112:Data read error"
        << QStringList{"Data read error"};
    QTest::newRow("calculation object missing") << MissingObject << docRequest()
                                                << "-112:Wrong conditions (Result fields)"
                                                << QStringList();
    QTest::newRow("condition column unknown")
        << BadCondition << docRequest() << "-112:Wrong conditions" << QStringList();
    QTest::newRow("period without two halves")
        << DatedPeriod << docRequest(docItems, "T,P,D", "2459000") << "-112:Wrong conditions"
        << QStringList();
    QTest::newRow("formula names no column")
        << BadFormula << docRequest() << "-112:Wrong conditions (Final calculations)"
        << QStringList{"Wrong conditions (Final calculations)"};
}

void tst_GermResultDoc::resultDoc()
{
    QFETCH(Change, change);
    QFETCH(QString, request);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    apply(change, f, shop);
    f.request(Enums::RC_ResultDoc, request);
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, messages);
}

void tst_GermResultDoc::resultTable_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("answer");
    QTest::newRow("no condition") << "" << "1,2,3"
                                  << "33:Name||,Ann||.Bob||.Cid||.Dan||:1||,150.50||.70.00||.5.00||."
                                     "||:2||,50.00||.70.00||.||.||:3||,100.50||.||.5.00||.";
    QTest::newRow("total over 100")
        << "[Total]>100" << "1,2,3" << "33:Name||,Ann||:1||,150.50||:2||,50.00||:3||,100.50";
    // Limit is read for the comparison but isn't a column of the answer.
    QTest::newRow("against the condition column")
        << "[Total]>[Limit]" << "1,2,3" << "33:Name||,Bob||.Cid||:1||,70.00||.5.00||:2||,70.00||."
                                           "||:3||,||.5.00";
    // An empty Due counts as 0, so Bob and Dan pass along with Cid, whose 5.00 is just on the
    // bound.
    QTest::newRow("post-calculation")
        << "[Due]<=5" << "1,2,3"
        << "33:Name||,Bob||.Cid||.Dan||:1||,70.00||.5.00||.||:2||,70.00||.||.||:3||,||.5.00||.";
    // A right side that is no number turns the condition off, and all four records stay. An
    // operator or a left-hand name that isn't known is refused instead, as the last cases show.
    QTest::newRow("post-calculation value no number passed over")
        << "[Due]>abc" << "1,2,3"
        << "33:Name||,Ann||.Bob||.Cid||.Dan||:1||,150.50||.70.00||.5.00||."
           "||:2||,50.00||.70.00||.||.||:3||,100.50||.||.5.00||.";
    QTest::newRow("one tag too few") << "[Total]>100" << "1,2" << "-112:Wrong request format";
    QTest::newRow("operator with no meaning") << "[Total]*=1" << "1,2,3" << "-112:Wrong conditions";
    QTest::newRow("neither result field nor post-calculation")
        << "[Nope]>1" << "1,2,3" << "-112:Wrong conditions";
}

void tst_GermResultDoc::resultTable()
{
    QFETCH(QString, condition);
    QFETCH(QString, tags);
    QFETCH(QString, answer);
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    shop.form->condition = condition;
    // Unlike the document request, this one has a ninth part, which names the column the condition
    // may compare with.
    f.request(Enums::RC_ResultTable,
              QStringList{"100", "-1||,1||+0||:Name||,1||+1||:Limit||,1||+4", tags,
                          "f0||:Name||:Limit||:Total||:Paid||:Due", "", "", "", "", "Limit"}
                  .join("||;"));
    QCOMPARE(f.answer(), answer);
    QCOMPARE(f.host.messages, QStringList());
}

// One evaluation of the post-calculations: a formula that names a later one
// reads its still empty cell, and the condition tests that value.
void tst_GermResultDoc::resultTableEvaluatesOnce()
{
    EngineFixture f;
    ResultProject shop(f);
    QVERIFY(shop.build());
    shop.forms.postCalc(shop.form, "Early", "[Due]+1", 2);
    // The new calculation is last in the list; moving it to the front has it worked out while Due
    // is still empty, so each record gets 0 + 1 = 1.00.
    shop.form->postCalcs.move(shop.form->postCalcs.size() - 1, 0);
    // With 1.00 everywhere all four records pass. A second evaluation would find Due filled in and
    // give Ann 101.50 and Cid 6.00, and the condition would then drop both.
    shop.form->condition = "[Early]<2";
    // There are four tags now, and Early comes before Due in the names to match the reordered
    // calculations.
    f.request(Enums::RC_ResultTable,
              QStringList{"100", "-1||,1||+0||:Name||,1||+1||:Limit||,1||+4", "1,2,3,4",
                          "f0||:Name||:Limit||:Total||:Paid||:Early||:Due", "", "", "", "", "Limit"}
                  .join("||;"));
    QCOMPARE(f.answer(), "33:Name||,Ann||.Bob||.Cid||.Dan||:1||,150.50||.70.00||.5.00||.||:"
                         "2||,50.00||.70.00||.||.||:3||,1.00||.1.00||.1.00||.1.00||:"
                         "4||,100.50||.||.5.00||.");
    QCOMPARE(f.host.messages, QStringList());
}

QTEST_GUILESS_MAIN(tst_GermResultDoc)
#include "tst_germresultdoc.moc"
