// Group fields of the detail card: colours, folded members and tabs that go and come back.
#include "model/fields/omgroupfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omstringfield.h"
#include "model/fields/omtextfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodalpage.h"
#include "runtime/detail/areadetail.h"
#include "tests/support/runtime/detailcardkit.h"
#include "tests/support/runtime/listfixture.h"

#include <QLayout>
#include <QTabWidget>
#include <QtTest>

using namespace detailCardKit;

namespace {

// Tasks (12): tab 1 with the painted and folded members, tab 2 empty, tab 3
// "Second" whose fields, an automatic text among them, all fold with Status
// "closed", tab 4 "Third" that
// holds its own group field; Clients (40) behind "Client".
struct GroupFixture
{
    ListFixture f;
    omObject *tasks = nullptr;

    GroupFixture()
    {
        omObject *clients = f.project.addObject(40, QStringLiteral("Clients"));
        f.project.addField(clients, Enums::FT_String, 1, QStringLiteral("Name"));
        f.project.addField(clients, Enums::FT_String, 2, QStringLiteral("City"));
        static_cast<omStringField *>(f.project.addField(clients, Enums::FT_String, 3, QStringLiteral("Key")))
            ->subtype = 6;
        tasks = f.project.addObject(12, QStringLiteral("Tasks"));
        tasks->tabTitles = QStringLiteral("Main,Gone,Second,Third");
        add(Enums::FT_Number, 1, "Amount", 1)->group = 22;
        add(Enums::FT_String, 2, "Status", 1)->group = 4;
        f.project.addLink(tasks, 3, 40, QStringLiteral("Client"))->group = 23;
        group(4, "Paint", 1, "#00ff00", "[Amount]>100", "");
        group(5, "HideSecond", 1, "", "", "[Status]=closed");
        group(6, "Fold", 1, "", "", "[Amount]<0");
        add(Enums::FT_Number, 8, "Narrow", 1);
        add(Enums::FT_String, 7, "Wide", 1, true)->group = 6;
        add(Enums::FT_String, 9, "Secret", 1)->display = 3;
        add(Enums::FT_String, 12, "Extra", 1)->group = 25;
        group(22, "Always", 1, "#0000ff", "", "");
        group(23, "Broken colour", 1, "notacolour", "", "");
        group(25, "ByLink", 1, "", "", "[Client.City]=Paris, [Secret]=x");
        // Passwords never travel with the record, not even for a condition.
        auto *pin = static_cast<omStringField *>(add(Enums::FT_String, 14, "Pin", 1));
        pin->subtype = 6;
        pin->display = 3;
        group(26, "Locked", 1, "", "", "[Pin]=1, [Client.Key]=2");

        add(Enums::FT_String, 10, "A", 3)->group = 5;
        add(Enums::FT_Date, 11, "B", 3)->group = 5;
        auto *memo = static_cast<omTextField *>(add(Enums::FT_Text, 13, "Memo", 3));
        memo->lineCount = 0;
        memo->group = 5;

        add(Enums::FT_String, 20, "C", 4)->group = 21;
        group(21, "HideThird", 4, "", "", "[Status]=closed");
        if (!f.build())
            qFatal("fixture tables");
    }

    omField *add(int type, int id, const char *name, int tab, bool sameLine = false)
    {
        return detailCardKit::addField(f.project, tasks, type, id, QString::fromUtf8(name), tab, sameLine);
    }
    void group(int id, const char *name, int tab, const char *colour, const char *background, const char *hide)
    {
        detailCardKit::addGroup(f.project, tasks, id, QString::fromUtf8(name), tab, QString::fromUtf8(colour),
                                QString::fromUtf8(background), QString::fromUtf8(hide));
    }
};

// The values of a load: the given ones by field id, the linked record 1, and
// the condition columns in order; everything else empty.
QByteArray record(const areaDetail &card, const QMap<int, QString> &values,
                  const QStringList &conditionValues = QStringList())
{
    QStringList parts;
    for (int id : card.valueColumns.keys())
        parts << values.value(id);
    for (int i = 0; i < card.linkIdColumns.size(); ++i)
        parts << "1";
    for (int i = 0; i < card.conditionColumns.size(); ++i)
        parts << conditionValues.value(i);
    return parts.join("||,").toUtf8();
}

} // namespace

class tst_AreaDetailGroups : public QObject
{
    Q_OBJECT

private slots:
    void conditionColumns();
    void background();
    void collapseAndRestore();
    void tabGoesAndReturns();
    void hideThroughLinkedAndUnshownValues();
    void spacersFollowTheOpenText();
};

void tst_AreaDetailGroups::conditionColumns()
{
    GroupFixture g;
    areaDetail card(&g.f.host, g.tasks);
    QCOMPARE(card.conditionColumns, (QStringList{"12||.3||,40||.2", "12||.9"}));
    QCOMPARE(card.conditionValueKeys(), (QList<detailValueKey>{detailValueKey(3, 40, 2), detailValueKey(-1, 12, 9)}));
    QCOMPARE(card.findChild<QTabWidget *>("tabs_Detail")->count(), 3);
}

void tst_AreaDetailGroups::background()
{
    GroupFixture g;
    areaDetail card(&g.f.host, g.tasks);
    card.loadRecord(record(card, {{1, "150"}}));
    QCOMPARE(holder(card, 2)->styleSheet(), QString("QWidget#FieldWidget_2 {background-color: #00ff00; }"));
    // Without a background condition the colour always applies.
    QCOMPARE(holder(card, 1)->styleSheet(), QString("QWidget#FieldWidget_1 {background-color: #0000ff; }"));
    QCOMPARE(holder(card, 3)->styleSheet(), QString()); // no valid colour
    card.loadRecord(record(card, {{1, "100"}}));
    QCOMPARE(holder(card, 2)->styleSheet(), QString());
    QCOMPARE(holder(card, 1)->styleSheet(), QString("QWidget#FieldWidget_1 {background-color: #0000ff; }"));
    // Groups without a hide condition never fold.
    QVERIFY(card.hiddenFields().isEmpty());
}

