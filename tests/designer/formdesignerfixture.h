#pragma once

// A structure pane on the designer project (tests/support/data/designerproject.h)
// for the form designer dialogs, with the real pane, its property panels and
// the dialogs running offscreen:
// - open(): writes and opens the project; the host's main widget is a real
//   window (the dialogs' parent) and its fieldByPath follows the pane's
//   structure;
// - design(drive): answers the next dialog the pane runs: `drive` gets it
//   shown and works its real widgets; clicking "ctrl_Save" finishes it when
//   the dialog accepts, and a dialog still open after `drive` is rejected;
//   editAndReread(formId, drive) takes a stored form that way and reads the
//   saved structure back;
// - record(dialog): each SaveForm of the dialog lands in `saves` (the form's
//   JSON and the field name, taken when the signal comes);
// - widget<T>(root, name), click(root, name), marked(widget) (the invalid
//   mark) and json(form) for checks.
#include "designer/structure/structurelookups.h"
#include "tests/designer/panefixture.h"
#include "tests/support/data/designerproject.h"

#include <QAbstractButton>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <memory>

#include "model/forms/omform.h"

struct FormDesignerFixture : PaneFixture {
    struct Save {
        QJsonObject form;
        QString fieldName; // empty for the kinds without one
    };

    FormDesignerFixture() { designerProject::build(project); }

    bool open()
    {
        window.reset(new QWidget);
        window->resize(1200, 800);
        host.window = window.get();
        if (!PaneFixture::open())
            return false;
        host.path = [this](omObject *object, omField *field) {
            return structureLookups(pane->model).fieldByPath(object, field);
        };
        return true;
    }

    void design(std::function<void(QDialog *)> drive)
    {
        seam.expectDialog([drive](QDialog *dialog) {
            drive(dialog);
            return dialog->result();
        });
    }

    // The pane's road for a stored form: selects it, runs its designer through
    // `drive` (which saves) and reads the stored structure back into a new
    // pane; null when a step fails.
    std::unique_ptr<sdiObjects> editAndReread(int formId, std::function<void(QDialog *)> drive)
    {
        if (!select(formId))
            return nullptr;
        design(std::move(drive));
        pane->editOF();
        if (!seam.allUsed() || !seam.failures().isEmpty())
            return nullptr;
        return reread();
    }

    template <class Dialog>
    void record(Dialog *dialog)
    {
        if (dialog)
            recordSignal(dialog, &Dialog::SaveForm);
    }

    template <class W = QWidget>
    static W *widget(QObject *root, const QString &name)
    {
        return root ? root->findChild<W *>(name) : nullptr;
    }
    static bool click(QObject *root, const QString &name)
    {
        auto *button = widget<QAbstractButton>(root, name);
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    static bool marked(const QWidget *widget)
    {
        return widget && widget->styleSheet().contains(QStringLiteral("rgb(255, 170, 170)"));
    }
    static QByteArray json(omForm *form)
    {
        return form ? QJsonDocument(form->toJson()).toJson(QJsonDocument::Compact) : QByteArray();
    }

    QList<Save> saves;
    std::unique_ptr<QWidget> window;

private:
    template <class Dialog, class... Rest>
    void recordSignal(Dialog *dialog, void (Dialog::*signal)(omForm *, Rest...))
    {
        QObject::connect(dialog, signal, dialog, [this](omForm *form, Rest... rest) {
            saves.append({form ? form->toJson() : QJsonObject(), fieldNameOf(rest...)});
        });
    }
    static QString fieldNameOf() { return QString(); }
    static QString fieldNameOf(const QString &name) { return name; }
};
