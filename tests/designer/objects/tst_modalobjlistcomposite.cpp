/*
 * Runs the composite-formula update of the object designer against a real project database and
 * checks the table rows, the host's recorded messages and the dialog's state. A test builds a
 * ComposedDesigner, puts a formula on field 9 of the dialog's edited copy, and raises the panel's
 * apply signal. A confirmed run continues on a worker, so those tests poll until the dialog
 * reports that it is idle before reading rows. The last two tests park the worker at its first
 * record through a pair of semaphores, which makes the busy state observable without timing
 * guesses.
 */
#include "core/enums.h"
#include "designer/objects/modalobjlist.h"
#include "model/fields/omcompositefield.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkcompositefield.h"
#include "tests/designer/objectdesignerfixture.h"
#include "tests/support/data/compositeproject.h"
#include "widgets/panelprogress.h"

#include <QLabel>
#include <QSemaphore>

namespace {

// The orders of the composite fixture, built in the pane's project.
struct ComposedDesigner {
    // Two link forms redefine the composite field with redefinedIn.
    explicit ComposedDesigner(int records = 5, bool redefinedIn = false)
    {
        CompositeProject::build(f.pane.project);
        // With redefinedIn false the condition fails at once and no form is added. The angle
        // brackets in the names let redefiningFormsAreNamed check that names are escaped inside
        // the HTML message.
        for (int id = 1; redefinedIn && id <= 2; ++id) {
            auto *form = static_cast<omFormLink *>(
                f.pane.project.addForm(1, id, QStringLiteral("Card<%1>").arg(id), 1));
            auto *entry = new omFormLinkCompositeField(9);
            entry->type = 9;
            entry->childObjId = 2;
            form->fields << omFormLinkField::Ptr(entry);
        }
        ok = f.open();
        // Rows go in from the highest id down, so writing in id order cannot be mistaken for
        // writing in insertion order. Record 5 gets f1 "45" and f2 "N5". The first failed insert
        // clears ok and ends the loop; zero records leaves the table empty.
        for (int id = records; ok && id >= 1; --id)
            ok = exec(QStringLiteral("INSERT INTO t1 (f0, f1, f2) VALUES (?, ?, ?)"),
                      {id, QString::number(40 + id), QStringLiteral("N%1").arg(id)});
    }
    bool exec(const QString &statement, const QVariantList &values = QVariantList())
    {
        return FixtureProject::exec(f.pane.project.db(), statement, values);
    }
    // Each row comes back as its columns joined by a bar, so record 1 with the label N1 reads
    // "1|N1".
    QStringList labels() { return FixtureProject::rows(f.pane.project.db(), "SELECT f0, f9 FROM t1 ORDER BY f0"); }
    // Sets the formula only on the object being edited, without saving, so a following apply()
    // works from unsaved input. It returns false if the setup or the opening of object 1 failed.
    bool design(const QString &formula)
    {
        if (!ok || !f.design(1))
            return false;
        auto *label = static_cast<omCompositeField *>(omObject::fieldById(&f.dialog->editedObject, 9));
        label->formula = formula;
        return true;
    }
    void apply() { emit f.dialog->fieldPanel->ApplyCompositeFormula(9); }
    // The worker tells `started` at the first record and waits there for `release`.
    void holdFirstRecord(QSemaphore &started, QSemaphore &release)
    {
        // The hook keeps references, so both semaphores must outlive the run, and it has to be
        // installed before apply(). Records after the first pass straight through.
        f.dialog->beforeRecord = [&started, &release](int n) {
            if (n == 1) {
                started.release();
                release.acquire();
            }
        };
    }
    bool finished() { return !f.dialog->isApplyingFormula(); }

    ObjectDesignerFixture f;
    bool ok = false;
};

// Frees the waiting worker when a test returns early from a failed check. On the normal path it
// merely adds one unused permit.
struct ReleaseOnExit {
    QSemaphore &latch;
    ~ReleaseOnExit() { latch.release(); }
};

QString progressText(modalObjList *dialog)
{
    // A missing label yields an empty string, so the comparison in the test fails instead of
    // dereferencing null.
    const QLabel *label = dialog->progressPanel->findChild<QLabel *>(QStringLiteral("labelTitle"));
    return label ? label->text() : QString();
}

} // namespace

class tst_ModalObjListComposite : public QObject
{
    Q_OBJECT

private slots:
    void yesWritesEveryRecordInIdOrder();
    void failingUpdateChangesNothing();
    void noTaskConnectionChangesNothing();
    void nothingIsAskedOrWritten_data();
    void nothingIsAskedOrWritten();
    void missingColumnRollsBack();
    void redefiningFormsAreNamed();
    void progressCountsRecords();
    void busyDialogRefusesToEnd();
};

