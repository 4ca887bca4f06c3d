/*
 * Builds linked objects and three filled forms in a project, then gives tests typed access to the
 * loaded forms and to the widgets of a panel. The constructor fills pane.project, open() loads it,
 * and the form and entry accessors look things up in the opened pane, so they need a successful
 * open() first. The static helpers depend on nothing but the panel passed in and find its widgets
 * by object name.
 */
#pragma once

// A project for the form field panels: "Orders" (id 1) with a field of every
// type a form lists, "Clients" (2) and "Cities" (3) behind its links, forms
// on the linked objects for "Go to", and on "Orders" a result (20), a balance
// (21) and an e-mail notification form (22) with an entry for every kind,
// their members away from the defaults. A result form holds no entry of
// the types without an entry class (text, time, file, period). Field ids equal the type codes but
// for the field links 26 (a number of "Clients") and 27 (the link of
// "Clients" to "Cities").
#include "model/balanceentries/omformbalfield.h"
#include "model/balanceentries/omformbalfilterkind.h"
#include "model/emailentries/omformemailfield.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/emailentries/omformemailradiofield.h"
#include "model/emailentries/omformemailstringfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/resultentries/omformrescalcfield.h"
#include "model/resultentries/omformrescombifield.h"
#include "model/resultentries/omformresflinkfield.h"
#include "model/resultentries/omformresnumberfield.h"
#include "model/resultentries/omformresobjfield.h"
#include "model/resultentries/omformresradiofield.h"
#include "tests/designer/panefixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

struct FormPanelFixture {
    enum { Orders = 1, Clients = 2, Cities = 3, ResultForm = 20, BalanceForm = 21, EmailForm = 22 };

    // The project is built here but not yet opened, so a test can still change pane.project before
    // it calls open().
    FormPanelFixture() { build(); }

    bool open() { return pane.open(); }

    // The three casts are unchecked and rely on build() giving each id the matching form type: 2
    // for the result, 3 for the balance, 6 for the e-mail form.
    omFormRes *result() const { return static_cast<omFormRes *>(pane.pane->formById(ResultForm)); }
    omFormBal *balance() const { return static_cast<omFormBal *>(pane.pane->formById(BalanceForm)); }
    omFormEmailNotify *email() const { return static_cast<omFormEmailNotify *>(pane.pane->formById(EmailForm)); }
    // The raw pointer is only borrowed: the form's list owns the entry, so the pointer must not be
    // deleted or kept after the entry is removed.
    omFormResField *resultEntry(int fieldId) const { return result()->fieldById(fieldId).data(); }
    omFormBalField *balanceEntry(int fieldId) const { return balance()->filterFieldById(fieldId).data(); }
    omFormEmailField *emailEntry(int fieldId) const
    {
        return omFormEmailNotify::fieldById(email(), fieldId).data();
    }
    // The inner entry of a result field link.
    omFormResField *resultInner(int fieldId) const
    {
        // Null for an entry that is not a field link; of the entries built here, only 26 and 27
        // have an inner one.
        auto *outer = qobject_cast<omFormResFLinkField *>(resultEntry(fieldId));
        return outer ? outer->inner().data() : nullptr;
    }

    // The current page of a panel by its object name.
    static QString page(const QWidget *panel)
    {
        // A panel without the stack, or with an empty one, gives an empty string.
        auto *stack = panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
    }
    // The pages of a panel's stack by object name, in stack order.
    static QStringList pages(const QWidget *panel)
    {
        QStringList names;
        auto *stack = panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        // The stack is tested in the loop condition, so a panel without one gives an empty list.
        for (int i = 0; stack && i < stack->count(); ++i)
            names << stack->widget(i)->objectName();
        return names;
    }
    // The checked buttons of the current page, sorted by name.
    static QStringList checkedOnPage(const QWidget *panel)
    {
        QStringList names;
        auto *stack = panel->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        // Needs a panel that has a stack with a current page. The search starts at that page, so
        // checked buttons on hidden pages do not count.
        for (const QPushButton *b : stack->currentWidget()->findChildren<QPushButton *>())
            if (b->isChecked())
                names << b->objectName();
        // Sorting frees the expected lists in tests from the order in which the page created its
        // buttons.
        names.sort();
        return names;
    }
    // Gives null when no child has both this name and this type, so click() below needs the exact
    // name of a QPushButton. On a disabled button click() has no effect.
    template <class T> static T *child(const QWidget *panel, const char *name)
    {
        return panel->findChild<T *>(QLatin1String(name));
    }
    static void click(const QWidget *panel, const char *name) { child<QPushButton>(panel, name)->click(); }

