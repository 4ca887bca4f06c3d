/*
 * Runs one check sequence over the page of each field type in everyPage_data(), on a single object
 * that addEveryType() fills. Each row opens the project afresh, snapshots the field, shows it,
 * compares, renames it and sends its JSON through a read and a write. The combo counts in the data
 * rows follow from the fields addEveryType() creates, so a field added there can change the
 * expected counts.
 */
#include "tests/designer/fields/fieldpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/fieldmembers.h"

#include <QComboBox>
#include <QtTest>

namespace {

// One field of each paged type, ids equal to the type codes, with settings
// away from the defaults, and two groups for the group combos.
void addEveryType(FieldPanelFixture &fx)
{
    auto *label = static_cast<omLabelField *>(fx.add(20, 20, QStringLiteral("Heading"), QStringLiteral("L ")));
    label->color = QStringLiteral("#102030");
    // Groups 31 and 32 are added further down; the member holds just the number, so the order of
    // adding does not matter here.
    label->group = 31;
    label->tab = 3;
    label->sameLine = true;
    fx.add(22, 22, QStringLiteral("Scan"));
    auto *paint = static_cast<omPaintField *>(fx.add(23, 23, QStringLiteral("Debtors")));
    paint->color = QStringLiteral("#80ff0000");
    // The quotes must be escaped in JSON, so this text also exercises the round trip at the end of
    // everyPage().
    paint->formula = QStringLiteral("[Debt]>0, [Name]*=\"A&B\"");
    auto *sms = static_cast<omSMSField *>(fx.add(27, 27, QStringLiteral("Notify"), QStringLiteral("S ")));
    sms->phone = QStringLiteral("[Phone]");
    sms->gateway = QStringLiteral("[Gate.Url]");
    sms->textFid = 1;
    sms->dateFid = 3;
    // No field here has the id 77. Filling the page must keep such a reference as it is rather
    // than reset it to an entry of the combo.
    sms->resFid = 77;
    sms->group = 32;
    auto *exec = static_cast<omExecField *>(fx.add(28, 28, QStringLiteral("Backup")));
    exec->showConsole = false;
    exec->lineCount = 4;
    exec->mode = 2;
    exec->tab = 2;
    auto *hint = static_cast<omHintField *>(fx.add(29, 29, QStringLiteral("Tip"), QStringLiteral("H ")));
    hint->formula = QStringLiteral("Dear [Name]");
    auto *rule = static_cast<omConditionField *>(fx.add(30, 30, QStringLiteral("Rule")));
    rule->active = false;
    rule->condition = QStringLiteral("[Paid]=1");
    rule->action = 2;
    rule->blockMessage = QStringLiteral("Closed");
    auto *group = static_cast<omGroupField *>(fx.add(31, 31, QStringLiteral("Money")));
    group->color = QStringLiteral("#00ff00");
    group->blockCondition = QStringLiteral("[Paid]=1");
    fx.add(31, 32, QStringLiteral("Contacts"), QStringLiteral("G "));
    fx.add(1, 1, QStringLiteral("Phone"));
    fx.add(3, 3, QStringLiteral("Sent on"));
}

} // namespace

class tst_propFieldPages : public QObject
{
    Q_OBJECT
private slots:
    void everyPage_data();
    void everyPage();
};

void tst_propFieldPages::everyPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("nameEdit");
    QTest::addColumn<QStringList>("lists"); // combo boxes the update methods fill, with their item counts
    // The count includes the leading entry with data -1: with groups 31 and 32 that makes 3.
    QTest::newRow("20 label") << 20 << "pageLabel" << "editLabelName" << QStringList{"boxLabelGroup=3"};
    QTest::newRow("22 file") << 22 << "pageFile" << "editFileName" << QStringList{};
    QTest::newRow("23 paint") << 23 << "pagePaint" << "editPaintName" << QStringList{};
    // Text and date lists hold the leading entry plus one field each. The time list has 1, the
    // leading entry alone, because addEveryType() adds no field of type 5.
    QTest::newRow("27 sms") << 27 << "pageSMS" << "editSmsName"
                            << QStringList{"boxSmsGroup=3", "boxSmsText=2", "boxSmsDate=2", "boxSmsTime=1",
                                           "boxSmsResult=2"};
    QTest::newRow("28 execute") << 28 << "pageExecute" << "editExecuteName" << QStringList{"boxExecuteGroup=3"};
    QTest::newRow("29 hint") << 29 << "pageHint" << "editHintName" << QStringList{};
    QTest::newRow("30 condition") << 30 << "pageCondition" << "editConditionName" << QStringList{};
    QTest::newRow("31 group") << 31 << "pageGroup" << "editGroupName" << QStringList{};
}

// On one object: filling writes nothing, the name shows, the update methods
// the base calls by name exist and filled their lists, a name edit changes
// the name alone, and the field's entry survives the structure file.
void tst_propFieldPages::everyPage()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, nameEdit);
    QFETCH(QStringList, lists);
    FieldPanelFixture fx;
    addEveryType(fx);
    QVERIFY(fx.open());
    // The row's type doubles as the field id, which works only while addEveryType() gives both the
    // same number; the check on f->type guards that.
    omField *f = fx.field(type);
    QVERIFY(f);
    QCOMPARE(f->type, type);
    // Both snapshots have to be taken before show(), since they serve to reveal a page that writes
    // back while its widgets are being filled.
    const QVariantMap before = FieldMembers::of(f);
    const QJsonObject stored = f->toJson();
    fx.show(type);
    QVERIFY(fx.panel->currentPage());
    QCOMPARE(QString(fx.panel->currentPage()->metaObject()->className()), page);
    QCOMPARE(FieldMembers::of(f), before);
    QCOMPARE(f->toJson(), stored);
    QCOMPARE(fx.child<QLineEdit>(qPrintable(nameEdit))->text(), f->name);

    const QMetaObject *meta = fx.panel->currentPage()->metaObject();
    // indexOfMethod() gives -1 for a method that is missing or not known to the meta-object, so a
    // renamed or undeclared slot fails here. Types that cannot be grouped must not have it.
    QCOMPARE(meta->indexOfMethod("updateGroupBoxes()") >= 0, omField::isGroupable(type));
    for (const QString &list : lists) {
        // "boxSmsGroup=3" splits into the combo's object name and its expected count, 3.
        const QStringList parts = list.split(QLatin1Char('='));
        QComboBox *combo = fx.child<QComboBox>(qPrintable(parts[0]));
        QVERIFY2(combo, qPrintable(parts[0]));
        QCOMPARE(combo->count(), parts[1].toInt());
        // An entry without data would convert to 0, so this also proves that the first entry
        // really carries -1.
        QCOMPARE(combo->itemData(0).toInt(), -1);
    }

    fx.type(qPrintable(nameEdit), QStringLiteral("Renamed"));
    // The list must hold exactly one member, so a prefix such as "L " may neither change nor be
    // merged into the name.
    QCOMPARE(PageChecks::changed(before, FieldMembers::of(f)), QStringList{"name"});

    const QJsonObject written = f->toJson();
    std::unique_ptr<omField> read(FieldMembers::readJson(written));
    QVERIFY(read);
    QCOMPARE(read->toJson(), written);
    // Equal JSON alone would not notice a name missing from both sides, hence the separate check.
    QCOMPARE(read->name, QStringLiteral("Renamed"));
}

QTEST_MAIN(tst_propFieldPages)
#include "tst_propfieldpages.moc"
