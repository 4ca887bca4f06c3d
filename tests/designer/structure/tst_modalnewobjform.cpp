#include "designer/structure/modalnewobjform.h"

#include "tests/support/gui/dialogfixture.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/markedtranslator.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The chooser over the fixture's window, shown.
struct Chooser {
    explicit Chooser(DialogFixture &fixture, bool noObjects = false)
        : dialog(new modalNewObjForm(&fixture.host, noObjects))
    {
        // What the opener would read when the run ends.
        QObject::connect(dialog.data(), &QDialog::finished, [this](int result) {
            finished = {result, dialog->objType, dialog->formType, dialog->fT_LinkTable};
        });
        dialog->show();
        exposed = QTest::qWaitForWindowExposed(dialog.data());
    }
    ~Chooser() { delete dialog.data(); }

    QListWidget *list() const { return dialog->findChild<QListWidget *>(QStringLiteral("listToolbox")); }
    QToolButton *button(const char *name) const { return dialog->findChild<QToolButton *>(QLatin1String(name)); }
    QString description() const { return dialog->findChild<QLabel *>(QStringLiteral("labelOFComment"))->text(); }
    QPoint rowCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }
    void clickRow(int row) const { QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row)); }
    void doubleClickRow(int row) const
    {
        clickRow(row);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(row));
    }
    void create() const { QTest::mouseClick(button("ctrl_Ok"), Qt::LeftButton); }

    struct Finish {
        int result = -1; // -1: still open
        int objType = -1;
        int formType = -1;
        bool linkTable = false;
    };

    QPointer<modalNewObjForm> dialog;
    Finish finished;
    bool exposed = false;
};

const QStringList descriptions{
    QStringLiteral("A new Object (table) to store information in the Project (database). Sets the list of fields "
                   "and properties that define the structure of data."),
    QStringLiteral("Form for presentation of object data, with additional configuration of list, filters, detail, "
                   "access levels to tabs and setting connections to other objects."),
    QStringLiteral("The analog of form of link with the table view of object data and ability of grouping data "
                   "using different rules for different field types."),
    QStringLiteral("Form for data collection by references to other objects and calculations of totals, with  "
                   "possibility to apply various conditions, at the date or for the period."),
    QStringLiteral("Form for data collection by references to other objects and display them as balance sheet "
                   "with running totals, with receipt/sell by days."),
    QStringLiteral("Form for display of HTML-text with the ability to insert links to the objects/forms in the "
                   "project."),
    QStringLiteral("Form to send templated SMS messages on the basis of data from the object recipient using SMS "
                   "gateways."),
};

} // namespace

class tst_modalNewObjForm : public QObject
{
    Q_OBJECT
private slots:
    void rowChoosesKind_data();
    void rowChoosesKind();
    void openerReadsTheChoiceAfterTheModalRun();
    void doubleClickChoosesAtOnce();
    void eachRowShowsItsDescription();
    void withoutObjectsOnlyObjectCanBeChosen();
    void enterAndReturnActLikeCreate_data();
    void enterAndReturnActLikeCreate();
    void enterDoesNothingWhileCreateIsDisabled();
    void createWithoutCurrentRowChoosesNothing();
    void cancelChoosesNothing();
    void opensAtItsModeSizeAndStoresItUnderItsName();
    void textsAreTranslated();
};

void tst_modalNewObjForm::rowChoosesKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("objType");
    QTest::addColumn<int>("formType");
    QTest::addColumn<bool>("linkTable");
    QTest::newRow("object") << 0 << 1 << -1 << false;
    QTest::newRow("form of link") << 1 << -1 << 1 << false;
    QTest::newRow("form of table") << 2 << -1 << 1 << true;
    QTest::newRow("form of results") << 3 << -1 << 2 << false;
    QTest::newRow("form of balance") << 4 << -1 << 3 << false;
    QTest::newRow("HTML form") << 5 << -1 << 4 << false;
    QTest::newRow("SMS-mailing form") << 6 << -1 << 5 << false;
}

