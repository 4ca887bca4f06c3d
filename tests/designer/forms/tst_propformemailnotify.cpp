#include "designer/forms/propformemailnotify.h"
#include "model/emailentries/omformemailcompositefield.h"
#include "tests/designer/forms/formpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/markedtranslator.h"

#include <QtTest>
#include <memory>

using Fx = FormPanelFixture;

namespace {

struct Panel {
    Panel() : ok(fx.open()), panel(new propFormEmailNotify(nullptr, fx.pane.pane.get(), fx.email()))
    {
        panel->showEmptyPage();
    }
    void show(int fieldId) { panel->setField(fx.emailEntry(fieldId)); }
    template <class T> T *child(const char *name) const { return Fx::child<T>(panel.get(), name); }
    void click(const char *name) const { Fx::click(panel.get(), name); }
    QString page() const { return Fx::page(panel.get()); }
    QStringList checked(const QStringList &names) const { return PageChecks::checkedOf(panel.get(), names); }

    FormPanelFixture fx;
    bool ok;
    std::unique_ptr<propFormEmailNotify> panel;
};

omFormEmailRadioField *radioOf(const Panel &p)
{
    return qobject_cast<omFormEmailRadioField *>(p.fx.emailEntry(8));
}
omFormEmailObjField *objOf(const Panel &p)
{
    return qobject_cast<omFormEmailObjField *>(p.fx.emailEntry(10));
}

const QString filterPlaceholder = QStringLiteral("initial value of the filter");

} // namespace

class tst_propFormEmailNotify : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void translated();
    void pages_data();
    void pages();
    void fills_data();
    void fills();
    void listAndFilter();
    void objectPage();
    void compositeAfterRadio();
    void stringFilterEdit();
    void keystrokes();
};

void tst_propFormEmailNotify::form()
{
    Panel p;
    QVERIFY(p.ok);
    QCOMPARE(Fx::pages(p.panel.get()),
             (QStringList{"pageEmpty", "pageString", "pageRadio", "pageObjLink", "pageComposite"}));
    const QList<QPair<QString, QString>> bars{{"frameCompositeInFilter_4", "String"},
                                              {"frameRadioInFilter", "Radio"},
                                              {"frameCompositeInFilter_2", "Obj"},
                                              {"frameCompositeInFilter", "Composite"}};
    for (const auto &bar : bars) {
        QStringList markers;
        for (const char *choice : {"No", "Visible", "Hidden"}) {
            auto *b = p.child<QPushButton>(qPrintable("radio_" + bar.second + "InFilter" + choice));
            QCOMPARE(b->parentWidget()->objectName(), bar.first);
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            markers << b->text() + "/" + b->accessibleName() + "/" + b->accessibleDescription()
                           + (b->isChecked() ? "/on" : "");
        }
        QCOMPARE(markers, (QStringList{"no/first/no/on", "visible/mid/", "hidden/last/no"}));
    }
    for (const char *kind : {"String", "Radio"}) {
        auto *show = p.child<QPushButton>(qPrintable(QString("radio_%1InListShow").arg(kind)));
        auto *hide = p.child<QPushButton>(qPrintable(QString("radio_%1InListHide").arg(kind)));
        QCOMPARE(show->parentWidget(), hide->parentWidget());
        QCOMPARE(show->parentWidget()->objectName(), QString("frame%1InList").arg(kind));
        QCOMPARE(show->accessibleName() + show->accessibleDescription(), QStringLiteral("firstyes"));
        QCOMPARE(hide->accessibleName() + hide->accessibleDescription(), QStringLiteral("lastno"));
    }
    QCOMPARE(p.child<QLineEdit>("editObjFilterInitValue")->parentWidget()->objectName(),
             QStringLiteral("frameObjInitial"));
    QCOMPARE(p.child<QLineEdit>("editObjInitValue")->placeholderText(),
             QStringLiteral("initial value when create entry"));
    QCOMPARE(p.child<QLineEdit>("editObjInitValue")->toolTip(),
             QStringLiteral("initial value when create entry<br/>"));
}

void tst_propFormEmailNotify::translated()
{
    MarkedTranslator translator;
    translator.useMarked();
    Panel p;
    QVERIFY(p.ok);
    QCOMPARE(PageChecks::untranslated(p.panel.get()), QStringList());
    for (const char *name : {"editStringFilterInitValue", "editRadioFilterInitValue", "editCompositeFilterInitValue",
                             "editObjFilterInitValue"}) {
        auto *edit = p.child<QLineEdit>(name);
        QCOMPARE(edit->placeholderText(), MarkedTranslator::marked(filterPlaceholder));
        QCOMPARE(edit->toolTip(), edit->placeholderText());
    }
    QCOMPARE(p.child<QLineEdit>("editObjInitValue")->toolTip(),
             MarkedTranslator::marked("initial value when create entry") + "<br/>");
}

void tst_propFormEmailNotify::pages_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("page");
    QTest::newRow("string") << 1 << "pageString";
    QTest::newRow("number") << 2 << "pageEmpty";
    QTest::newRow("date") << 3 << "pageEmpty";
    QTest::newRow("time") << 5 << "pageEmpty";
    QTest::newRow("radio") << 8 << "pageRadio";
    QTest::newRow("composite") << 9 << "pageComposite";
    QTest::newRow("object link") << 10 << "pageObjLink";
}

