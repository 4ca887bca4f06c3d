// The three form field panels over every entry kind of their forms: filling
// and switching write nothing, one edit changes one member, and what the
// panels edited survives the structure file.
#include "designer/forms/propformbal.h"
#include "designer/forms/propformemailnotify.h"
#include "designer/forms/propformresult.h"
#include "tests/designer/forms/formpanelfixture.h"
#include "tests/support/entrymembers.h"

#include <QComboBox>
#include <QSpinBox>
#include <QtTest>
#include <functional>
#include <memory>

using Fx = FormPanelFixture;

namespace {

// The values pass through the test data as plain int, so the helpers take an int. Their last
// branch handles whatever is neither Result nor Balance, which makes a new form kind fall into the
// Email case until it gets its own branch.
enum Form { Result, Balance, Email };

// One user action on a named widget: a click, typed text, a combo item or a
// spin value.
struct Action {
    QString widget;
    // Typed text for an edit, an item index for a combo box or a number for a spin box. Empty for
    // a button, which is only clicked.
    QVariant value;
};

// A failed QVERIFY2 here marks the test as failed but returns only from this function, so the
// caller goes on with its next statement.
void act(QWidget *panel, const Action &a)
{
    QWidget *w = panel->findChild<QWidget *>(a.widget);
    QVERIFY2(w, qPrintable(a.widget));
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        button->click();
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // The cursor goes to the end without selecting anything, so the keys add to the initial
        // text instead of replacing it: " dark" is appended to whatever the entry holds.
        edit->end(false);
        QTest::keyClicks(edit, a.value.toString());
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The value is the position in the list, not the item's data. Choosing the index that is
        // already current emits no change signal, so an edit must name another one.
        combo->setCurrentIndex(a.value.toInt());
    } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        spin->setValue(a.value.toInt());
    }
}

// The three panels on one opened fixture.
struct Panels {
    // The initialisers run in the order in which the members are declared: the fixture is built,
    // then opened, and only then do the panels ask it for its pane and forms.
    Panels()
        : ok(fx.open()),
          result(new propFormResult(nullptr, fx.pane.pane.get(), fx.result())),
          balance(new propFormBal(nullptr, fx.pane.pane.get(), fx.balance())),
          email(new propFormEmailNotify(nullptr, fx.pane.pane.get(), fx.email()))
    {
        result->showEmptyPage();
        balance->showEmptyPage();
        email->showEmptyPage();
    }
    QWidget *panel(int form) const
    {
        // The branches of a conditional need a common type, hence the casts to QWidget. The panel
        // stays owned by its unique_ptr.
        return form == Result ? static_cast<QWidget *>(result.get())
                              : form == Balance ? static_cast<QWidget *>(balance.get()) : email.get();
    }
    void show(int form, int fieldId) const
    {
        if (form == Result)
            result->setField(fx.resultEntry(fieldId));
        else if (form == Balance)
            balance->setField(fx.balanceEntry(fieldId));
        else
            email->setField(fx.emailEntry(fieldId));
    }
    // Every entry of the form by field id.
    QMap<int, QVariantMap> members(int form) const { return membersIn(fx.pane.pane.get(), form); }
    // Takes the pane as an argument so that a second pane, reading the saved file, is collected in
    // the same way as the edited one. The maps are keyed by field id, so entry order is not
    // compared, and a balance form is read through its filterFields.
    static QMap<int, QVariantMap> membersIn(sdiObjects *pane, int form)
    {
        QMap<int, QVariantMap> m;
        if (form == Result)
            for (const auto &e : static_cast<omFormRes *>(pane->formById(Fx::ResultForm))->fields)
                m.insert(e->id, EntryMembers::of(e));
        else if (form == Balance)
            for (const auto &e : static_cast<omFormBal *>(pane->formById(Fx::BalanceForm))->filterFields)
                m.insert(e->id, EntryMembers::of(e));
        else
            for (const auto &e : static_cast<omFormEmailNotify *>(pane->formById(Fx::EmailForm))->fields)
                m.insert(e->id, EntryMembers::of(e));
        return m;
    }
    QList<int> ids(int form) const { return members(form).keys(); }