void tst_modalNewObjForm::rowChoosesKind()
{
    QFETCH(int, row);
    QFETCH(int, objType);
    QFETCH(int, formType);
    QFETCH(bool, linkTable);
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    QCOMPARE(chooser.list()->count(), 7);
    // Another row first: the last one clicked counts.
    chooser.clickRow((row + 3) % 7);
    chooser.clickRow(row);
    chooser.create();

    QCOMPARE(chooser.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(chooser.dialog->objType, objType);
    QCOMPARE(chooser.dialog->formType, formType);
    QCOMPARE(chooser.dialog->fT_LinkTable, linkTable);
    // The opener owns the chooser: finishing does not delete it.
    QVERIFY(!DialogFixture::deleted(chooser.dialog.data()));
}

void tst_modalNewObjForm::openerReadsTheChoiceAfterTheModalRun()
{
    DialogFixture fixture;
    ScriptedInteraction seam;
    seam.expectDialog([](QDialog *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listToolbox"));
        list->setCurrentRow(2);
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("ctrl_Ok")), Qt::LeftButton);
        return int(QDialog::Rejected); // the dialog's own result counts
    });
    std::unique_ptr<modalNewObjForm> owned(new modalNewObjForm(&fixture.host, false));
    QPointer<modalNewObjForm> dialog = owned.get();
    const int result = dialog->styledExec();

    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(dialog);
    QCOMPARE(dialog->objType, -1);
    QCOMPARE(dialog->formType, 1);
    QCOMPARE(dialog->fT_LinkTable, true);
    QVERIFY(seam.allUsed());
    QVERIFY(seam.failures().isEmpty());
    QCOMPARE(seam.dialogs().size(), 1);
    QCOMPARE(seam.dialogs().first().objectName, QStringLiteral("modalNewObjForm"));
    // Only the opener deletes it: deferred deletions that run meanwhile (a
    // window built next may run them) leave it alone.
    QVERIFY(!DialogFixture::deleted(dialog.data()));
    owned.reset();
    QVERIFY(!dialog);
}

void tst_modalNewObjForm::doubleClickChoosesAtOnce()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.doubleClickRow(4);

    QCOMPARE(chooser.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!chooser.dialog->isVisible());
    QCOMPARE(chooser.dialog->objType, -1);
    QCOMPARE(chooser.dialog->formType, 3);
    QCOMPARE(chooser.dialog->fT_LinkTable, false);
}

void tst_modalNewObjForm::eachRowShowsItsDescription()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    // Opens with "Object" chosen and described.
    QCOMPARE(chooser.list()->currentRow(), 0);
    QVERIFY(chooser.list()->item(0)->isSelected());
    QCOMPARE(chooser.description(), descriptions.at(0));
    for (int row : {3, 1, 6, 2, 5, 4, 0}) {
        chooser.clickRow(row);
        QCOMPARE(chooser.description(), descriptions.at(row));
    }
    QVERIFY(descriptions.at(3).contains(QStringLiteral("with  possibility")));
}