    PaneFixture pane;

private:
    void build()
    {
        FixtureProject &p = pane.project;
        omObject *orders = p.addObject(Orders, QStringLiteral("Orders"));
        omObject *clients = p.addObject(Clients, QStringLiteral("Clients"));
        omObject *cities = p.addObject(Cities, QStringLiteral("Cities"));
        // The type code comes first, then the field id. Ids count per object, so each of the three
        // objects can have its own field 1.
        p.addField(cities, 1, 1, QStringLiteral("City"));
        p.addField(clients, 1, 1, QStringLiteral("Name"));
        p.addField(clients, 2, 2, QStringLiteral("Debt"));
        p.addLink(clients, 10, Cities, QStringLiteral("City"));
        // The object link 10 and the field links 26 and 27 are left out, because they also need
        // targets, which are set below.
        for (int type : {1, 2, 3, 4, 5, 8, 9, 21, 22, 24, 25})
            p.addField(orders, type, type);
        p.addLink(orders, 10, Clients, QStringLiteral("Client"));
        // Follows link field 10 of "Orders" to "Clients" and shows field 2 there, the number
        // "Debt".
        auto *debt = static_cast<omFieldLinkField *>(p.addField(orders, 26, 26, QStringLiteral("Debt")));
        debt->linkFieldId = 10;
        debt->shownFieldId = 2;
        auto *city = static_cast<omFieldLinkField *>(p.addField(orders, 26, 27, QStringLiteral("City")));
        // The two tens are different fields: linkFieldId is the "Client" link of "Orders",
        // shownFieldId the "City" link of "Clients".
        city->linkFieldId = 10;
        city->shownFieldId = 10;

        auto *table = static_cast<omFormLink *>(p.addForm(1, 11, QStringLiteral("Client table"), Clients));
        table->view = 2;
        // Result entry 10 names this form as its gotoTarget, so the id 12 and the object "Clients"
        // have to stay in step with buildResult().
        p.addForm(2, 12, QStringLiteral("Client report"), Clients);
        p.addForm(1, 13, QStringLiteral("City cards"), Cities);
        p.addForm(6, 14, QStringLiteral("City mail"), Cities);

        buildResult(static_cast<omFormRes *>(p.addForm(2, ResultForm, QStringLiteral("Sales"), Orders)));
        buildBalance(static_cast<omFormBal *>(p.addForm(3, BalanceForm, QStringLiteral("Balance"), Orders)));
        buildEmail(static_cast<omFormEmailNotify *>(p.addForm(6, EmailForm, QStringLiteral("Mailing"), Orders)));
    }

