// The main window's openers with the program's own record card.
#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "designer/structure/sdiobjects.h"
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "runtime/card/formmodal.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/tapforms.h"
#include "tests/support/gui/tapwindow.h"

#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// The enum is unscoped so that its values pass as plain ints. They return in names the tests look
// up: 12 is table t12, button tool_12 and card formModal_12.
enum Ids { Clients = 12, Photos = 14, LinkForm = 30, ResultForm = 31 };

// The single-user project "Shop" with tap windows for the main area and the
// program's record card over them.
struct Shop
{
    // The order matters: the structure, the tables and the record are written first, then the ini
    // names the project, and only then does the window start on it.
    Shop()
    {
        omObject *clients = project.addObject(Clients, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        // Town goes to tab 2 so that the Clients card has a second tab; openedFromAnOpener opens
        // the card on it.
        project.addField(clients, 1, 2, QStringLiteral("Town"))->tab = 2;
        // Photos has two fields of the same type 22, the case singleFileNeedsOneFileField is
        // about.
        omObject *photos = project.addObject(Photos, QStringLiteral("Photos"));
        project.addField(photos, 22, 1, QStringLiteral("Picture"));
        project.addField(photos, 22, 2, QStringLiteral("Thumbnail"));
        project.addForm(Enums::Form_Link, LinkForm, QStringLiteral("Links"), Clients);
        project.addForm(Enums::Form_Result, ResultForm, QStringLiteral("Results"), Clients);
        // The chain stops at the first step that fails. The result is kept in ready, which each
        // test checks before it uses the window.
        ready = project.writeStructure() && project.createTables()
                && FixtureProject::exec(project.db(), QStringLiteral("INSERT INTO t12 (f0, f1) VALUES (1, 'Cleo')"));
        fixture.setIni(QStringLiteral("DB"), project.name);
        window = fixture.start();
        taps = std::make_unique<TapForms>(window);
        // The tests need the real card over tap windows, so the program's card maker is set after
        // the taps are in place and before a test opens anything.
        window->formFactory().setCardMaker(FormWindowFactory::recordCardMaker());
    }

    // Opens a form as a user does, by its tool button, and hands back the tap window made for it.
    // A missing button gives null, which the callers catch with QVERIFY.
    TapWindow *click(int id)
    {
        auto *entry = window->findChild<QToolButton *>(QStringLiteral("tool_%1").arg(id));
        if (!entry)
            return nullptr;
        QTest::mouseClick(entry, Qt::LeftButton);
        return taps->window(id);
    }
    ScriptedInteraction &interaction() { return fixture.interaction; }
    // Cards are looked up as children of the main window, so one that was made but not shown is
    // found too.
    QList<formModal *> cards() const { return window->findChildren<formModal *>(); }

    // Members are destroyed in reverse order: the taps go first, then the project, and the fixture
    // with its main window last.
    MainWindowFixture fixture;
    FixtureProject project{QStringLiteral("Shop")};
    MainWindow *window = nullptr;
    std::unique_ptr<TapForms> taps;
    bool ready = false;
};

// deleteLater only posts an event, and the tests run no event loop that would deliver it. Sending
// the DeferredDelete events by hand lets a test check right away that a card is gone.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The text form is needed for the string-based connect to the picker's signal. Its argument types
// must match the slot's, or connect fails at run time and not when compiling.
const char *const openModal7 = SLOT(openModal(int, int, int, QList<int>, int, bool, int));
} // namespace

class tst_FormModalMaker : public QObject
{
    Q_OBJECT

private slots:
    void theProgramRegistersTheCard();
    void openedFromAnOpener_data();
    void openedFromAnOpener();
    void cancelReachesTheLinkView();
    void unknownObjectOpensNothing();
    void autoSaveFromAView();
    void autoSaveFromAPaneMakesNothing();
    void singleFileNeedsOneFileField();
    void constructorCardKeepsItsIndex();
};

// The factory here is a fresh one on which nobody called setCardMaker, so a maker must already be
// registered for the check to hold.
void tst_FormModalMaker::theProgramRegistersTheCard()
{
    FormWindowFactory factory;
    QVERIFY(factory.canCreateCard());
}

void tst_FormModalMaker::openedFromAnOpener_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("object pane") << "formSdi";
    QTest::newRow("form view") << "viewForm";
    QTest::newRow("record picker") << "formSelect";
}