void tst_ModalObjListComposite::yesWritesEveryRecordInIdOrder()
{
    ComposedDesigner d;
    QVERIFY(d.exec("CREATE TABLE seen (id INTEGER)"));
    // The trigger logs the id of every updated row, so the rowid order of seen is the order of the
    // writes, and a record written twice would show up twice.
    QVERIFY(d.exec("CREATE TRIGGER seen_update AFTER UPDATE ON t1 BEGIN INSERT INTO seen VALUES (NEW.f0); END"));
    // For record 1, Name is "N1" and Code is "41", which gives "N1" #41 with the quotes kept as
    // literal text.
    QVERIFY(d.design("\"[Name]\" #[Code]"));
    d.apply();
    QTRY_VERIFY(d.finished());
    QCOMPARE(d.f.pane.host.questionsAsked, 1);
    QCOMPARE(d.f.pane.host.titles.last(), QStringLiteral("Apply formula"));
    QCOMPARE(d.f.pane.host.messages.last(), QStringLiteral("5 records will be updated. Continue?"));
    QCOMPARE(d.f.pane.host.questionDefaults.last(), true);
    QCOMPARE(d.labels(), QStringList({"1|\"N1\" #41", "2|\"N2\" #42", "3|\"N3\" #43", "4|\"N4\" #44",
                                      "5|\"N5\" #45"}));
    QCOMPARE(FixtureProject::rows(d.f.pane.project.db(), "SELECT id FROM seen ORDER BY rowid"),
             QStringList({"1", "2", "3", "4", "5"}));
    QVERIFY(!d.f.pane.host.messages.contains(QStringLiteral("Database update failed.")));
    QVERIFY(d.f.pane.host.taskConnections.last().startsWith(QStringLiteral("composite_apply_")));
}