void tst_AreaDetailGroups::collapseAndRestore()
{
    GroupFixture g;
    areaDetail card(&g.f.host, g.tasks);
    QWidget *wide = holder(card, 7);
    QLayout *row = wide->parentWidget()->layout();
    QCOMPARE(holder(card, 8)->parentWidget(), wide->parentWidget());
    QCOMPARE(row->count(), 2); // narrow, then wide: no stretch
    for (int pass = 0; pass < 2; ++pass) {
        card.loadRecord(record(card, {{1, "-5"}}));
        QCOMPARE(wide->maximumHeight(), 0);
        QCOMPARE(wide->maximumWidth(), 0);
        QCOMPARE(holder(card, 8)->maximumHeight(), 16777215);
        QCOMPARE(card.hiddenFields(), QList<int>{7});
        // Without its wide member the row ends in one stretch, however often it folds.
        QCOMPARE(row->count(), 3);
        QVERIFY(row->itemAt(2)->spacerItem());
        card.loadRecord(record(card, {{1, "5"}}));
        QCOMPARE(wide->maximumHeight(), 16777215);
        QCOMPARE(wide->maximumWidth(), 16777215);
        QVERIFY(card.hiddenFields().isEmpty());
        QCOMPARE(row->count(), 2);
    }
}

void tst_AreaDetailGroups::tabGoesAndReturns()
{
    GroupFixture g;
    QVERIFY(g.f.drawImage("second.png", Qt::red));
    areaDetail card(&g.f.host, g.tasks);
    auto *tabs = card.findChild<QTabWidget *>("tabs_Detail");
    QCOMPARE(tabTitles(tabs), (QStringList{"Main", "Second", "Third"}));
    tabs->setCurrentIndex(1);
    QCOMPARE(card.currentTab(), 3); // the removed tab 2 does not shift the number

    card.loadRecord(record(card, {{2, "Closed"}}));
    // Third holds its group field, which never hides.
    QCOMPARE(tabTitles(tabs), (QStringList{"Main", "Third"}));
    QCOMPARE(card.currentTab(), 4);
    QCOMPARE(holder(card, 20)->maximumHeight(), 0);

    card.loadRecord(record(card, {{2, "open"}}));
    QCOMPARE(tabTitles(tabs), (QStringList{"Main", "Second", "Third"}));
    QCOMPARE(tabs->tabIcon(1).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(card.currentTab(), 4);
    tabs->setCurrentIndex(1);
    QCOMPARE(card.currentTab(), 3);
    QVERIFY(card.hiddenFields().isEmpty());

    // Closed again while it is the shown tab, then back with the detail icon
    // once its image is gone.
    card.loadRecord(record(card, {{2, "closed"}}));
    QCOMPARE(tabTitles(tabs), (QStringList{"Main", "Third"}));
    QCOMPARE(card.currentTab(), 4);
    tabs->setCurrentIndex(0);
    QCOMPARE(card.currentTab(), 1);
    QVERIFY(QFile::remove(g.f.resourceFolder() + "/second.png"));
    areaDetail plain(&g.f.host, g.tasks);
    auto *plainTabs = plain.findChild<QTabWidget *>("tabs_Detail");
    plain.loadRecord(record(plain, {{2, "closed"}}));
    plain.loadRecord(record(plain, {{2, "x"}}));
    QCOMPARE(tabTitles(plainTabs), (QStringList{"Main", "Second", "Third"}));
    QCOMPARE(plainTabs->tabIcon(1).pixmap(16, 16).toImage(),
             QIcon(":/tool/img/tool/detail.png").pixmap(16, 16).toImage());
}

void tst_AreaDetailGroups::hideThroughLinkedAndUnshownValues()
{
    GroupFixture g;
    areaDetail card(&g.f.host, g.tasks);
    card.loadRecord(record(card, {}, {"Paris", "x"}));
    QCOMPARE(holder(card, 12)->maximumHeight(), 0);
    card.loadRecord(record(card, {}, {"Paris", "y"}));
    QCOMPARE(holder(card, 12)->maximumHeight(), 16777215);
    card.loadRecord(record(card, {}, {"Rome", "x"}));
    QCOMPARE(holder(card, 12)->maximumHeight(), 16777215);
}

void tst_AreaDetailGroups::spacersFollowTheOpenText()
{
    GroupFixture g;
    areaDetail card(&g.f.host, g.tasks);
    auto *page = card.findChild<formModalPage *>("page_3");
    QVERIFY(page);
    const auto spacerPolicies = [page]() {
        QList<QSizePolicy::Policy> policies;
        QLayout *layout = page->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (QSpacerItem *spacer = layout->itemAt(i)->spacerItem())
                policies << spacer->sizePolicy().verticalPolicy();
        return policies;
    };
    QVERIFY(!spacerPolicies().isEmpty());
    // The automatic text folded with its group: the spacers take the room.
    card.loadRecord(record(card, {{2, "closed"}}));
    QCOMPARE(holder(card, 13)->maximumHeight(), 0);
    QVERIFY(!spacerPolicies().contains(QSizePolicy::Minimum));
    // Shown again, the text takes it and the spacers stay small.
    card.loadRecord(record(card, {{2, "open"}}));
    QCOMPARE(holder(card, 13)->maximumHeight(), 16777215);
    QVERIFY(!spacerPolicies().contains(QSizePolicy::Expanding));
}

QTEST_MAIN(tst_AreaDetailGroups)
#include "tst_areadetailgroups.moc"