    static void buildResult(omFormRes *form)
    {
        // Type and field id are the same number here; the Ptr takes ownership of the new entry.
        for (int type : {1, 2, 3, 8, 9, 10, 21, 24})
            form->fields << omFormResField::Ptr(omFormResField::create(type, type));
        form->fieldById(1)->filter = 3;
        // The cast reaches members that the base entry lacks. It is not checked, since the loop
        // above created entry 2 with the number type.
        auto *number = qobject_cast<omFormResNumberField *>(form->fieldById(2).data());
        number->filter = 2;
        number->numbers.total = 1;
        number->numbers.numberFilter = {4, -15, 1, 70};
        form->fieldById(3)->inList = false;
        auto *radio = qobject_cast<omFormResRadioField *>(form->fieldById(8).data());
        radio->filter = 1;
        radio->filterInitial = QStringLiteral("red");
        form->fieldById(9)->filter = 1;
        form->fieldById(9)->inList = false;
        auto *obj = qobject_cast<omFormResObjField *>(form->fieldById(10).data());
        obj->filter = 3;
        obj->filterInitial = QStringLiteral("Smith");
        obj->gotoTarget = 12;
        auto *combi = qobject_cast<omFormResCombiField *>(form->fieldById(21).data());
        combi->filter = 2;
        combi->filterInitial = QStringLiteral("#a#");
        auto *calc = qobject_cast<omFormResCalcField *>(form->fieldById(24).data());
        calc->filter = 1;
        calc->numbers.total = 1;
        calc->numbers.numberFilter = {6, 3, -1, 0};
        // The inner entry takes the type of the field shown at the far end: 2 for link 26, which
        // shows the number "Debt", and 10 for link 27, which shows the link "City". Outer and
        // inner entry carry the same field id.
        for (int id : {26, 27}) {
            auto *link = static_cast<omFormResFLinkField *>(omFormResField::create(26, id));
            link->setInner(omFormResField::Ptr(omFormResField::create(id == 26 ? 2 : 10, id)));
            form->fields << omFormResField::Ptr(link);
        }
    }

    static void buildBalance(omFormBal *form)
    {
        for (int type : {1, 8, 9, 10})
            form->filterFields << omFormBalField::Ptr(omFormBalField::create(type, type));
        form->filterFieldById(8)->filter = 2;
        form->filterFieldById(9)->filter = 2;
        // The template arguments must name the exact class that create() made for the entry: the
        // flag is true for types 1 and 10 and false for 8 and 9.
        setBalanceInitial<Enums::FT_String, true>(form, 1, QStringLiteral("abc"));
        setBalanceInitial<Enums::FT_Radio, false>(form, 8, QStringLiteral("on"));
        setBalanceInitial<Enums::FT_Composite, false>(form, 9, QStringLiteral("x y"));
        setBalanceInitial<Enums::FT_Object, true>(form, 10, QStringLiteral("[~User.Name]"));
    }
    template <int Type, bool User>
    static void setBalanceInitial(omFormBal *form, int id, const QString &text)
    {
        // A class template cannot carry Q_OBJECT, so qobject_cast could not check this. A wrong
        // pair of arguments would compile and write through the wrong type.
        static_cast<omFormBalFilterKind<Type, User> *>(form->filterFieldById(id).data())->filterInitial = text;
    }

    static void buildEmail(omFormEmailNotify *form)
    {
        for (int type : {1, 2, 3, 5, 8, 9, 10})
            form->fields << omFormEmailField::Ptr(omFormEmailField::create(type, type));
        // at() takes a position, not a field id: position 1 is the second entry, the number field
        // 2. The calls below go by field id, so reordering the type list would affect this line
        // alone.
        form->fields.at(1)->inList = false;
        omFormEmailNotify::fieldById(form, 1)->filter = 2;
        omFormEmailNotify::fieldById(form, 9)->filter = 1;
        auto *radio = qobject_cast<omFormEmailRadioField *>(omFormEmailNotify::fieldById(form, 8).data());
        radio->filter = 1;
        radio->inList = false;
        radio->filterInitial = QStringLiteral("blue");
        auto *obj = qobject_cast<omFormEmailObjField *>(omFormEmailNotify::fieldById(form, 10).data());
        obj->filter = 2;
        // The two texts differ on purpose of the check: a panel that mixed up `initial` and
        // `filterInitial` would show the wrong one.
        obj->initial = QStringLiteral("[~User.Id]");
        obj->filterInitial = QStringLiteral("Jones");
    }
};
