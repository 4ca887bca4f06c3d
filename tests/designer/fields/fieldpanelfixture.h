#pragma once

// A field property panel over an object of a fixture project opened in a real
// structure pane, recording what the panel tells its host.
#include "designer/fields/pagefield.h"
#include "designer/fields/propfield.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/designer/panefixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

struct NameEvent {
    int id;
    QString oldName;
    QString newName;
};

struct FieldPanelFixture {
    // The object "Clients" (id 1) with the fields the test adds before open().
    FieldPanelFixture() { object = pane.project.addObject(1, QStringLiteral("Clients")); }

    omField *add(int type, int id, const QString &name, const QString &prefix = QString())
    {
        omField *f = pane.project.addField(object, type, id, name);
        f->prefix = prefix;
        return f;
    }
    bool open()
    {
        if (!pane.open())
            return false;
        loaded = pane.pane->objById(1);
        if (!loaded)
            return false;
        panel.reset(new propField(nullptr, pane.pane.get(), loaded));
        QObject::connect(panel.get(), &propField::NameEdited, [this](int id, const QString &o, const QString &n) {
            events.append({id, o, n});
        });
        panel->clearPage();
        panel->setObject(loaded);
        return true;
    }
    omField *field(int id) const { return omObject::fieldById(loaded, id); }
    void show(int id) { panel->setField(field(id)); }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    template <class T> T *child(const char *name) const
    {
        return panel->currentPage() ? panel->currentPage()->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    void click(const char *name) const { child<QPushButton>(name)->click(); }
    // One user edit that leaves the line edit showing the text (a paste over all).
    void type(const char *name, const QString &text) const
    {
        QLineEdit *edit = child<QLineEdit>(name);
        edit->setText(text);
        emit edit->textEdited(text);
    }

    PaneFixture pane;
    omObject *object = nullptr;
    omObject *loaded = nullptr;
    std::unique_ptr<propField> panel;
    QList<NameEvent> events;
};
