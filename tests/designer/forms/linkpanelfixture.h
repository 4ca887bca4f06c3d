#pragma once

// The link-form panel on a working copy of the fixture's link form, as the
// link-form dialog holds it: built once, the empty page shown, the child
// objects handed over.
#include "designer/forms/propformlink.h"
#include "model/linkentries/omformlinkflinkfield.h"
#include "tests/designer/forms/linkformfixture.h"
#include "tests/support/entrymembers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <memory>

struct LinkPanelFixture : LinkFormFixture {
    explicit LinkPanelFixture(bool sameIdForm = false) : LinkFormFixture(sameIdForm) {}

    // Opens the pane and builds the panel; false when the project cannot open.
    bool start()
    {
        if (!open())
            return false;
        work = omFormLink::copy(*static_cast<omFormLink *>(pane->formById(FormId)));
        panel.reset(new propFormLink(nullptr, pane.get(), &work));
        panel->showEmptyPage();
        panel->setChildObjects(children());
        panel->show();
        return QTest::qWaitForWindowExposed(panel.get());
    }

    omFormLinkField *entry(int id) const { return omFormLink::fieldById(&work, id).data(); }
    template <class Entry>
    Entry *entryAs(int id) const
    {
        return qobject_cast<Entry *>(entry(id));
    }
    omFormLinkField *inner(int id) const
    {
        auto *outer = entryAs<omFormLinkFLinkField>(id);
        return outer ? outer->inner().data() : nullptr;
    }
    QVariantMap members(int id) const { return EntryMembers::of(entry(id)); }
    void show(int id) { panel->setField(entry(id), false); }

    template <class W>
    W *w(const QString &name) const
    {
        return panel->findChild<W *>(name);
    }
    QPushButton *button(const QString &name) const { return w<QPushButton>(name); }
    QComboBox *box(const QString &name) const { return w<QComboBox>(name); }
    QSpinBox *spin(const QString &name) const { return w<QSpinBox>(name); }
    QLineEdit *edit(const QString &name) const { return w<QLineEdit>(name); }
    // A click as the user makes it; false when the button is missing or disabled.
    bool click(const QString &name) const
    {
        QPushButton *b = button(name);
        if (!b || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    // Typing at the end of an edit; false when it is missing or disabled.
    bool type(const QString &name, const QString &text) const
    {
        QLineEdit *e = edit(name);
        if (!e || !e->isEnabled())
            return false;
        e->setFocus();
        e->end(false);
        QTest::keyClicks(e, text);
        return true;
    }
    // Chooses the item whose text is `text`, as the user's pick does.
    bool choose(const QString &boxName, const QString &text) const
    {
        QComboBox *b = box(boxName);
        const int index = b ? b->findText(text) : -1;
        if (index < 0)
            return false;
        b->setCurrentIndex(index);
        return true;
    }
    QString page() const
    {
        auto *stack = w<QStackedWidget>(QStringLiteral("stackedWidget"));
        return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
    }
    // The checked buttons among the named ones.
    QStringList checked(const QStringList &names) const
    {
        QStringList on;
        for (const QString &name : names)
            if (button(name) && button(name)->isChecked())
                on << name;
        return on;
    }
    // The named widgets that are disabled.
    QStringList disabled(const QStringList &names) const
    {
        QStringList off;
        for (const QString &name : names)
            if (QWidget *x = w<QWidget>(name); x && !x->isEnabled())
                off << name;
        return off;
    }

    omFormLink work;
    std::unique_ptr<propFormLink> panel;
};