void tst_ModalObjListComposite::failingUpdateChangesNothing()
{
    ComposedDesigner d;
    QVERIFY(d.exec("UPDATE t1 SET f9 = 'old'"));
    // Only record 5 is refused. As records are written in id order, 1 to 4 have already changed by
    // then, so finding "old" everywhere proves a rollback and not just an early stop.
    QVERIFY(d.exec("CREATE TRIGGER refuse BEFORE UPDATE ON t1 WHEN NEW.f0 = 5 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    QVERIFY(d.design("[Name]"));
    d.apply();
    QTRY_VERIFY(d.finished());
    QCOMPARE(d.labels(), QStringList({"1|old", "2|old", "3|old", "4|old", "5|old"}));
    QCOMPARE(d.f.pane.host.messages.last(), QStringLiteral("Database update failed."));
    QCOMPARE(d.f.pane.host.messageKinds.last(), 0);
}

void tst_ModalObjListComposite::noTaskConnectionChangesNothing()
{
    ComposedDesigner d;
    QVERIFY(d.exec("UPDATE t1 SET f9 = 'old'"));
    d.f.pane.host.taskDatabaseFails = true;
    QVERIFY(d.design("[Name]"));
    d.apply();
    QTRY_VERIFY(d.finished());
    QCOMPARE(d.labels(), QStringList({"1|old", "2|old", "3|old", "4|old", "5|old"}));
    QCOMPARE(d.f.pane.host.messages.last(), QStringLiteral("Database update failed."));
}

void tst_ModalObjListComposite::nothingIsAskedOrWritten_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("answer no") << "no";
    QTest::newRow("no records") << "empty";
    QTest::newRow("new object") << "new";
    QTest::newRow("remote project") << "remote";
}

void tst_ModalObjListComposite::nothingIsAskedOrWritten()
{
    QFETCH(QString, situation);
    ComposedDesigner d(situation == "empty" ? 0 : 3);
    QVERIFY(d.ok);
    if (situation == "new") {
        QVERIFY(d.f.design(-1));
    } else {
        QVERIFY(d.design("[Name]"));
    }
    d.f.pane.host.questionAnswer = situation != "no";
    d.f.pane.host.local = situation != "remote";
    const QStringList before = d.labels();
    d.apply();
    // Checked without polling: in these four situations apply() must have settled the matter
    // before it returns.
    QVERIFY(d.finished());
    // Only the "no" case gets as far as the question; the other three stop before it.
    QCOMPARE(d.f.pane.host.questionsAsked, situation == "no" ? 1 : 0);
    QCOMPARE(d.labels(), before);
    QVERIFY(!d.f.dialog->progressPanel->isVisible());
}

void tst_ModalObjListComposite::missingColumnRollsBack()
{
    ComposedDesigner d;
    QVERIFY(d.exec("UPDATE t1 SET f9 = 'old'"));
    // Opens the dialog with an empty formula first, because the real one needs the full name of a
    // field that is added next.
    QVERIFY(d.design(QString()));
    // The new field exists only in the edited object, so t1 has no column for it and the update
    // fails in SQL.
    d.f.add(Enums::FT_String);
    const QString added = d.f.dialog->editedObject.fields.last()->fullName();
    static_cast<omCompositeField *>(omObject::fieldById(&d.f.dialog->editedObject, 9))->formula =
        QStringLiteral("[Name] [%1]").arg(added);
    d.apply();
    QTRY_VERIFY(d.finished());
    QCOMPARE(d.labels(), QStringList({"1|old", "2|old", "3|old", "4|old", "5|old"}));
    const QStringList &messages = d.f.pane.host.messages;
    QCOMPARE(messages.last(), QStringLiteral("Database update failed."));
    QVERIFY2(messages.at(messages.size() - 2).contains(QStringLiteral("no such column")),
             qPrintable(messages.join(" / ")));
}

void tst_ModalObjListComposite::redefiningFormsAreNamed()
{
    ComposedDesigner d(5, true);
    QVERIFY(d.design("[Name]"));
    // Declining keeps the run from starting, so the question text can be checked without waiting
    // for a worker.
    d.f.pane.host.questionAnswer = false;
    d.apply();
    QCOMPARE(d.f.pane.host.questionsAsked, 1);
    QCOMPARE(d.f.pane.host.messages.last(),
             QStringLiteral("Composite field is <b>redefined</b> in form Card&lt;1&gt;!\n"
                            "Composite field is <b>redefined</b> in form Card&lt;2&gt;!\n"
                            "5 records will be updated. Continue?"));
}

void tst_ModalObjListComposite::progressCountsRecords()
{
    // Declaration order matters here: locals are destroyed in reverse, so the guard releases
    // first, then the dialog goes, and the semaphores it refers to go last.
    QSemaphore started, release;
    ComposedDesigner d(3);
    // A failing check must not leave the worker waiting for the dialog's end.
    ReleaseOnExit guard{release};
    QVERIFY(d.design("[Name]"));
    d.holdFirstRecord(started, release);
    d.apply();
    QVERIFY(d.f.dialog->progressPanel->isVisible());
    QCOMPARE(progressText(d.f.dialog.get()), QStringLiteral("Processing record 1 of 3"));
    QVERIFY(started.tryAcquire(1, 5000));
    release.release();
    QTRY_VERIFY(d.finished());
    // Refreshes the text by hand, so the final count does not depend on when a timer last fired.
    d.f.dialog->progressTimeout();
    QCOMPARE(progressText(d.f.dialog.get()), QStringLiteral("Processing record 3 of 3"));
    QVERIFY(!d.f.dialog->progressPanel->isVisible());
    // QWIDGETSIZE_MAX is Qt's default maximum, so this shows that no size limit is left on the
    // dialog after the run.
    QCOMPARE(d.f.dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(d.labels(), QStringList({"1|N1", "2|N2", "3|N3"}));
}

void tst_ModalObjListComposite::busyDialogRefusesToEnd()
{
    QSemaphore started, release;
    ComposedDesigner d(2);
    // A failing check must not leave the worker waiting for the dialog's end.
    ReleaseOnExit guard{release};
    QVERIFY(d.design("[Code]"));
    d.holdFirstRecord(started, release);
    d.apply();
    QVERIFY(started.tryAcquire(1, 5000));
    modalObjList *dialog = d.f.dialog.get();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::keyClick(dialog, Qt::Key_Enter);
    QTest::keyClick(dialog, Qt::Key_S, Qt::ControlModifier);
    // Those keys click Save once its press animation ends: that click lands
    // while the worker still holds the run.
    QTRY_VERIFY(!d.f.button("ctrl_Save")->isDown());
    // After the keyboard, the direct ways of ending the dialog are tried while the worker is still
    // held.
    dialog->saveAndClose();
    dialog->reject();
    dialog->accept();
    QVERIFY(!dialog->close());
    QVERIFY(dialog->isVisible());
    QVERIFY(d.f.saved.isEmpty());
    // An accepted dialog would report 1. A rejected one also reports 0, which is why visibility is
    // checked as well.
    QCOMPARE(dialog->result(), 0);
    release.release();
    QTRY_VERIFY(d.finished());
    QCOMPARE(d.labels(), QStringList({"1|41", "2|42"}));
    // The same dialog must save and hide normally once the run is over, so the refusal is only
    // temporary.
    d.f.save();
    QCOMPARE(d.f.saved.size(), 1);
    QVERIFY(dialog->isHidden());
}

QTEST_MAIN(tst_ModalObjListComposite)
#include "tst_modalobjlistcomposite.moc"
