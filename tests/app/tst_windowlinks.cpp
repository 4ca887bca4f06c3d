// Every connection and call the program makes by name finds its signal,
// slot or method on the program's own classes: a renamed member would
// otherwise be noticed only as a warning on the console, and the feature
// would silently do nothing.
#include "app/formwindowfactory.h"
#include "app/mainwindow.h"
#include "app/windowlinks.h"
#include "designer/structure/sdiobjects.h"
#include "network/dadatahelper.h"
#include "network/morpherhelper.h"
#include "runtime/balance/avlistbal.h"
#include "runtime/balance/avlistemail.h"
#include "runtime/card/formmodal.h"
#include "runtime/filters/filterpanelcore.h"
#include "runtime/linklists/avlistlink.h"
#include "runtime/lists/arealist.h"
#include "runtime/pane/formsdi.h"
#include "runtime/picker/formselect.h"
#include "runtime/results/avlistresult.h"
#include "runtime/views/viewformbal.h"
#include "runtime/views/viewformemailnotify.h"
#include "runtime/views/viewformhtml.h"
#include "runtime/views/viewformlink.h"
#include "runtime/views/viewformresult.h"
#include "runtime/views/viewformsms.h"

#include <QTest>

namespace {
// A SIGNAL()/SLOT() text without its code character.
QByteArray signature(const char *named)
{
    // The SIGNAL() and SLOT() macros put one digit before the signature, so the text handed in
    // must come from one of them; a plain signature would lose its first letter here. Normalizing
    // drops spare blanks and turns const references into values, which is the form the meta-object
    // stores and compares.
    return QMetaObject::normalizedSignature(named + 1);
}

// The lookup also covers signals inherited from base classes and gives -1 when nothing matches. A
// slot of the same signature does not count.
bool hasSignal(const QMetaObject &meta, const char *named)
{
    return meta.indexOfSignal(signature(named)) >= 0;
}

// Only members declared as slots are found, inherited ones included; a method that is merely
// invokable fails this check.
bool hasSlot(const QMetaObject &meta, const char *named)
{
    return meta.indexOfSlot(signature(named)) >= 0;
}

// Takes a signature without the leading code character, unlike the two checks above. Signals,
// slots and invokable methods all count, so it suits calls made by name but does not tell which
// kind of member was found.
bool hasMethod(const QMetaObject &meta, const char *plain)
{
    return meta.indexOfMethod(QMetaObject::normalizedSignature(plain)) >= 0;
}

// Maps a window kind to the class whose members are looked up. The pointers refer to static
// objects, so nobody owns them. A kind without a case gives null, which toMainWindow() reports as
// a failure, so a new kind needs its own case here.
const QMetaObject *windowClass(int kind)
{
    switch (kind) {
    case FormWindowFactory::ObjectPane:
        return &formSdi::staticMetaObject;
    case FormWindowFactory::LinkView:
        return &viewFormLink::staticMetaObject;
    case FormWindowFactory::ResultView:
        return &viewFormResult::staticMetaObject;
    case FormWindowFactory::BalanceView:
        return &viewFormBal::staticMetaObject;
    case FormWindowFactory::HtmlView:
        return &viewFormHtml::staticMetaObject;
    case FormWindowFactory::SmsView:
        return &viewFormSMS::staticMetaObject;
    case FormWindowFactory::EmailNotifyView:
        return &viewFormEmailNotify::staticMetaObject;
    default:
        return nullptr;
    }
}
} // namespace

// Lets the test tables below store these pointers in columns and fetch them again; it has to stand
// outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(const QMetaObject *)

class tst_WindowLinks : public QObject
{
    Q_OBJECT
private slots:
    // The main-area windows of each kind and the main window.
    void toMainWindow()
    {
        // Counts the links seen over all the kinds. Without it the test would pass even if each
        // list came back empty, since the inner loop would then check nothing.
        int links = 0;
        // Relies on the kinds being numbered from 0 without gaps up to kindCount.
        for (int kind = 0; kind < FormWindowFactory::kindCount; ++kind) {
            const QMetaObject *window = windowClass(kind);
            QVERIFY(window);
            for (const NamedLink &link : windowLinks::toMainWindow(kind)) {
                ++links;
                // The class name is part of the failure message because several kinds may share a
                // signal name; adding 1 leaves the code character out of the text.
                QVERIFY2(hasSignal(*window, link.signal),
                         qPrintable(QStringLiteral("%1 %2").arg(window->className(), link.signal + 1)));
                QVERIFY2(hasSlot(MainWindow::staticMetaObject, link.slot), link.slot + 1);
            }
        }
        QVERIFY(links > 0);
    }