// The same request is sent from three kinds of opener and must end in the same card. The checks
// run in two places: inside the scripted dialog while the card is open, and after the emit once it
// has closed.
void tst_FormModalMaker::openedFromAnOpener()
{
    QFETCH(QString, opener);
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *from = nullptr;
    std::unique_ptr<TapWindow> picker;
    if (opener == "formSdi") {
        from = shop.click(Clients);
    } else if (opener == "viewForm") {
        from = shop.click(ResultForm);
    } else {
        // The main window does not make this picker, so its signal is connected by hand. The
        // unique_ptr keeps it alive until the end of the test, as from is only a plain pointer to
        // it.
        picker = std::make_unique<TapWindow>(opener, Clients);
        connect(picker.get(), SIGNAL(OpenModal(int, int, int, QList<int>, int, bool, int)), shop.window, openModal7);
        from = picker.get();
    }
    QVERIFY(from);
    QPointer<formModal> card;
    // The handler must be set before the emit below, since the card opens and closes within that
    // emit. Its return value is the dialog's result.
    shop.interaction().expectDialog([&](QDialog *dialog) {
        card = qobject_cast<formModal *>(dialog);
        if (!card)
            return int(QDialog::Rejected);
        // QCOMPARE and QVERIFY leave the function with a bare return when they fail, which a
        // lambda returning int cannot do. The inner void lambda takes that return, and the outer
        // one still gives a result that closes the dialog.
        [&] {
            QCOMPARE(card->objectName(), QString("formModal_12"));
            QCOMPARE(card->windowTitle(), QString("Clients"));
            QCOMPARE(card->mode, int(formModal::ModeEdit));
            QCOMPARE(card->recId, 3);
            // The opener counts tabs from 1 and the card from 0: {1, 2} becomes {0, 1}, and the
            // active tab 2 becomes index 1.
            QCOMPARE(card->visibleTabs, (QList<int>{0, 1}));
            QCOMPARE(card->findChild<QTabWidget *>("tabWidget")->currentIndex(), 1);
            QVERIFY(shop.window->trackedDialogs.contains(card.data()));
            // Its requests take the main window's road and remember it.
            emit card->RequestData(Enums::RC_FormData, QByteArray("12||;L||;t12||;12||.0||:12||.1||;||;||;"), true);
            QCOMPARE(shop.window->requester.data(), card.data());
            QCOMPARE(shop.window->requesterKind, 3);
            // A save tells the opener.
            emit card->UpdateCaller(false, Clients, 3);
        }();
        return int(QDialog::Accepted);
    });
    // Object 12, record 3, tabs 1 and 2 with tab 2 in front. When the emit returns, the whole life
    // of the dialog is over.
    emit from->OpenModal(-1, Clients, 3, {1, 2}, 2, false, -1);
    QVERIFY(shop.interaction().allUsed());
    QCOMPARE(shop.interaction().dialogs().size(), 1);
    QCOMPARE(shop.interaction().dialogs().first().objectName, QString("formModal_12"));
    // The three values of UpdateCaller, false, 12 and 3, arrive at the opener in this order, the
    // bool written as 0.
    QVERIFY(from->calls.contains("AfterAddEdit 0 12 3"));
    // Once finished it is forgotten and goes.
    QVERIFY(shop.window->trackedDialogs.isEmpty());
    deleteLaterNow();
    // The QPointer turns null when the card is deleted, so this proves the deletion and not just
    // the closing.
    QVERIFY(!card);
    QVERIFY(shop.cards().isEmpty());
}

void tst_FormModalMaker::cancelReachesTheLinkView()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    QPointer<formModal> card;
    shop.interaction().expectDialog([&](QDialog *dialog) {
        card = qobject_cast<formModal *>(dialog);
        if (card) {
            [&] {
                QCOMPARE(card->parentObjId, int(Clients));
                QCOMPARE(card->parentRecId, 5);
            }();
            // The click on the card's own button is what has to reach the view; the Rejected
            // returned below is only the handler's answer.
            QTest::mouseClick(card->findChild<QToolButton *>("ctrl_Cancel"), Qt::LeftButton);
        }
        return int(QDialog::Rejected);
    });
    // This longer form of the signal also names the parent, object 12 and record 5, which the card
    // shows as parentObjId and parentRecId. The false after them asks for an ordinary card, not an
    // auto-saving one.
    emit view->OpenModal(-1, Clients, 2, {1}, 1, false, Clients, 5, false, {});
    QVERIFY(shop.interaction().allUsed());
    QVERIFY(view->calls.contains("cancelModal 12 2"));
    deleteLaterNow();
    QVERIFY(!card);
}

