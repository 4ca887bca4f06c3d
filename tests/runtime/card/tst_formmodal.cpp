// The record card window: construction, tabs, numbering, keys and closing.
#include "runtime/card/formmodal.h"

#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "runtime/card/formmodalpage.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"
#include "widgets/escapekeyeater.h"
#include "widgets/panelprogress.h"

#include <QBoxLayout>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
enum { Clients = 12, LinkForm = 30 };

// The project "Shop" with the object "Clients" (12) and a host that knows it.
struct Shop
{
    explicit Shop(const std::function<void(FixtureProject &, omObject *)> &build = {})
    {
        clients = project.addObject(Clients, QStringLiteral("Clients"));
        if (build)
            build(project, clients);
        else
            project.addField(clients, 1, 1, QStringLiteral("Name"));
        project.addForm(1, LinkForm, QStringLiteral("Client links"), Clients);
        project.registerIn(host);
        for (omForm *form : qAsConst(project.structure.forms))
            host.forms.insert(form->id, form);
        host.project = project.name;
        host.escapeEater = &eater;
        host.window = &mainWidget;
    }

    // A card as the main window builds it; it deletes itself when it closes.
    formModal *card(const QList<int> &tabs = {1}, int activeTab = 1, int formId = -1, bool autoSave = false)
    {
        return new formModal(&host, formId, Clients, tabs, activeTab, autoSave, false, false);
    }

    TempHome home;
    FixtureProject project{QStringLiteral("Shop")};
    FakeHost host;
    escapeKeyEater eater;
    omObject *clients = nullptr;
    // The cards' parent: cards left open go before the host does.
    QWidget mainWidget;
};

omField *fieldOn(FixtureProject &project, omObject *object, int id, int tab, int display = 1, int type = 1)
{
    omField *field = project.addField(object, type, id);
    field->tab = tab;
    field->display = display;
    return field;
}

QTabWidget *tabsOf(QWidget *card)
{
    return card->findChild<QTabWidget *>("tabWidget");
}

QToolButton *button(QWidget *card, const char *name)
{
    return card->findChild<QToolButton *>(name);
}

// Shows the card as the active window, with an editor on its first page that
// the card watches as card building does.
QLineEdit *showWithEditor(formModal *card, QLineEdit::EchoMode echo = QLineEdit::Normal)
{
    auto *page = new formModalPage(card);
    card->findChild<QVBoxLayout *>("scrollContentsLayout1")->addWidget(page);
    auto *editor = new QLineEdit(page);
    editor->setObjectName("edit_1");
    editor->setEchoMode(echo);
    page->addWidget(editor);
    card->watchEditor(editor);
    card->show();
    card->activateWindow();
    editor->setFocus();
    return editor;
}

void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class tst_FormModal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designedForm();
    void tabs_data();
    void tabs();
    void tabTitlesAndIcons();
    void unnamedTabKeepsItsNumber();
    void windowTitle();
    void numberingSections_data();
    void numberingSections();
    void fieldTables();
    void modes_data();
    void modes();
    void autoSaveCardIsInvisible();
    void returnClicksSaveOnce();
    void saveKeySequenceClicksSave();
    void shiftEscapeCancels();
    void closeBoxRejectsWithoutCancel();
    void escapeInAnEditorKeepsTheCardOpen();
    void unlockOnlyForALockedRemoteRecord_data();
    void unlockOnlyForALockedRemoteRecord();
    void passwordEchoWhileFocused();
};