    // Must stay the first member. The panels below are built from its pane and forms, and as
    // members are destroyed in reverse order, they are gone before the fixture is.
    FormPanelFixture fx;
    bool ok;
    std::unique_ptr<propFormResult> result;
    std::unique_ptr<propFormBal> balance;
    std::unique_ptr<propFormEmailNotify> email;
};

// One row of the edit table: the entry to show, what to do on its page, and the member that must
// change, named as EntryMembers names it. A prefix "inner." means the member belongs to the entry
// inside a field link.
struct Edit {
    int form;
    int fieldId;
    Action action;
    QString member;
};

// One edit per member each panel writes, on every kind; the values differ
// from the fixture's.
QList<Edit> edits()
{
    // Fields 26 and 27 are field links, edited through the page of the field they show, so their
    // widgets carry Number and Obj names while the member lies in the inner entry. Both tests use
    // this table: one applies each row to a fresh fixture, the other applies all rows in turn to a
    // single one, so a new row has to hold in both.
    return {
        {Result, 1, {"radio_StringInListHide", {}}, "inList"},
        {Result, 1, {"radio_StringInFilterBelow", {}}, "filter"},
        {Result, 2, {"radio_NumberInListHide", {}}, "inList"},
        {Result, 2, {"radio_NumberInFilterOnTab", {}}, "filter"},
        {Result, 2, {"radio_NumberTotalNo", {}}, "total"},
        {Result, 2, {"boxNumberCondFirst", 1}, "firstSign"},
        {Result, 2, {"spinNumberFirst", -8}, "firstValue"},
        {Result, 2, {"boxNumberCondSecond", 6}, "secondSign"},
        {Result, 2, {"spinNumberSecond", 2147483647}, "secondValue"},
        {Result, 3, {"radio_DateInListShow", {}}, "inList"},
        {Result, 8, {"radio_RadioInListHide", {}}, "inList"},
        {Result, 8, {"radio_RadioInFilterHidden", {}}, "filter"},
        {Result, 8, {"editRadioInitialFilter", " dark"}, "filterInitial"},
        {Result, 9, {"radio_CompositeInListShow", {}}, "inList"},
        {Result, 9, {"radio_CompositeInFilterOnTab", {}}, "filter"},
        {Result, 10, {"radio_ObjInListHide", {}}, "inList"},
        {Result, 10, {"radio_ObjInFilterBelow", {}}, "filter"},
        {Result, 10, {"editObjFilterInitValue", " Jr"}, "filterInitial"},
        {Result, 10, {"boxObjGoto", 3}, "gotoTarget"},
        {Result, 21, {"radio_CombiInListHide", {}}, "inList"},
        {Result, 21, {"radio_CombiInFilterOnTab", {}}, "filter"},
        {Result, 21, {"editCombiInitialFilter", "b#"}, "filterInitial"},
        {Result, 24, {"radio_CalcInListHide", {}}, "inList"},
        {Result, 24, {"radio_CalcInFilterHidden", {}}, "filter"},
        {Result, 24, {"radio_CalcTotalAddRow", {}}, "total"},
        {Result, 24, {"boxCalcCondFirst", 2}, "firstSign"},
        {Result, 24, {"spinCalcFirst", 40}, "firstValue"},
        {Result, 24, {"boxCalcCondSecond", 3}, "secondSign"},
        {Result, 26, {"radio_NumberTotalAtBottom", {}}, "inner.total"},
        {Result, 26, {"radio_NumberInFilterBelow", {}}, "inner.filter"},
        {Result, 27, {"boxObjGoto", 1}, "inner.gotoTarget"},
        {Result, 27, {"radio_ObjInListShow", {}}, "inner.inList"},
        {Balance, 1, {"radio_StringInFilterHidden", {}}, "filter"},
        {Balance, 1, {"editStringFilterInitValue", "d"}, "filterInitial"},
        {Balance, 8, {"radio_RadioInFilterVisible", {}}, "filter"},
        {Balance, 8, {"editRadioFilterInitValue", " off"}, "filterInitial"},
        {Balance, 9, {"radio_CompositeInFilterVisible", {}}, "filter"},
        {Balance, 9, {"editCompositeFilterInitValue", "z"}, "filterInitial"},
        {Balance, 10, {"radio_ObjInFilterHidden", {}}, "filter"},
        {Balance, 10, {"editObjFilterInitValue", "!"}, "filterInitial"},
        {Email, 1, {"radio_StringInFilterVisible", {}}, "filter"},
        {Email, 8, {"radio_RadioInListShow", {}}, "inList"},
        {Email, 8, {"radio_RadioInFilterHidden", {}}, "filter"},
        {Email, 8, {"editRadioFilterInitValue", "ish"}, "filterInitial"},
        {Email, 9, {"radio_CompositeInFilterHidden", {}}, "filter"},
        {Email, 10, {"radio_ObjInFilterVisible", {}}, "filter"},
        {Email, 10, {"editObjInitValue", "1"}, "initial"},
        {Email, 10, {"editObjFilterInitValue", " & Co"}, "filterInitial"},
    };
}

