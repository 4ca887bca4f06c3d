/*
 * Checks which jump targets propGoto offers for a field of a form and how fillBox lists them in a
 * combo box. Each test opens a fresh LinkFormFixture project and addresses objects and fields by
 * the fixture's ids. described() flattens a target to one string, so text, id, icon and order are
 * compared in one step.
 */
#include "designer/forms/propgoto.h"

#include "core/str.h"
#include "tests/designer/forms/linkformfixture.h"
#include "tests/designer/pagechecks.h"

#include <QComboBox>
#include <QtTest>

using PageChecks::items;
using F = LinkFormFixture;

namespace {

QStringList described(const QList<propGoto::Target> &targets)
{
    QStringList out;
    for (const propGoto::Target &t : targets)
        out << QStringLiteral("%1=%2 %3").arg(t.text).arg(t.id).arg(t.icon);
    return out;
}

} // namespace

class tst_propGoto : public QObject
{
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
    void sameIdFormWins();
    void fillBoxKeepsUnknownTarget();
};

void tst_propGoto::targets_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QStringList>("expected");
    // Forms come first and the linked object itself closes the list; a prefix is part of the text.
    const QStringList clients{
        "Table=20 " + Str::formIcon(1, true), "r.Report=21 " + Str::formIcon(2, false),
        "Cards=22 " + Str::formIcon(1, false), "c.Clients=2 " + Str::objectIcon(1)};
    QTest::newRow("object link") << int(F::FObj) << clients;
    QTest::newRow("field link to an object link") << int(F::FLinkObj) << clients;
    QTest::newRow("field link in a circle") << int(F::FLinkCircle) << QStringList();
    QTest::newRow("field link to a number") << int(F::FLinkNumber) << QStringList();
    QTest::newRow("not a link") << int(F::FString) << QStringList();
    QTest::newRow("missing field") << 999 << QStringList();
    QTest::newRow("object link to itself") << int(F::FParent) << QStringList{"Orders list=30 " + Str::formIcon(1, false), "Orders=1 " + Str::objectIcon(1)};
}

void tst_propGoto::targets()
{
    QFETCH(int, fieldId);
    QFETCH(QStringList, expected);
    F fx;
    QVERIFY(fx.open());
    QCOMPARE(described(propGoto::targets(fx.pane.get(), F::Orders, fieldId)), expected);
    // An unknown object or no pane at all gives an empty list, whatever the field.
    QCOMPARE(described(propGoto::targets(fx.pane.get(), 999, fieldId)), QStringList());
    QCOMPARE(described(propGoto::targets(nullptr, F::Orders, fieldId)), QStringList());
}

// A form with the id of the linked object comes first, so a stored target of
// that id selects the form.
void tst_propGoto::sameIdFormWins()
{
    F fx(true);
    QVERIFY(fx.open());
    QComboBox box;
    propGoto::fillBox(&box, fx.pane.get(), F::Orders, F::FObj, F::Clients);
    QCOMPARE(items(&box), (QStringList{"=-1", "Table=20", "r.Report=21", "Cards=22", "Mail=2", "c.Clients=2"}));
    // Rows 4 and 5 both hold 2, so the icon check below confirms that the form was picked.
    QCOMPARE(box.currentIndex(), 4);
    QCOMPARE(box.itemIcon(4).pixmap(16).toImage(), QIcon(Str::formIcon(6, false)).pixmap(16).toImage());
}

void tst_propGoto::fillBoxKeepsUnknownTarget()
{
    F fx;
    QVERIFY(fx.open());
    QComboBox box;
    // Leftovers that fillBox has to clear: the count below is 5, the empty item plus four targets,
    // not 7.
    box.addItems({"stale", "items"});
    box.setCurrentIndex(1);
    // 77 is no target, so the selection falls back to the empty item.
    propGoto::fillBox(&box, fx.pane.get(), F::Orders, F::FObj, 77);
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.currentIndex(), 0);
    propGoto::fillBox(&box, fx.pane.get(), F::Orders, F::FLinkCircle, 20);
    QCOMPARE(items(&box), QStringList{"=-1"});
}

QTEST_MAIN(tst_propGoto)
#include "tst_propgoto.moc"
