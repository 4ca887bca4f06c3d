// The object pane's import: the file chooser, the import dialog it opens and
// the engine's import of the confirmed file, after which the list reloads.
#include "core/enums.h"
#include "model/omobject.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "runtime/pane/importdialogs.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/runtime/listfixture.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// An import dialog that records the file it was given.
class FakeImportDialog : public importDialog
{
public:
    // The window owns the dialog as its child and deletes itself when closed. One close therefore
    // ends both, and no pointer to either may be kept without a guard.
    explicit FakeImportDialog(const QString &kind) : kind(kind), window(new QWidget)
    {
        window->setAttribute(Qt::WA_DeleteOnClose);
        setParent(window);
    }
    void setFile(const QString &path) override
    {
        file = path;
        // Remembers whether the window was already on screen when the file arrived, as that order
        // cannot be seen afterwards.
        shownWhenSet = window->isVisible();
    }
    QWidget *widget() override { return window; }

    QString kind;
    QString file;
    bool shownWhenSet = false;
    QWidget *window;
};

// Orders (12), one name field, five records, two to a page.
struct ImportFixture
{
    ListFixture f;
    omObject *orders = nullptr;
    QTemporaryDir out;
    ScriptedInteraction seam;
    // Guarded pointers, because a dialog vanishes with its window; an entry then turns null.
    QList<QPointer<FakeImportDialog>> made;

    ImportFixture()
    {
        orders = f.project.addObject(12, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1, QStringLiteral("Name"));
        orders->sortField = -1;
        if (!f.build())
            qFatal("fixture tables");
        QList<QVariantList> rows;
        for (int id = 1; id <= 5; ++id)
            rows << QVariantList{id, QStringLiteral("Order %1").arg(id)};
        f.insertRows(12, {"f0", "f1"}, rows);
        // Two rows to a page split the five orders into 1 and 2, 3 and 4, and 5 alone.
        f.host.pages = 2;
        // The hooks are shared by the whole program and capture this fixture, so they must not
        // outlive it.
        importDialogs::current().makeCsv = [this](MainHost *, omObject *object) { return make("csv", object); };
        importDialogs::current().makeExcel = [this](MainHost *, omObject *object) { return make("excel", object); };
    }
    ~ImportFixture()
    {
        // Puts back the default hooks, then deletes the windows that are still open. They have no
        // parent to do it, and each takes its dialog along.
        importDialogs::current() = importDialogs();
        for (const QPointer<FakeImportDialog> &dialog : qAsConst(made))
            if (dialog)
                delete dialog->window;
    }

    FakeImportDialog *make(const QString &kind, omObject *object)
    {
        // A pane that passes the wrong object gets no dialog, and the tests notice because "made"
        // stays empty.
        if (object != orders)
            return nullptr;
        auto *dialog = new FakeImportDialog(kind);
        made << dialog;
        return dialog;
    }

    std::unique_ptr<formSdi> pane()
    {
        auto pane = std::make_unique<formSdi>(&f.host, orders);
        pane->setObjectName(QStringLiteral("formSdi_12"));
        f.host.host(*pane);
        pane->resize(800, 500);
        pane->show();
        pane->LoadData();
        return pane;
    }

    QString file(const QString &name, const QByteArray &bytes = "Name\r\nNew 1\r\nNew 2\r\n")
    {
        const QString path = QDir(out.path()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // click() runs the whole import step before it returns, so the answer for the file chooser
    // must be queued beforehand.
    void clickImport(formSdi &pane)
    {
        pane.list()->findChild<QToolButton *>(QStringLiteral("btn_Import"))->click();
    }

    // Reads the table itself in id order, so the paging of the list does not limit the result.
    QStringList names()
    {
        return FixtureProject::rows(f.project.db(), QStringLiteral("SELECT f1 FROM t12 ORDER BY f0"));
    }
};

// The ids of the page on show, taken from the first cell of each row.
QList<int> rowIds(formSdi &pane)
{
    QList<int> ids;
    auto *table = pane.list()->findChild<QTableWidget *>(QStringLiteral("tbl_List"));
    for (int row = 0; row < table->rowCount(); ++row)
        ids << table->item(row, 0)->data(Qt::UserRole).toInt();
    return ids;
}

} // namespace

class tst_FormSdiImport : public QObject
{
    Q_OBJECT
private slots:
    void suffixChoosesTheDialog_data();
    void suffixChoosesTheDialog();
    void cancelOrMissingFileOpensNothing_data();
    void cancelOrMissingFileOpensNothing();
    void confirmedImportSendsTheRequestAndReloadsTheFirstPage();
    void confirmedWorkbookImportLandsItsRows();
};

// The case of the suffix does not matter. Only "csv" leads to the CSV dialog; a name with no
// suffix at all goes to the workbook one.
void tst_FormSdiImport::suffixChoosesTheDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("lower case") << "data.csv" << "csv";
    QTest::newRow("upper case") << "data.CSV" << "csv";
    QTest::newRow("workbook") << "data.xlsx" << "excel";
    QTest::newRow("no suffix") << "data" << "excel";
}