const char *formName(int form)
{
    return form == Result ? "result" : form == Balance ? "balance" : "e-mail";
}

// The entry written, read back by the form kind's reader and written again.
QJsonObject rewritten(int form, const QJsonObject &json)
{
    // An entry that cannot be read gives an empty object. That differs from the JSON it was read
    // from, so the comparison in the test fails instead of a null pointer being used.
    if (form == Result) {
        omFormResField::Ptr read = omFormResField::load(json);
        return read ? read->toJson() : QJsonObject();
    }
    if (form == Email) {
        omFormEmailField::Ptr read = omFormEmailField::load(json);
        return read ? read->toJson() : QJsonObject();
    }
    // A balance entry is created first, from the type "t" and the field "id" in the JSON, and then
    // filled by fromJson; the other two kinds do both in their static load.
    std::unique_ptr<omFormBalField> read(omFormBalField::create(json.value("t").toInt(), json.value("id").toInt()));
    if (!read)
        return QJsonObject();
    read->fromJson(json);
    return read->toJson();
}

QJsonObject written(const Panels &p, int form, int fieldId)
{
    if (form == Result)
        return p.fx.resultEntry(fieldId)->toJson();
    if (form == Balance)
        return p.fx.balanceEntry(fieldId)->toJson();
    return p.fx.emailEntry(fieldId)->toJson();
}

} // namespace

class tst_formPanelEntries : public QObject
{
    Q_OBJECT
private slots:
    void fillingWritesNothing();
    void oneEditOneMember_data();
    void oneEditOneMember();
    void savedAsEdited();
};

// Every entry shown after every other one, twice over: no member of any
// entry of the three forms changes.
void tst_formPanelEntries::fillingWritesNothing()
{
    Panels p;
    QVERIFY(p.ok);
    for (int form : {Result, Balance, Email}) {
        const QMap<int, QVariantMap> before = p.members(form);
        for (int round = 0; round < 2; ++round)
            for (int first : p.ids(form))
                for (int second : p.ids(form)) {
                    // Filling a page sets its widgets, and their change signals could write into
                    // the entry shown before or the one being shown. Every ordered pair is tried,
                    // an entry after itself included: three entries give nine pairs a round.
                    p.show(form, first);
                    p.show(form, second);
                }
        const QMap<int, QVariantMap> after = p.members(form);
        // The comparison goes by the ids present before, and the message names the form, the field
        // and the members that differ.
        for (int id : before.keys())
            QVERIFY2(EntryMembers::diff(before.value(id), after.value(id)).isEmpty(),
                     qPrintable(QStringLiteral("%1 %2: %3")
                                    .arg(formName(form))
                                    .arg(id)
                                    .arg(EntryMembers::diff(before.value(id), after.value(id)).join(", "))));
    }
}

void tst_formPanelEntries::oneEditOneMember_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("member");
    // Form, field id and widget make up the row name, so a failing edit can be found in the table
    // by its name.
    for (const Edit &e : edits())
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(formName(e.form)).arg(e.fieldId).arg(e.action.widget)))
            << e.form << e.fieldId << e.action.widget << e.action.value << e.member;
}

