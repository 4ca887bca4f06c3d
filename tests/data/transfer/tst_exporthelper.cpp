#include "data/transfer/exporthelper.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QtTest>

using Rows = QStringList;

// The definitions of a few objects, looked up through the host.
struct ExportCase {
    TempHome home;
    FakeHost host;
    FixtureProject project;
    ExportHelper helper{&host};

    omObject *object(int id, const QString &name)
    {
        omObject *o = project.addObject(id, name);
        host.objects.insert(id, o);
        return o;
    }
    // Adds every field of the object, as the windows do.
    void addAll(omObject *o, bool skipFieldLinks = true, bool child = false)
    {
        for (omField *f : o->fields)
            helper.columns(o->id, o->fullName(), f, QString(), QString(), -1, skipFieldLinks, child);
    }
    Rows mainColumns() const
    {
        Rows rows;
        for (int i = 0; i < helper.colNames.size(); ++i)
            rows << helper.colNames.value(i) + " " + helper.colRefs.value(i);
        return rows;
    }
    Rows childColumns() const
    {
        Rows rows;
        for (int i = 0; i < helper.childNames.size(); ++i)
            rows << helper.childNames.value(i) + " " + helper.childRefs.value(i);
        return rows;
    }
};

class tst_ExportHelper : public QObject
{
    Q_OBJECT
private slots:
    void linkReplacedByLinkedFields();
    void linkBackToParentAddsNothing();
    void circleReported();
    void fieldLinks();
    void clearKeepsChildSet();
};

void tst_ExportHelper::linkReplacedByLinkedFields()
{
    ExportCase c;
    omObject *deals = c.object(12, "Deals");
    omObject *clients = c.object(20, "Clients");
    clients->prefix = "My ";
    c.project.addField(deals, 1, 1, "Title");
    c.project.addLink(deals, 2, 20, "Client");
    c.project.addLink(deals, 3, 99, "Missing"); // no such object: nothing
    c.project.addField(clients, 2, 1, "Sum");
    c.project.addField(clients, 20, 2, "Label");
    c.project.addField(clients, 1, 3, "City");
    c.addAll(deals);

    QCOMPARE(c.mainColumns(), (Rows{"Title 12||+1", "Client.Sum 12||+2||.20||+1",
                                    "Client.City 12||+2||.20||+3"}));
    QCOMPARE(c.helper.colIds.value(1), qMakePair(20, 1));
    QCOMPARE(c.helper.colFields.value(2), clients->fields.at(2));
    QCOMPARE(c.helper.objColumns.values(12), (QList<QPair<int, int>>{{1, 0}}));
    QList<QPair<int, int>> linked = c.helper.objColumns.values(20);
    std::sort(linked.begin(), linked.end());
    QCOMPARE(linked, (QList<QPair<int, int>>{{1, 1}, {3, 2}}));
    QVERIFY(c.helper.errors.isEmpty());
    QVERIFY(c.helper.childNames.isEmpty());
}

void tst_ExportHelper::linkBackToParentAddsNothing()
{
    ExportCase c;
    omObject *a = c.object(12, "A");
    omObject *b = c.object(20, "B");
    c.project.addLink(a, 1, 20, "ToB");
    c.project.addField(b, 1, 1, "Name");
    c.project.addLink(b, 2, 12, "ToA");
    c.addAll(a);
    QCOMPARE(c.mainColumns(), Rows{"ToB.Name 12||+1||.20||+1"});
    QVERIFY(c.helper.errors.isEmpty());
}

void tst_ExportHelper::circleReported()
{
    ExportCase c;
    omObject *a = c.object(12, "A");
    omObject *b = c.object(20, "B");
    omObject *d = c.object(30, "C");
    d->prefix = "x.";
    c.project.addLink(a, 1, 20, "ToB");
    c.project.addLink(b, 1, 30, "ToC");
    c.project.addField(d, 1, 1, "Name");
    c.project.addLink(d, 2, 12, "ToA");
    c.addAll(a);
    QCOMPARE(c.mainColumns(), Rows{"ToB.ToC.Name 12||+1||.20||+1||.30||+1"});
    QCOMPARE(c.helper.errors, Rows{"Object \"x.C\" has circular reference to object \"A\""});
}

void tst_ExportHelper::fieldLinks()
{
    ExportCase c;
    omObject *a = c.object(12, "A");
    omObject *b = c.object(20, "B");
    c.project.addField(a, 26, 1, "Echo");
    c.project.addLink(a, 2, 20, "ToB");
    c.project.addField(b, 26, 1, "Far echo");
    c.project.addField(b, 24, 2, "Total");
    c.addAll(a);
    QCOMPARE(c.mainColumns(), Rows{"ToB.Total 12||+2||.20||+2"});
    c.helper.clear();
    c.addAll(a, false);
    QCOMPARE(c.mainColumns(), (Rows{"Echo 12||+1", "ToB.Total 12||+2||.20||+2"}));
}

void tst_ExportHelper::clearKeepsChildSet()
{
    ExportCase c;
    omObject *a = c.object(12, "A");
    omObject *b = c.object(20, "B");
    c.project.addField(a, 1, 1, "Name");
    c.project.addLink(b, 1, 12, "ToA");
    c.project.addLink(a, 2, 20, "ToB");
    c.addAll(b, true, true);
    QCOMPARE(c.childColumns(), Rows{"ToA.Name 20||+1||.12||+1"});
    QVERIFY(c.helper.colNames.isEmpty());
    QVERIFY(c.helper.objColumns.isEmpty());

    c.addAll(a);
    QCOMPARE(c.mainColumns(), Rows{"Name 12||+1"});
    c.helper.errors << "earlier";
    c.helper.clear();
    QVERIFY(c.helper.errors.isEmpty());
    QVERIFY(c.helper.objStack.isEmpty());
    c.addAll(b);
    QCOMPARE(c.mainColumns(), Rows{"ToA.Name 20||+1||.12||+1"});
    QCOMPARE(c.helper.colIds.value(0), qMakePair(12, 1));
    QCOMPARE(c.childColumns(), Rows{"ToA.Name 20||+1||.12||+1"});
}

QTEST_GUILESS_MAIN(tst_ExportHelper)
#include "tst_exporthelper.moc"
