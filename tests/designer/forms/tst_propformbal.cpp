#include "designer/forms/propformbal.h"
#include "model/balanceentries/omformbalcompositefield.h"
#include "model/balanceentries/omformbalobjfield.h"
#include "model/balanceentries/omformbalradiofield.h"
#include "model/balanceentries/omformbalstringfield.h"
#include "tests/designer/forms/formpanelfixture.h"
#include "tests/designer/pagechecks.h"
#include "tests/support/markedtranslator.h"

#include <QJsonObject>
#include <QtTest>
#include <memory>

using Fx = FormPanelFixture;

namespace {

struct Panel {
    Panel() : ok(fx.open()), panel(new propFormBal(nullptr, fx.pane.pane.get(), fx.balance()))
    {
        panel->showEmptyPage();
    }
    void show(int fieldId) { panel->setField(fx.balanceEntry(fieldId)); }
    template <class T> T *child(const char *name) const { return Fx::child<T>(panel.get(), name); }
    QString page() const { return Fx::page(panel.get()); }

    FormPanelFixture fx;
    bool ok;
    std::unique_ptr<propFormBal> panel;
};

QString initialOf(omFormBalField *entry)
{
    if (auto *e = dynamic_cast<omFormBalStringField *>(entry)) return e->filterInitial;
    if (auto *e = dynamic_cast<omFormBalRadioField *>(entry)) return e->filterInitial;
    if (auto *e = dynamic_cast<omFormBalCompositeField *>(entry)) return e->filterInitial;
    if (auto *e = dynamic_cast<omFormBalObjField *>(entry)) return e->filterInitial;
    return QStringLiteral("?");
}

// Row names of a page kind: the frame, "visible", "hidden" and the edit.
struct PageNames {
    QString page, frame, visible, hidden, edit;
};
PageNames namesOf(int type)
{
    switch (type) {
    case 1: return {"pageString", "frameCompositeInFilter_4", "radio_StringInFilterVisible",
                    "radio_StringInFilterHidden", "editStringFilterInitValue"};
    case 8: return {"pageRadio", "frameCompositeInFilter_3", "radio_RadioInFilterVisible",
                    "radio_RadioInFilterHidden", "editRadioFilterInitValue"};
    case 9: return {"pageComposite", "frameCompositeInFilter", "radio_CompositeInFilterVisible",
                    "radio_CompositeInFilterHidden", "editCompositeFilterInitValue"};
    default: return {"pageObjLink", "frameCompositeInFilter_2", "radio_ObjInFilterVisible",
                     "radio_ObjInFilterHidden", "editObjFilterInitValue"};
    }
}

} // namespace

class tst_propFormBal : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void translated();
    void pages_data();
    void pages();
    void placement_data();
    void placement();
    void unplacedChecksNothing();
    void keystrokes_data();
    void keystrokes();
    void switching();
};

void tst_propFormBal::form()
{
    Panel p;
    QVERIFY(p.ok);
    QCOMPARE(Fx::pages(p.panel.get()),
             (QStringList{"pageEmpty", "pageString", "pageRadio", "pageObjLink", "pageComposite"}));
    for (int type : {1, 8, 9, 10}) {
        const PageNames n = namesOf(type);
        auto *visible = p.child<QPushButton>(qPrintable(n.visible));
        auto *hidden = p.child<QPushButton>(qPrintable(n.hidden));
        QCOMPARE(visible->parentWidget()->objectName(), n.frame);
        QCOMPARE(hidden->parentWidget()->objectName(), n.frame);
        QCOMPARE(visible->accessibleName() + visible->accessibleDescription(), QStringLiteral("firstyes"));
        QCOMPARE(hidden->accessibleName() + hidden->accessibleDescription(), QStringLiteral("lastno"));
        QVERIFY(visible->isChecked() && visible->autoExclusive() && visible->focusPolicy() == Qt::NoFocus);
        QCOMPARE(p.child<QLineEdit>(qPrintable(n.edit))->placeholderText(),
                 QStringLiteral("initial value of the filter"));
    }
    QCOMPARE(p.child<QLineEdit>("editObjFilterInitValue")->parentWidget()->objectName(),
             QStringLiteral("frameObjInitial"));
}

void tst_propFormBal::translated()
{
    MarkedTranslator translator;
    translator.useMarked();
    Panel p;
    QVERIFY(p.ok);
    QCOMPARE(PageChecks::untranslated(p.panel.get()), QStringList());
    for (int type : {1, 8, 9, 10}) {
        auto *edit = p.child<QLineEdit>(qPrintable(namesOf(type).edit));
        QCOMPARE(edit->placeholderText(), MarkedTranslator::marked("initial value of the filter"));
        QCOMPARE(edit->toolTip(), edit->placeholderText());
    }
}