// The edit changes its member of the shown entry and nothing else in the
// form, after another entry was shown on the same panel; the entry written,
// read and written again is the same.
void tst_formPanelEntries::oneEditOneMember()
{
    QFETCH(int, form);
    QFETCH(int, fieldId);
    QFETCH(QString, widget);
    QFETCH(QVariant, value);
    QFETCH(QString, member);
    Panels p;
    QVERIFY(p.ok);
    // Each entry passes through the panel before the edited one is shown, so a panel that still
    // pointed at an earlier entry would change that one and fail the comparison below.
    for (int id : p.ids(form))
        p.show(form, id);
    p.show(form, fieldId);
    // Taken after the entry is shown, so that the difference contains only what the action did and
    // nothing that filling might have done.
    const QMap<int, QVariantMap> before = p.members(form);
    act(p.panel(form), {widget, value});
    const QMap<int, QVariantMap> after = p.members(form);
    // The list must match exactly: the one expected member for the edited field and an empty list
    // for the others. An action without effect fails here as well, since its entry would give an
    // empty list.
    for (int id : before.keys())
        QCOMPARE(EntryMembers::diff(before.value(id), after.value(id)),
                 id == fieldId ? QStringList{member} : QStringList());
    const QJsonObject json = written(p, form, fieldId);
    QCOMPARE(rewritten(form, json), json);
}

// All edits through the widgets, the structure saved and read by a second
// pane: every entry there holds what the panels left in memory, and differs
// from the fixture exactly in the edited members.
void tst_formPanelEntries::savedAsEdited()
{
    Panels p;
    QVERIFY(p.ok);
    QMap<int, QMap<int, QVariantMap>> original;
    // The starting state has to be collected before the first edit, because the panels work on the
    // pane's own forms and keep no copy of this state.
    for (int form : {Result, Balance, Email})
        original.insert(form, p.members(form));
    QMap<int, QMap<int, QStringList>> expected;
    for (const Edit &e : edits()) {
        // The edits share the panels, so the entry is shown again before each action; otherwise
        // the action would go to the entry of the previous row.
        p.show(e.form, e.fieldId);
        act(p.panel(e.form), e.action);
        expected[e.form][e.fieldId] << e.member;
    }
    QVERIFY(p.fx.pane.pane->saveStructure());
    // A separate pane reads the file, so the comparison cannot be met by objects the first pane
    // still holds in memory.
    std::unique_ptr<sdiObjects> second = p.fx.pane.reread();
    QVERIFY(second);
    for (int form : {Result, Balance, Email}) {
        // Collected after the save, so it also holds whatever saving itself changed in the
        // entries.
        const QMap<int, QVariantMap> edited = p.members(form);
        const QMap<int, QVariantMap> reread = Panels::membersIn(second.get(), form);
        // The keys are compared first, so an entry lost or added by the save fails here rather
        // than being passed over by the loop, which runs over the edited ids only.
        QCOMPARE(reread.keys(), edited.keys());
        for (int id : edited.keys()) {
            const QString where = QStringLiteral("%1 %2").arg(formName(form)).arg(id);
            QVERIFY2(EntryMembers::diff(edited.value(id), reread.value(id)).isEmpty(),
                     qPrintable(where + ": " + EntryMembers::diff(edited.value(id), reread.value(id)).join(", ")));
            // An entry without edits gets an empty list here, so it must have come back with no
            // change from the fixture.
            QStringList changed = expected[form][id];
            changed.sort();
            changed.removeDuplicates();
            // A field link's entry mirrors its inner entry's "l" and "f".
            QStringList outer;
            // "inner." has six characters, so mid(6) leaves the outer name. Field 27 was edited in
            // inner.gotoTarget and inner.inList, so inList is expected too. The names are gathered
            // in a list of their own because appending to the list being walked would invalidate
            // the loop.
            for (const QString &m : changed)
                if (m == "inner.inList" || m == "inner.filter")
                    outer << m.mid(6);
            changed << outer;
            // Sorted again because the outer names were added at the end, and QCOMPARE on string
            // lists depends on the order: field 26 must give filter, inner.filter, inner.total.
            changed.sort();
            QCOMPARE(EntryMembers::diff(original[form].value(id), reread.value(id)), changed);
        }
    }
}

QTEST_MAIN(tst_formPanelEntries)
#include "tst_formpanelentries.moc"