void tst_FormModal::designedForm()
{
    Shop shop([](FixtureProject &project, omObject *object) {
        for (int tab = 1; tab <= 8; ++tab)
            fieldOn(project, object, tab, tab);
    });
    QPointer<formModal> card = shop.card({1, 2, 3, 4, 5, 6, 7, 8});
    QCOMPARE(card->objectName(), QString("formModal_12"));
    QVERIFY(card->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(card->parentWidget(), shop.host.window);
    QTabWidget *tabs = tabsOf(card);
    QCOMPARE(tabs->count(), 8);
    QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(card->findChild<QVBoxLayout *>("workLayout")->spacing(), 9);
    QCOMPARE(card->findChild<QVBoxLayout *>("vl_Main")->contentsMargins(), QMargins(0, 0, 0, 0));
    for (int n = 1; n <= 8; ++n) {
        const QString number = QString::number(n);
        QCOMPARE(tabs->widget(n - 1)->objectName(), "tab" + number);
        QCOMPARE(tabs->tabText(n - 1), number);
        QVERIFY(!tabs->tabIcon(n - 1).isNull());
        auto *area = card->findChild<QScrollArea *>("scrollArea" + number);
        QVERIFY(area);
        QCOMPARE(area->accessibleName(), QString("transparent"));
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(area->widgetResizable());
        QCOMPARE(area->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QCOMPARE(area->widget()->objectName(), "scrollDetailWidgetContents" + number);
        QCOMPARE(area->widget()->accessibleName(), QString("transparent"));
        auto *contents = card->findChild<QVBoxLayout *>("scrollContentsLayout" + number);
        QCOMPARE(contents->spacing(), 9);
        QCOMPARE(contents->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(contents->parentWidget(), area->widget());
        QVERIFY(card->findChild<QVBoxLayout *>("tabLayout_" + number));
    }
    QWidget *panel = card->findChild<QWidget *>("controlPanel");
    QCOMPARE(panel->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    auto *row = card->findChild<QHBoxLayout *>("horizontalLayout_6");
    QCOMPARE(row->spacing(), 2);
    QCOMPARE(row->contentsMargins().top(), 0);
    QCOMPARE(row->contentsMargins().bottom(), 0);
    QCOMPARE(row->indexOf(button(card, "ctrl_Save")), 1);
    QCOMPARE(row->indexOf(button(card, "ctrl_Cancel")), 2);
    for (const char *name : {"ctrl_Save", "ctrl_Cancel"}) {
        QToolButton *b = button(card, name);
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QCOMPARE(b->accessibleName(), QString("menu"));
        QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(button(card, "ctrl_Save")->text(), QString("Save"));
    QCOMPARE(button(card, "ctrl_Cancel")->text(), QString("Cancel"));
    QVERIFY(card->progressPanel && card->progressPanel->parent() == card && card->progressPanel->isHidden());
    QVERIFY(card->exportHelper && card->exportHelper->parent() == card);
    QCOMPARE(card->recId, -1);
    QCOMPARE(card->parentObjId, -1);
    QVERIFY(!card->focusWidget);
    delete card;
}

void tst_FormModal::tabs_data()
{
    // Field tabs and display modes as "tab:display" per field.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<int>("activeTab");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QStringList>("tabNames");
    QTest::addColumn<int>("current");
    QTest::newRow("allowed tabs without fields") << QStringList{"1:1", "1:2"} << QList<int>{2, 3} << 2
                                                 << QList<int>{} << QStringList{} << -1;
    QTest::newRow("all hidden on an allowed tab")
        << QStringList{"1:1", "2:3", "2:3", "3:2"} << QList<int>{1, 2, 3} << 1 << QList<int>{0, 2}
        << QStringList{"tab1", "tab3"} << 0;
    QTest::newRow("one shown among hidden") << QStringList{"2:3", "2:1"} << QList<int>{2} << 2 << QList<int>{1}
                                            << QStringList{"tab2"} << 0;
    QTest::newRow("active tab 3 of [1, 3]") << QStringList{"1:1", "2:1", "3:1"} << QList<int>{1, 3} << 3
                                            << QList<int>{0, 2} << QStringList{"tab1", "tab3"} << 1;
    QTest::newRow("active tab not kept") << QStringList{"1:1", "3:1", "5:1"} << QList<int>{1, 3, 5} << 4
                                         << QList<int>{0, 2, 4} << QStringList{"tab1", "tab3", "tab5"} << 0;
    QTest::newRow("last tab") << QStringList{"1:1", "8:1"} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << 8
                              << QList<int>{0, 7} << QStringList{"tab1", "tab8"} << 1;
    QTest::newRow("nothing allowed") << QStringList{"1:1"} << QList<int>{} << 1 << QList<int>{} << QStringList{}
                                     << -1;
}

void tst_FormModal::tabs()
{
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, allowed);
    QFETCH(int, activeTab);
    QFETCH(QList<int>, visible);
    QFETCH(QStringList, tabNames);
    QFETCH(int, current);
    Shop shop([&fields](FixtureProject &project, omObject *object) {
        int id = 1;
        for (const QString &field : fields)
            fieldOn(project, object, id++, field.section(':', 0, 0).toInt(), field.section(':', 1).toInt());
    });
    std::unique_ptr<formModal> card(shop.card(allowed, activeTab));
    QCOMPARE(card->visibleTabs, visible);
    QCOMPARE(card->initialVisibleTabs, visible);
    QCOMPARE(card->allowedTabs, allowed);
    QTabWidget *tabs = tabsOf(card.get());
    QStringList shown;
    for (int i = 0; i < tabs->count(); ++i)
        shown << tabs->widget(i)->objectName();
    QCOMPARE(shown, tabNames);
    QCOMPARE(tabs->currentIndex(), current);
    QCOMPARE(card->pageByTab.keys().size(), visible.size());
    for (int index : visible) {
        QCOMPARE(card->pageByTab.value(index)->objectName(), QString("tab%1").arg(index + 1));
        QCOMPARE(card->tabTitles.value(index), QString::number(index + 1));
    }
}

void tst_FormModal::unnamedTabKeepsItsNumber()
{
    Shop shop([](FixtureProject &project, omObject *object) {
        object->tabTitles = QStringLiteral("Main,, Extra");
        fieldOn(project, object, 1, 1);
        fieldOn(project, object, 2, 2);
        fieldOn(project, object, 3, 3);
    });
    std::unique_ptr<formModal> card(shop.card({1, 2, 3}));
    QTabWidget *tabs = tabsOf(card.get());
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("Main"));
    QCOMPARE(tabs->tabText(1), QString("2"));
    QCOMPARE(tabs->tabText(2), QString("Extra"));
}

void tst_FormModal::tabTitlesAndIcons()
{
    Shop shop([](FixtureProject &project, omObject *object) {
        object->tabTitles = QStringLiteral("Main, Photos ,Extra");
        fieldOn(project, object, 1, 1);
        fieldOn(project, object, 2, 2);
        fieldOn(project, object, 3, 4);
    });
    const QString resources = QDir(shop.project.folder()).filePath("_resource");
    QVERIFY(!QDir(resources).exists());
    std::unique_ptr<formModal> plain(shop.card({1, 2, 4}));
    // The folder is made when missing.
    QVERIFY(QDir(resources).exists());
    QVERIFY(plain->resourceImages.isEmpty());

    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(QDir(resources).filePath("~photos.png")));
    const QSize keptIconSize = uiPrefs::iconSize;
    uiPrefs::iconSize = QSize(16, 16);
    std::unique_ptr<formModal> card(shop.card({1, 2, 4}));
    uiPrefs::iconSize = keptIconSize;
    QCOMPARE(card->resourceImages.keys(), QStringList{"photos"});
    QCOMPARE(card->resourceImages.value("photos"), QDir(resources).filePath("~photos.png"));

    QTabWidget *tabs = tabsOf(card.get());
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("Main"));
    QCOMPARE(tabs->tabText(1), QString("Photos"));
    QCOMPARE(tabs->tabText(2), QString("4"));
    QCOMPARE(card->tabTitles.value(1), QString("Photos"));
    QCOMPARE(card->tabTitles.value(3), QString("4"));
    // The tab named after the image shows it, at the program's icon height.
    const QIcon photos = tabs->tabIcon(1);
    QCOMPARE(photos.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(photos.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    const QImage detail = QIcon(":/tool/img/tool/detail.png").pixmap(16, 16).toImage();
    QCOMPARE(tabs->tabIcon(0).pixmap(16, 16).toImage(), detail);
    QCOMPARE(tabs->tabIcon(2).pixmap(16, 16).toImage(), detail);
}

void tst_FormModal::windowTitle()
{
    Shop shop;
    std::unique_ptr<formModal> withForm(shop.card({1}, 1, LinkForm));
    QCOMPARE(withForm->windowTitle(), QString("Client links"));
    QCOMPARE(withForm->form, shop.host.forms.value(LinkForm));
    std::unique_ptr<formModal> without(shop.card({1}, 1, -1));
    QCOMPARE(without->windowTitle(), QString("Clients"));
    QVERIFY(!without->form);
    // A form id the structure does not hold counts as none.
    std::unique_ptr<formModal> unknown(shop.card({1}, 1, 99));
    QCOMPARE(unknown->windowTitle(), QString("Clients"));
}

void tst_FormModal::numberingSections_data()
{
    QTest::addColumn<int>("ni");
    QTest::addColumn<int>("dec");
    QTest::addColumn<int>("maxDep");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("dependent");
    QTest::newRow("ni 2") << 2 << 0 << -1 << "12||;t12||;2||;5||,2||,0" << "";
    QTest::newRow("ni 2 with max_dep") << 2 << 1 << 7 << "12||;t12||;2||;5||,2||,1" << "";
    QTest::newRow("ni 1") << 1 << 2 << -1 << "12||;t12||;2||;5||,1||,2" << "";
    QTest::newRow("ni 1 with max_dep") << 1 << 0 << 7 << ""
                                       << "12||;t12||;2||;5||,1||,0||,7||,#depFieldRecId#";
    QTest::newRow("ni 0") << 0 << 0 << 7 << "" << "";
}

void tst_FormModal::numberingSections()
{
    QFETCH(int, ni);
    QFETCH(int, dec);
    QFETCH(int, maxDep);
    QFETCH(QString, plain);
    QFETCH(QString, dependent);
    Shop shop([=](FixtureProject &project, omObject *object) {
        fieldOn(project, object, 7, 1, 1, 1);
        auto *number = static_cast<omNumberField *>(fieldOn(project, object, 5, 1, 1, 2));
        number->initialKind = ni;
        number->decimals = dec;
        number->maxDependsOn = maxDep;
    });
    std::unique_ptr<formModal> card(shop.card());
    QCOMPARE(card->autogenRequests.value(5), plain);
    QCOMPARE(card->autogenRequests.size(), plain.isEmpty() ? 0 : 1);
    QCOMPARE(card->dependentAutogenRequests.value(5), dependent);
    QCOMPARE(card->dependentAutogenRequests.size(), dependent.isEmpty() ? 0 : 1);
    if (dependent.isEmpty())
        QVERIFY(card->autogenDependents.isEmpty());
    else
        QCOMPARE(card->autogenDependents.values(7), QList<int>{5});
}

void tst_FormModal::fieldTables()
{
    Shop shop([](FixtureProject &project, omObject *object) {
        fieldOn(project, object, 1, 1);
        fieldOn(project, object, 2, 2);
        fieldOn(project, object, 3, 2);
        static_cast<omRadioField *>(fieldOn(project, object, 4, 1, 1, 8))->paramOut = "out";
        fieldOn(project, object, 5, 1, 1, 8);
        static_cast<omObjLinkField *>(fieldOn(project, object, 6, 1, 1, 10))->paramIn = "in";
        fieldOn(project, object, 7, 1, 1, 10);
        static_cast<omFieldLinkField *>(fieldOn(project, object, 8, 1, 1, 26))->paramOut = "x";
        fieldOn(project, object, 9, 1, 1, 26);
        // A text field knows no hand-over of values.
        fieldOn(project, object, 10, 1, 1, 4);
    });
    std::unique_ptr<formModal> card(shop.card({1, 2}));
    QCOMPARE(card->tableName, QString("t12"));
    QCOMPARE(card->fieldVariables.size(), 10);
    QCOMPARE(card->fieldVariables.value(2), shop.clients->field(2)->fullName());
    QList<int> onTab2 = card->tabFieldIds.values(2);
    std::sort(onTab2.begin(), onTab2.end());
    QCOMPARE(onTab2, (QList<int>{2, 3}));
    QCOMPARE(card->fieldsByTab.value(2), (QList<omField *>{shop.clients->field(2), shop.clients->field(3)}));
    QCOMPARE(card->fieldsByTab.value(1).size(), 8);
    QList<int> passing;
    for (omField *field : qAsConst(card->passFields))
        passing << field->id;
    QCOMPARE(passing, (QList<int>{4, 6, 8}));
}

void tst_FormModal::modes_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("recId");
    QTest::addColumn<int>("source");
    QTest::newRow("add") << -1 << false << 1 << -1 << -1;
    QTest::newRow("edit") << 5 << false << 2 << 5 << -1;
    QTest::newRow("copy") << 5 << true << 3 << -1 << 5;
}

void tst_FormModal::modes()
{
    QFETCH(int, given);
    QFETCH(bool, copy);
    QFETCH(int, mode);
    QFETCH(int, recId);
    QFETCH(int, source);
    Shop shop;
    std::unique_ptr<formModal> card(shop.card());
    card->Init(given, copy, false, true, {});
    QCOMPARE(card->mode, mode);
    QCOMPARE(card->recId, recId);
    QCOMPARE(card->copySourceRecId, source);
}

void tst_FormModal::autoSaveCardIsInvisible()
{
    Shop shop;
    std::unique_ptr<formModal> card(shop.card({1}, 1, -1, true));
    QCOMPARE(card->windowOpacity(), 0.0);
    std::unique_ptr<formModal> seen(shop.card());
    QCOMPARE(seen->windowOpacity(), 1.0);
}

void tst_FormModal::returnClicksSaveOnce()
{
    Shop shop;
    QPointer<formModal> card = shop.card();
    QLineEdit *editor = showWithEditor(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
    QSignalSpy saved(button(card, "ctrl_Save"), &QToolButton::clicked);
    // A save would close the card: only the clicks count here.
    QObject::disconnect(button(card, "ctrl_Save"), &QToolButton::clicked, card, &formModal::saveClicked);
    QTest::keyClick(editor, Qt::Key_Return);
    // The click is animated: it lands after 100 ms.
    QCOMPARE(saved.count(), 0);
    QVERIFY(button(card, "ctrl_Save")->isDown());
    QTRY_COMPARE(saved.count(), 1);
    QTest::qWait(150);
    QCOMPARE(saved.count(), 1);
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_COMPARE(saved.count(), 2);
    QVERIFY(card->isVisible());
    delete card;
}

void tst_FormModal::saveKeySequenceClicksSave()
{
    Shop shop;
    QPointer<formModal> card = shop.card();
    QLineEdit *editor = showWithEditor(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
    QSignalSpy saved(button(card, "ctrl_Save"), &QToolButton::clicked);
    const QKeySequence save(QKeySequence::Save);
    QVERIFY(!save.isEmpty());
    QTest::keySequence(editor, save);
    QTRY_COMPARE(saved.count(), 1);
    delete card;
}

void tst_FormModal::shiftEscapeCancels()
{
    Shop shop;
    QPointer<formModal> card = shop.card();
    card->Init(5, false, false, true, {});
    QLineEdit *editor = showWithEditor(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
    QSignalSpy cancelled(card.data(), &formModal::Cancel);
    QSignalSpy rejected(card.data(), &QDialog::rejected);
    QTest::keyClick(editor, Qt::Key_Escape, Qt::ShiftModifier);
    QTRY_COMPARE(cancelled.count(), 1);
    QCOMPARE(cancelled.first(), (QVariantList{Clients, 5}));
    QCOMPARE(rejected.count(), 1);
    // The closed card goes (waiting may have let it go already).
    deleteLaterNow();
    QVERIFY(!card);
}

void tst_FormModal::closeBoxRejectsWithoutCancel()
{
    Shop shop;
    QPointer<formModal> card = shop.card();
    showWithEditor(card);
    QSignalSpy cancelled(card.data(), &formModal::Cancel);
    QSignalSpy rejected(card.data(), &QDialog::rejected);
    QVERIFY(card->close());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(cancelled.count(), 0);
    deleteLaterNow();
    QVERIFY(!card);
}

void tst_FormModal::escapeInAnEditorKeepsTheCardOpen()
{
    Shop shop;
    QPointer<formModal> card = shop.card();
    QLineEdit *editor = showWithEditor(card);
    QVERIFY(QTest::qWaitForWindowActive(card));
    QSignalSpy rejected(card.data(), &QDialog::rejected);
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::qWait(20);
    QCOMPARE(rejected.count(), 0);
    QVERIFY(card->isVisible());
    delete card;
}

void tst_FormModal::unlockOnlyForALockedRemoteRecord_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("recId");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("byCancel");
    QTest::addColumn<bool>("unlocks");
    QTest::newRow("remote, locked, cancelled") << false << 5 << true << true << true;
    QTest::newRow("remote, locked, closed") << false << 5 << true << false << true;
    QTest::newRow("remote, not locked") << false << 5 << false << true << false;
    QTest::newRow("remote, new record") << false << -1 << true << true << false;
    QTest::newRow("local") << true << 5 << true << true << false;
}

void tst_FormModal::unlockOnlyForALockedRemoteRecord()
{
    QFETCH(bool, local);
    QFETCH(int, recId);
    QFETCH(bool, locked);
    QFETCH(bool, byCancel);
    QFETCH(bool, unlocks);
    Shop shop;
    shop.host.local = local;
    QPointer<formModal> card = shop.card();
    card->Init(recId, false, false, true, {});
    card->locked = locked;
    card->show();
    QSignalSpy requests(card.data(), qOverload<Enums::RCode, QByteArray, bool>(&formModal::RequestData));
    if (byCancel)
        QTest::mouseClick(button(card, "ctrl_Cancel"), Qt::LeftButton);
    else
        card->close();
    if (!unlocks) {
        QCOMPARE(requests.count(), 0);
    } else {
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.first().at(0).value<Enums::RCode>(), Enums::RC_Unlock);
        QCOMPARE(requests.first().at(1).toByteArray(), QByteArray("12||;5"));
        QCOMPARE(requests.first().at(2).toBool(), false);
    }
    deleteLaterNow();
    QVERIFY(!card);
}

void tst_FormModal::passwordEchoWhileFocused()
{
    Shop shop;
    QPointer<formModal> card = shop.card();
    QLineEdit *password = showWithEditor(card, QLineEdit::Password);
    auto *other = new QLineEdit(card->findChild<formModalPage *>());
    other->show();
    QVERIFY(QTest::qWaitForWindowActive(card));
    password->setFocus();
    QTRY_VERIFY(password->hasFocus());
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    password->setFocus();
    QTRY_COMPARE(password->echoMode(), QLineEdit::Normal);
    // A plain editor is left as it is.
    QCOMPARE(other->echoMode(), QLineEdit::Normal);
    delete card;
}

void tst_FormModal::initTestCase()
{
    vekoInitResources();
    qRegisterMetaType<Enums::RCode>();
}

QTEST_MAIN(tst_FormModal)
#include "tst_formmodal.moc"