void tst_FormSdiImport::suffixChoosesTheDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    ImportFixture x;
    x.f.host.chooserFolder = QStringLiteral("/earlier");
    auto pane = x.pane();
    const QString path = x.file(name);
    x.seam.expectFile(path);
    x.clickImport(*pane);
    QCOMPARE(x.seam.choosers().size(), 1);
    const ScriptedInteraction::Chooser chooser = x.seam.choosers().first();
    QCOMPARE(chooser.kind, ScriptedInteraction::ChooserKind::OpenFile);
    QCOMPARE(chooser.caption, QStringLiteral("Choose CSV file"));
    QCOMPARE(chooser.dir, QStringLiteral("/earlier"));
    QCOMPARE(chooser.filter, QStringLiteral("CSV (*.csv);;Workbooks (*.xlsx *.xlsm *.ods *.xls)"));
    // The chooser opened in the remembered folder and has now replaced it with that of the chosen
    // file.
    QCOMPARE(x.f.host.chooserFolder, x.out.path());
    QCOMPARE(x.made.size(), 1);
    QCOMPARE(x.made.first()->kind, kind);
    QCOMPARE(x.made.first()->file, path);
    QVERIFY(x.made.first()->shownWhenSet);
    QVERIFY(!x.made.first()->window->isModal());
}

void tst_FormSdiImport::cancelOrMissingFileOpensNothing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancel") << true;
    QTest::newRow("missing file") << false;
}

void tst_FormSdiImport::cancelOrMissingFileOpensNothing()
{
    QFETCH(bool, cancel);
    ImportFixture x;
    x.f.host.chooserFolder = QStringLiteral("/earlier");
    auto pane = x.pane();
    const int before = x.f.host.requests.size();
    if (cancel)
        x.seam.expectCancel();
    else
        x.seam.expectFile(QDir(x.out.path()).filePath(QStringLiteral("gone.csv")));
    x.clickImport(*pane);
    QVERIFY(x.made.isEmpty());
    // The folder stays as it was in both cases, so a path that leads nowhere is not remembered
    // either.
    QCOMPARE(x.f.host.chooserFolder, QStringLiteral("/earlier"));
    QCOMPARE(x.f.host.requests.size(), before);
}

void tst_FormSdiImport::confirmedImportSendsTheRequestAndReloadsTheFirstPage()
{
    ImportFixture x;
    auto pane = x.pane();
    pane->list()->findChild<QToolButton *>(QStringLiteral("btn_Next"))->click();
    // Starting from the second page is what makes the jump back to the first one visible below.
    QCOMPARE(rowIds(*pane), (QList<int>{3, 4}));
    const QString path = x.file(QStringLiteral("data.CSV"));
    x.seam.expectFile(path);
    x.clickImport(*pane);
    QCOMPARE(x.made.size(), 1);
    const int before = x.f.host.requests.size();
    // The test sends the dialog's signal itself, in place of a user who confirms.
    emit x.made.first()->ImportFile(Enums::IM_Replace, QStringLiteral("UTF-8"), 120, path);
    QVERIFY(x.f.host.requests.size() >= before + 2);
    QCOMPARE(x.f.host.requests.at(before).first, int(Enums::RC_ImportData));
    // The parts are object, table, mode, encoding, the 120 from the signal, the separator and the
    // path. The separator here is ";" itself, so ";||;" is that value followed by the divider.
    QCOMPARE(x.f.host.requests.at(before).second, ("12||;t12||;1||;UTF-8||;120||;;||;" + path).toUtf8());
    // The five orders share no name with the file, so they all stay and its two rows are added.
    QCOMPARE(x.names(), (QStringList{"Order 1", "Order 2", "Order 3", "Order 4", "Order 5", "New 1", "New 2"}));
    // The engine's answer reloads the list at its first page.
    QCOMPARE(x.f.host.requests.at(before + 1).first, int(Enums::RC_FormData));
    QCOMPARE(rowIds(*pane), (QList<int>{1, 2}));
}

void tst_FormSdiImport::confirmedWorkbookImportLandsItsRows()
{
    ImportFixture x;
    // Differs from the ";" of the other test, so the request shows that the separator comes from
    // the host.
    x.f.host.separator = QStringLiteral(",");
    auto pane = x.pane();
    // The content is never read as a workbook, since the fake dialog converts nothing.
    x.seam.expectFile(x.file(QStringLiteral("book.xlsx"), "not a CSV"));
    x.clickImport(*pane);
    QCOMPARE(x.made.size(), 1);
    QCOMPARE(x.made.first()->kind, QStringLiteral("excel"));
    // The workbook dialog hands over the CSV it converted the workbook to.
    const QString converted = x.file(QStringLiteral("book.csv"), "Name\r\nSheet row\r\n");
    emit x.made.first()->ImportExcel(Enums::IM_NoCheck, QStringLiteral("UTF-8"), 1, converted);
    // The import is the last request but one, because the reload of the list follows it.
    // IM_NoCheck travels as -1.
    QCOMPARE(x.f.host.requests.at(x.f.host.requests.size() - 2).second,
             ("12||;t12||;-1||;UTF-8||;1||;,||;" + converted).toUtf8());
    QVERIFY(x.names().contains(QStringLiteral("Sheet row")));
    QVERIFY(x.f.host.messages.isEmpty());
}

QTEST_MAIN(tst_FormSdiImport)
#include "tst_formsdiimport.moc"