void tst_propFormEmailNotify::pages()
{
    QFETCH(int, fieldId);
    QFETCH(QString, page);
    Panel p;
    QVERIFY(p.ok);
    p.show(10);
    p.show(fieldId);
    QCOMPARE(p.page(), page);
}

void tst_propFormEmailNotify::fills_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("string hidden") << 1 << QStringList{"radio_StringInListShow", "radio_StringInFilterHidden"};
    QTest::newRow("radio visible") << 8 << QStringList{"radio_RadioInListHide", "radio_RadioInFilterVisible"};
    QTest::newRow("composite visible") << 9 << QStringList{"radio_CompositeInFilterVisible"};
    QTest::newRow("object hidden") << 10 << QStringList{"radio_ObjInFilterHidden"};
}

void tst_propFormEmailNotify::fills()
{
    QFETCH(int, fieldId);
    QFETCH(QStringList, checked);
    Panel p;
    QVERIFY(p.ok);
    p.show(fieldId);
    checked.sort();
    QCOMPARE(Fx::checkedOnPage(p.panel.get()), checked);
}

void tst_propFormEmailNotify::listAndFilter()
{
    Panel p;
    QVERIFY(p.ok);
    omFormEmailField *radio = radioOf(p);
    p.show(8);
    p.click("radio_RadioInListShow");
    QCOMPARE(radio->inList, true);
    p.click("radio_RadioInListHide");
    QCOMPARE(radio->inList, false);
    p.click("radio_RadioInFilterHidden");
    QCOMPARE(radio->filter, 2);
    p.click("radio_RadioInFilterNo");
    QCOMPARE(radio->filter, 0);
    QCOMPARE(radioOf(p)->filterInitial, QStringLiteral("blue"));
    p.click("radio_RadioInFilterVisible");
    QCOMPARE(radio->filter, 1);
    // A page left behind writes no "f" into a kind without one.
    omFormEmailField *number = p.fx.emailEntry(2);
    p.show(2);
    p.click("radio_RadioInFilterHidden");
    QCOMPARE(number->filter, 0);
    QCOMPARE(radio->filter, 1);
}

// The object page shows no list row and leaves "l" alone; "no" keeps "fini".
void tst_propFormEmailNotify::objectPage()
{
    Panel p;
    QVERIFY(p.ok);
    omFormEmailObjField *obj = objOf(p);
    obj->inList = false;
    p.show(10);
    QCOMPARE(p.child<QLineEdit>("editObjInitValue")->text(), QStringLiteral("[~User.Id]"));
    QCOMPARE(p.child<QLineEdit>("editObjFilterInitValue")->text(), QStringLiteral("Jones"));
    p.click("radio_ObjInFilterNo");
    QCOMPARE(obj->filter, 0);
    QCOMPARE(obj->filterInitial, QStringLiteral("Jones"));
    QCOMPARE(obj->inList, false);
    QTest::keyClicks(p.child<QLineEdit>("editObjInitValue"), QStringLiteral(" x"));
    QCOMPARE(obj->initial, QStringLiteral("[~User.Id] x"));
    QCOMPARE(obj->inList, false);
}

// The radio page stays alive behind a composite entry, which has no text: its
// edit changes no entry.
void tst_propFormEmailNotify::compositeAfterRadio()
{
    Panel p;
    QVERIFY(p.ok);
    auto *composite = p.fx.emailEntry(9);
    p.show(8);
    p.show(9);
    QCOMPARE(p.page(), QStringLiteral("pageComposite"));
    QVERIFY(!p.child<QLineEdit>("editCompositeFilterInitValue")->isEnabled());
    auto *radioEdit = p.child<QLineEdit>("editRadioFilterInitValue");
    QTest::keyClicks(radioEdit, QStringLiteral("q"));
    QCOMPARE(radioEdit->text(), QStringLiteral("blueq"));
    QCOMPARE(radioOf(p)->filterInitial, QStringLiteral("blue"));
    emit p.child<QLineEdit>("editCompositeFilterInitValue")->textEdited(QStringLiteral("w"));
    p.click("radio_CompositeInFilterHidden");
    QCOMPARE(composite->filter, 2);
    QCOMPARE(radioOf(p)->filter, 1);
}

// The string entry's filter text is stored nowhere and applied nowhere: its
// edit shows it, disabled, with the placeholder as tooltip.
void tst_propFormEmailNotify::stringFilterEdit()
{
    Panel p;
    QVERIFY(p.ok);
    auto *string = qobject_cast<omFormEmailStringField *>(p.fx.emailEntry(1));
    string->text = QStringLiteral("kept");
    p.show(1);
    auto *edit = p.child<QLineEdit>("editStringFilterInitValue");
    QVERIFY(!edit->isEnabled());
    QVERIFY(edit->isVisibleTo(p.panel.get()));
    QCOMPARE(edit->text(), QStringLiteral("kept"));
    QCOMPARE(edit->toolTip(), filterPlaceholder);
}

// Every keystroke stores the whole text; clearing stores "".
void tst_propFormEmailNotify::keystrokes()
{
    Panel p;
    QVERIFY(p.ok);
    p.show(8);
    auto *edit = p.child<QLineEdit>("editRadioFilterInitValue");
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral(" a "));
    QCOMPARE(radioOf(p)->filterInitial, QStringLiteral("blue a "));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(radioOf(p)->filterInitial, QString());
}

QTEST_MAIN(tst_propFormEmailNotify)
#include "tst_propformemailnotify.moc"