void tst_propFormBal::pages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << 1 << "pageString" << QStringList{"radio_StringInFilterVisible"} << "abc";
    QTest::newRow("radio") << 8 << "pageRadio" << QStringList{"radio_RadioInFilterHidden"} << "on";
    QTest::newRow("composite") << 9 << "pageComposite" << QStringList{"radio_CompositeInFilterHidden"} << "x y";
    QTest::newRow("object link") << 10 << "pageObjLink" << QStringList{"radio_ObjInFilterVisible"}
                                 << "[~User.Name]";
}

void tst_propFormBal::pages()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QStringList, checked);
    QFETCH(QString, text);
    Panel p;
    QVERIFY(p.ok);
    p.show(type);
    QCOMPARE(p.page(), page);
    const PageNames n = namesOf(type);
    QCOMPARE(PageChecks::checkedOf(p.panel.get(), {n.visible, n.hidden}), checked);
    QCOMPARE(p.child<QLineEdit>(qPrintable(n.edit))->text(), text);
    // A type without a page shows the empty page.
    omFormBalField number(2, 2);
    p.panel->setField(&number);
    QCOMPARE(p.page(), QStringLiteral("pageEmpty"));
}

void tst_propFormBal::placement_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("string") << 1;
    QTest::newRow("radio") << 8;
    QTest::newRow("composite") << 9;
    QTest::newRow("object link") << 10;
}

// "visible" stores 1 and "hidden" 2, also when clicked again.
void tst_propFormBal::placement()
{
    QFETCH(int, type);
    Panel p;
    QVERIFY(p.ok);
    omFormBalField *entry = p.fx.balanceEntry(type);
    p.show(type);
    const PageNames n = namesOf(type);
    for (const QString &name : {n.hidden, n.hidden, n.visible, n.visible, n.hidden}) {
        p.child<QPushButton>(qPrintable(name))->click();
        QCOMPARE(entry->filter, name == n.visible ? 1 : 2);
    }
}

// A stored entry without "f" reads as 0: no button is checked, even after an
// entry whose button was, and the 0 stays. Its initial text, which such an
// entry does not keep, takes no input until the field is placed.
void tst_propFormBal::unplacedChecksNothing()
{
    Panel p;
    QVERIFY(p.ok);
    omFormBalField *string = p.fx.balanceEntry(1);
    p.show(1);
    string->filter = 0;
    p.show(1);
    QCOMPARE(PageChecks::checkedOf(p.panel.get(), {"radio_StringInFilterVisible", "radio_StringInFilterHidden"}),
             QStringList());
    QCOMPARE(string->filter, 0);
    auto *edit = p.child<QLineEdit>("editStringFilterInitValue");
    QVERIFY(!edit->isEnabled());
    p.child<QPushButton>("radio_StringInFilterHidden")->click();
    QVERIFY(edit->isEnabled());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("kept"));
    const QJsonObject json = string->toJson();
    QCOMPARE(json.value("f").toInt(), 2);
    QCOMPARE(json.value("fini").toString(), QStringLiteral("kept"));
    // Another entry, placed, takes input at once.
    p.show(8);
    QVERIFY(p.child<QLineEdit>("editRadioFilterInitValue")->isEnabled());
}

void tst_propFormBal::keystrokes_data()
{
    placement_data();
}

// Every keystroke stores the whole text, blanks kept; clearing stores "".
void tst_propFormBal::keystrokes()
{
    QFETCH(int, type);
    Panel p;
    QVERIFY(p.ok);
    omFormBalField *entry = p.fx.balanceEntry(type);
    p.show(type);
    QLineEdit *edit = p.child<QLineEdit>(qPrintable(namesOf(type).edit));
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral(" 1"));
    QCOMPARE(initialOf(entry), edit->text());
    QVERIFY(initialOf(entry).endsWith(QLatin1String(" 1")));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(initialOf(entry), QString());
}

// Another entry fills every control of its page; neither entry is written,
// and the page left behind writes into no other kind.
void tst_propFormBal::switching()
{
    Panel p;
    QVERIFY(p.ok);
    p.show(1);
    p.show(8);
    QCOMPARE(p.child<QLineEdit>("editRadioFilterInitValue")->text(), QStringLiteral("on"));
    QCOMPARE(p.fx.balanceEntry(1)->filter, 1);
    QCOMPARE(initialOf(p.fx.balanceEntry(1)), QStringLiteral("abc"));
    QCOMPARE(p.fx.balanceEntry(8)->filter, 2);
    QCOMPARE(initialOf(p.fx.balanceEntry(8)), QStringLiteral("on"));
    QTest::keyClicks(p.child<QLineEdit>("editStringFilterInitValue"), QStringLiteral("z"));
    QCOMPARE(initialOf(p.fx.balanceEntry(1)), QStringLiteral("abc"));
    QCOMPARE(initialOf(p.fx.balanceEntry(8)), QStringLiteral("on"));
}

QTEST_MAIN(tst_propFormBal)
#include "tst_propformbal.moc"