void tst_FormModalMaker::unknownObjectOpensNothing()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    // No object of the Shop project has the id 99. No dialog is scripted either, and the checks
    // below see that no card was made or left tracked.
    emit pane->OpenModal(-1, 99, 1, {1}, 1, false, -1);
    QVERIFY(shop.interaction().dialogs().isEmpty());
    QVERIFY(shop.cards().isEmpty());
    QVERIFY(shop.window->trackedDialogs.isEmpty());
}

void tst_FormModalMaker::autoSaveFromAView()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    // The same signal as in cancelReachesTheLinkView with the flag after the parent record set to
    // true: the card is made to save by itself.
    emit view->OpenModal(-1, Clients, 4, {1}, 1, false, Clients, 5, true, {});
    QVERIFY(shop.interaction().dialogs().isEmpty());
    QCOMPARE(shop.cards().size(), 1);
    formModal *card = shop.cards().first();
    // An auto-saving card exists without the user seeing it: fully transparent, not shown, and not
    // among the tracked dialogs.
    QCOMPARE(card->windowOpacity(), 0.0);
    QVERIFY(!card->isVisible());
    QVERIFY(card->autoSave);
    QCOMPARE(card->parentRecId, 5);
    QCOMPARE(card->recId, 4);
    QVERIFY(!shop.window->trackedDialogs.contains(card));
    emit card->UpdateCaller(true, Clients, 4);
    QVERIFY(view->calls.contains("AfterAddEdit 1 12 4"));
    // Finishing ends it.
    QPointer<formModal> gone(card);
    // The card was not shown, yet accept has to lead to its deletion; otherwise each automatic
    // save would leave a card behind.
    card->accept();
    deleteLaterNow();
    QVERIFY(!gone);
}

void tst_FormModalMaker::autoSaveFromAPaneMakesNothing()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *pane = shop.click(Clients);
    QVERIFY(pane);
    // The arguments are those of autoSaveFromAView. Only the sender differs, an object pane in
    // place of a link view, and that alone decides that no card is made.
    emit pane->OpenModal(-1, Clients, 4, {1}, 1, false, Clients, 5, true, {});
    QVERIFY(shop.cards().isEmpty());
    QVERIFY(shop.interaction().dialogs().isEmpty());
}

void tst_FormModalMaker::singleFileNeedsOneFileField()
{
    Shop shop;
    QVERIFY(shop.ready);
    TapWindow *view = shop.click(LinkForm);
    QVERIFY(view);
    // Photos has two file fields: a record per file has nowhere to go.
    emit view->OpenModalSub(-1, Photos, -1, {1}, 1, false, Clients, 1, true);
    QVERIFY(shop.cards().isEmpty());
    QVERIFY(shop.window->trackedDialogs.isEmpty());
    QVERIFY(shop.interaction().dialogs().isEmpty());
    // The one window on the stack is the link view opened by the click; the refused request added
    // none.
    QCOMPARE(shop.window->windowStack.size(), 1);
}

void tst_FormModalMaker::constructorCardKeepsItsIndex()
{
    Shop shop;
    QVERIFY(shop.ready);
    QPointer<formModal> card;
    // The card opened from the structure pane takes the same dialog road, so it is checked from
    // inside the scripted dialog as well.
    shop.interaction().expectDialog([&](QDialog *dialog) {
        card = qobject_cast<formModal *>(dialog);
        if (card) {
            [&] {
                QVERIFY(card->constructorMode);
                QVERIFY(!card->autoSave);
                QCOMPARE(card->recId, 2);
                // The key 1 of the map sent below gives the allowed tab 1, counted from 1, while
                // visibleTabs holds the same tab as 0.
                QCOMPARE(card->allowedTabs, QList<int>{1});
                QCOMPARE(card->visibleTabs, QList<int>{0});
                QCOMPARE(card->windowTitle(), QString("Clients"));
            }();
        }
        return int(QDialog::Rejected);
    });
    // The last argument, 2, has to arrive unchanged in the card's recId.
    emit shop.window->structurePane->OpenModal(Clients, {{1, QStringLiteral("x")}}, 2);
    QVERIFY(shop.interaction().allUsed());
    // At this point the card may be deleted already or only closed, and both are accepted. After
    // deleteLaterNow it must be gone.
    QVERIFY(card.isNull() || !card->isVisible());
    deleteLaterNow();
    QVERIFY(!card);
}

QTEST_MAIN(tst_FormModalMaker)
#include "tst_formmodalmaker.moc"
