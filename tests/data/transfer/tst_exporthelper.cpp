/*
 * Checks how ExportHelper turns the fields of objects into numbered export columns, for a main
 * object and for a child list. Each test builds its definitions in an ExportCase, feeds them to
 * the helper and compares the columns as rows of a name and a reference. A reference chains object
 * and field ids along the links followed: 12||+2||.20||+1 is field 2 of object 12, then field 1 of
 * object 20. The helper gathers columns over many calls, so a fresh run on the same helper needs
 * clear() first.
 */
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
    // Built with the address of host, hence declared after it: members are destroyed in reverse
    // order, the helper first.
    ExportHelper helper{&host};

    // Registers the object with the host as well, since a link carries just an id. A link to an id
    // the host does not know, like 99 in the first test, adds no column.
    omObject *object(int id, const QString &name)
    {
        omObject *o = project.addObject(id, name);
        host.objects.insert(id, o);
        return o;
    }
    // Adds every field of the object, as the windows do.
    void addAll(omObject *o, bool skipFieldLinks = true, bool child = false)
    {
        // One call per field, in the order of definition, which the expected rows rely on for
        // their column numbers.
        for (omField *f : o->fields)
            helper.columns(o->id, o->fullName(), f, QString(), QString(), -1, skipFieldLinks, child);
    }
    Rows mainColumns() const
    {
        Rows rows;
        // value() gives an empty string for a missing number, so a gap in the numbering shows up
        // as a blank row.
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
    void childLinkBackToMainObject();
    void twoRunsAlike();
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

    // The link gives way to the fields behind it. Label, of type 20, gets no column, so the
    // numbers run on from Sum (1) to City (2). Names start with the link's name, Client; the
    // prefix "My " of the object stays out.
    QCOMPARE(c.mainColumns(), (Rows{"Title 12||+1", "Client.Sum 12||+2||.20||+1",
                                    "Client.City 12||+2||.20||+3"}));
    // The ids are those at the end of the chain, object 20 and field 1, not those of the link in
    // object 12.
    QCOMPARE(c.helper.colIds.value(1), qMakePair(20, 1));
    QCOMPARE(c.helper.colFields.value(2), clients->fields.at(2));
    // Under an object id stand pairs of field id and column number: {3, 2} for object 20 says that
    // its field 3 is column 2.
    QCOMPARE(c.helper.objColumns.values(12), (QList<QPair<int, int>>{{1, 0}}));
    QList<QPair<int, int>> linked = c.helper.objColumns.values(20);
    // Sorted so that the test does not depend on the order in which values() returns the pairs of
    // one key.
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
    // B was reached from A, so its link straight back is dropped without an error, unlike the
    // longer way round in circleReported().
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
    // C is two links away from A, so its link back closes a circle: it adds no column, Name stays,
    // and the error gives the full names of both ends, with the prefix in "x.C".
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
    // A type 26 field behind a link is left out in both runs; skipFieldLinks decides about the
    // object's own one, Echo. Type 24 gets its column either way.
    c.project.addField(b, 26, 1, "Far echo");
    c.project.addField(b, 24, 2, "Total");
    c.addAll(a);
    QCOMPARE(c.mainColumns(), Rows{"ToB.Total 12||+2||.20||+2"});
    c.helper.clear();
    c.addAll(a, false);
    QCOMPARE(c.mainColumns(), (Rows{"Echo 12||+1", "ToB.Total 12||+2||.20||+2"}));
}

namespace {
// Customers (20) link to their city (30); the orders (12), a child list of
// the customers, link back to their customer.
struct CustomersAndOrders : ExportCase {
    CustomersAndOrders()
    {
        customers = object(20, "Customers");
        orders = object(12, "Orders");
        omObject *cities = object(30, "Cities");
        project.addField(customers, 1, 7, "Name");
        project.addLink(customers, 8, 30, "City");
        project.addField(cities, 1, 1, "Town");
        project.addField(orders, 1, 3, "Item");
        project.addLink(orders, 5, 20, "Customer");
    }
    // One document's run: the customers' columns, then the orders' child set.
    void run()
    {
        addAll(customers);
        // The last argument sends these columns to the child lists, while those of the customers
        // stay in the main ones.
        addAll(orders, true, true);
    }
    omObject *customers = nullptr;
    omObject *orders = nullptr;
};
} // namespace

void tst_ExportHelper::childLinkBackToMainObject()
{
    // The main object's calls are over when the child set is filled: the
    // child's link back to it is no circle.
    CustomersAndOrders c;
    c.run();
    QCOMPARE(c.mainColumns(), (Rows{"Name 20||+7", "City.Town 20||+8||.30||+1"}));
    QCOMPARE(c.childColumns(), (Rows{"Item 12||+3", "Customer.Name 12||+5||.20||+7",
                                     "Customer.City.Town 12||+5||.20||+8||.30||+1"}));
    QCOMPARE(c.helper.errors, Rows());
    QVERIFY(c.helper.objStack.isEmpty());
    // The child set has no ids of its own.
    QCOMPARE(c.helper.objColumns.size(), 2);
}

void tst_ExportHelper::twoRunsAlike()
{
    CustomersAndOrders c;
    c.run();
    const Rows main = c.mainColumns(), child = c.childColumns();
    // A run leaves no error here, so one is put in by hand to show that clear() empties that list
    // too.
    c.helper.errors << "earlier";
    c.helper.clear();
    QVERIFY(c.helper.colNames.isEmpty() && c.helper.colRefs.isEmpty() && c.helper.colIds.isEmpty());
    QVERIFY(c.helper.objColumns.isEmpty() && c.helper.errors.isEmpty() && c.helper.objStack.isEmpty());
    QVERIFY(c.helper.childNames.isEmpty() && c.helper.childFields.isEmpty() && c.helper.childRefs.isEmpty());
    c.run();
    QCOMPARE(c.mainColumns(), main);
    QCOMPARE(c.childColumns(), child);
    QCOMPARE(c.helper.childNames.size(), child.size());
    QCOMPARE(c.helper.errors, Rows());
}

QTEST_GUILESS_MAIN(tst_ExportHelper)
#include "tst_exporthelper.moc"