    // A card and the windows it talks to.
    void cardLinks_data()
    {
        // The column names and types must match the QFETCH lines in cardLinks() exactly, or the
        // fetch aborts the test.
        QTest::addColumn<const QMetaObject *>("sender");
        QTest::addColumn<const QMetaObject *>("receiver");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QByteArray>("slot");
        // The byte arrays keep the code character in front, because hasSignal() and hasSlot()
        // strip it themselves later.
        auto row = [](const char *name, const QMetaObject *from, const QMetaObject *to, const NamedLink &link) {
            QTest::newRow(name) << from << to << QByteArray(link.signal) << QByteArray(link.slot);
        };
        const QMetaObject *card = &formModal::staticMetaObject;
        row("request", card, &MainWindow::staticMetaObject, windowLinks::cardRequest());
        row("update of a pane", card, &formSdi::staticMetaObject, windowLinks::cardUpdate());
        row("update of a picker", card, &formSelect::staticMetaObject, windowLinks::cardUpdate());
        // The pane already has its own row above, so the loop begins at LinkView. Each remaining
        // kind must accept the same update link, as a card can be opened from a window of each of
        // these kinds.
        for (int kind = FormWindowFactory::LinkView; kind < FormWindowFactory::kindCount; ++kind)
            row(qPrintable(QStringLiteral("update of %1").arg(FormWindowFactory::kindName(kind))), card,
                windowClass(kind), windowLinks::cardUpdate());
        row("sub-record update", card, &viewFormLink::staticMetaObject, windowLinks::cardUpdateSub());
        row("cancel", card, &viewFormLink::staticMetaObject, windowLinks::cardCancel());
        row("initial record", card, &sdiObjects::staticMetaObject, windowLinks::cardValues());
        // The only row whose sender is not the card: here the view itself reports to the main
        // window.
        row("own window closed", &viewFormHtml::staticMetaObject, &MainWindow::staticMetaObject,
            windowLinks::viewClosed());
    }

    void cardLinks()
    {
        QFETCH(const QMetaObject *, sender);
        QFETCH(const QMetaObject *, receiver);
        QFETCH(QByteArray, signal);
        QFETCH(QByteArray, slot);
        // A missing signal stops the row before the slot is looked at, so one run may show only
        // the first of two wrong names.
        QVERIFY2(hasSignal(*sender, signal.constData()), signal.constData() + 1);
        QVERIFY2(hasSlot(*receiver, slot.constData()), slot.constData() + 1);
    }

    // The names the card and the lists use with the classes they meet.
    void namedCalls_data()
    {
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::addColumn<QByteArray>("method");
        auto row = [](const char *name, const QMetaObject *meta, const char *method) {
            QTest::newRow(name) << meta << QByteArray(method);
        };
        // The card's operations, on the web clients the main window makes.
        row("morpher call", &MorpherHelper::staticMetaObject, "TrySend(QString,int,QString,int)");
        // The result and the card's slot below carry the same parameter list, QString and int;
        // changing one side alone would break the pairing.
        row("morpher result", &MorpherHelper::staticMetaObject, "Result(QString,int)");
        row("card's morpher slot", &formModal::staticMetaObject, "macroMorpherResult(QString,int)");
        row("company call", &DadataHelper::staticMetaObject, "findByInn(QString,QString,QString,int)");
        row("company result", &DadataHelper::staticMetaObject, "Result(QString,QString)");
        row("card's company slot", &formModal::staticMetaObject, "macroDadataResult(QString,QString)");
        // A filter panel on a list's tab brings the list's first tab forward.
        row("filter applied", &filterPanelCore::staticMetaObject, "ApplyClicked()");
        // All five list classes must offer this method under one name, since a single by-name call
        // serves whichever list the panel sits on.
        row("object list", &areaList::staticMetaObject, "activateFirstTab()");
        row("link list", &avListLink::staticMetaObject, "activateFirstTab()");
        row("result list", &avListResult::staticMetaObject, "activateFirstTab()");
        row("balance list", &avListBal::staticMetaObject, "activateFirstTab()");
        row("e-mail list", &avListEmail::staticMetaObject, "activateFirstTab()");
    }

    void namedCalls()
    {
        QFETCH(const QMetaObject *, meta);
        QFETCH(QByteArray, method);
        // Builds a text such as "areaList::activateFirstTab()" so that a failure names both the
        // class and the missing method.
        const QString name = QStringLiteral("%1::%2").arg(meta->className(), QString::fromLatin1(method));
        QVERIFY2(hasMethod(*meta, method.constData()), qPrintable(name));
    }
};

// Only static meta-objects are read and no window is ever created, so the test runs without a GUI
// application or a display.
QTEST_GUILESS_MAIN(tst_WindowLinks)
#include "tst_windowlinks.moc"