void tst_modalNewObjForm::withoutObjectsOnlyObjectCanBeChosen()
{
    DialogFixture fixture;
    Chooser chooser(fixture, true);
    QVERIFY(chooser.exposed);
    QVERIFY(chooser.dialog->noObjects);
    QVERIFY(chooser.list()->item(0)->flags().testFlag(Qt::ItemIsEnabled));
    for (int row = 1; row < 7; ++row)
        QVERIFY2(!chooser.list()->item(row)->flags().testFlag(Qt::ItemIsEnabled), qPrintable(QString::number(row)));
    QCOMPARE(chooser.list()->currentRow(), 0);
    QVERIFY(chooser.button("ctrl_Ok")->isEnabled());

    // A disabled entry can be neither clicked nor double-clicked.
    chooser.clickRow(3);
    QCOMPARE(chooser.list()->currentRow(), 0);
    chooser.doubleClickRow(5);
    QVERIFY(chooser.dialog->isVisible());
    QCOMPARE(chooser.dialog->formType, -1);

    chooser.create();
    QCOMPARE(chooser.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(chooser.dialog->objType, 1);
    QCOMPARE(chooser.dialog->formType, -1);
}

void tst_modalNewObjForm::enterAndReturnActLikeCreate_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void tst_modalNewObjForm::enterAndReturnActLikeCreate()
{
    QFETCH(int, key);
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.dialog->activateWindow();
    chooser.clickRow(5);
    QTest::keyClick(chooser.dialog.data(), Qt::Key(key));

    // The press animation takes 100 ms before the click.
    QTRY_COMPARE(chooser.finished.result, int(QDialog::Accepted));
    QCOMPARE(chooser.finished.objType, -1);
    QCOMPARE(chooser.finished.formType, 4);
}

void tst_modalNewObjForm::enterDoesNothingWhileCreateIsDisabled()
{
    DialogFixture fixture;
    Chooser chooser(fixture, true);
    QVERIFY(chooser.exposed);
    chooser.list()->setCurrentRow(2);
    QCOMPARE(chooser.list()->currentRow(), 2);
    QVERIFY(!chooser.button("ctrl_Ok")->isEnabled());
    QCOMPARE(chooser.description(), descriptions.at(2));

    QTest::keyClick(chooser.dialog.data(), Qt::Key_Return);
    QTest::qWait(250);
    QCOMPARE(chooser.finished.result, -1);
    QVERIFY(chooser.dialog->isVisible());
    QCOMPARE(chooser.dialog->formType, -1);
    QCOMPARE(chooser.dialog->fT_LinkTable, false);
}

void tst_modalNewObjForm::createWithoutCurrentRowChoosesNothing()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.list()->setCurrentRow(-1);
    QCOMPARE(chooser.description(), QString());
    chooser.create();

    QCOMPARE(chooser.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(chooser.dialog->objType, -1);
    QCOMPARE(chooser.dialog->formType, -1);
    QCOMPARE(chooser.dialog->fT_LinkTable, false);
}

void tst_modalNewObjForm::cancelChoosesNothing()
{
    DialogFixture fixture;
    Chooser chooser(fixture);
    QVERIFY(chooser.exposed);
    chooser.clickRow(2);
    QTest::mouseClick(chooser.button("ctrl_Cancel"), Qt::LeftButton);

    QCOMPARE(chooser.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(chooser.dialog->objType, -1);
    QCOMPARE(chooser.dialog->formType, -1);
    QCOMPARE(chooser.dialog->fT_LinkTable, false);
}

void tst_modalNewObjForm::opensAtItsModeSizeAndStoresItUnderItsName()
{
    DialogFixture fixture;
    {
        Chooser chooser(fixture);
        QCOMPARE(chooser.dialog->size(), QSize(720, 630)); // 60 % x 70 % of the window
        QTest::mouseClick(chooser.button("ctrl_Cancel"), Qt::LeftButton);
        QCOMPARE(fixture.host.savedDialogs, QStringList{QStringLiteral("modalNewObjForm=720x630")});
    }
    fixture.host.dialogSizes.insert(QStringLiteral("modalNewObjForm"), QSize(1500, 500));
    Chooser again(fixture);
    QCOMPARE(again.dialog->size(), QSize(1200, 500));
}

void tst_modalNewObjForm::textsAreTranslated()
{
    MarkedTranslator translator;
    translator.useMarked();
    DialogFixture fixture;
    Chooser chooser(fixture);
    const auto m = &MarkedTranslator::marked;
    QCOMPARE(chooser.dialog->windowTitle(), m(QStringLiteral("Create")));
    QCOMPARE(chooser.dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0),
             m(QStringLiteral("Create object/form")));
    const QStringList entries{QStringLiteral("Object"), QStringLiteral("Form of link"), QStringLiteral("Form of table"),
                              QStringLiteral("Form of results"), QStringLiteral("Form of balance"),
                              QStringLiteral("HTML form"), QStringLiteral("SMS-mailing form")};
    for (int row = 0; row < entries.size(); ++row)
        QCOMPARE(chooser.list()->item(row)->text(), m(entries.at(row)));
    QCOMPARE(chooser.button("ctrl_Ok")->text(), m(QStringLiteral("Create")));
    QCOMPARE(chooser.button("ctrl_Cancel")->text(), m(QStringLiteral("Cancel")));
    QCOMPARE(chooser.description(), m(descriptions.at(0)));
    chooser.list()->setCurrentRow(3);
    QCOMPARE(chooser.description(), m(descriptions.at(3)));
}

QTEST_MAIN(tst_modalNewObjForm)
#include "tst_modalnewobjform.moc"
