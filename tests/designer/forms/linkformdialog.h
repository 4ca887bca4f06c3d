#pragma once

// A link form designer built on a FormDesignerFixture, as the pane builds it,
// its saves recorded, with the steps a user takes in it.
#include "designer/forms/modallinkform.h"
#include "tests/designer/formdesignerfixture.h"
#include "tests/designer/forms/formsteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <memory>

struct LinkFormDialog {
    // A new form (formId -1), or the stored form loaded for an edit or a copy.
    LinkFormDialog(FormDesignerFixture &f, bool edit, bool copy, bool table, int formId = -1,
                   const QString &lastFieldName = QString())
        : f(f)
    {
        dialog.reset(new modalLinkForm(f.pane.get(), f.pane->structNames(), edit, copy, table));
        f.record(dialog.get());
        if (formId != -1)
            dialog->setForm(f.pane->formById(formId), lastFieldName);
    }
    template <class W = QWidget>
    W *w(const char *name) const
    {
        return FormDesignerFixture::widget<W>(dialog.get(), QLatin1String(name));
    }
    QListWidget *tools() const { return w<QListWidget>("listFields"); }
    QListWidget *used() const { return w<QListWidget>("listUsedFields"); }
    void chooseObject(int id) const
    {
        auto *box = w<QComboBox>("boxObj");
        box->setCurrentIndex(box->findData(id));
    }
    void choose(const char *boxName, int id) const
    {
        auto *box = w<QComboBox>(boxName);
        box->setCurrentIndex(box->findData(id));
    }
    // Double-clicks the tool item of the field, as a user adds it.
    bool add(int fieldId) const { return formSteps::add(dialog.get(), fieldId); }
    bool selectUsed(int row) const
    {
        if (row < 0 || row >= used()->count())
            return false;
        used()->clearSelection();
        used()->item(row)->setSelected(true);
        return true;
    }
    void name(const QString &prefix, const QString &text) const
    {
        w<QLineEdit>("editPrefix")->setText(prefix);
        w<QLineEdit>("editName")->setText(text);
    }
    void save() const { w<QToolButton>("ctrl_Save")->click(); }
    QStringList usedTexts() const
    {
        QStringList texts;
        for (int row = 0; row < used()->count(); ++row)
            texts << used()->item(row)->text();
        return texts;
    }
    QList<int> entryIds() const
    {
        QList<int> ids;
        for (const omFormLinkField::Ptr &entry : dialog->formEdit.fields)
            ids << entry->id;
        return ids;
    }
    QList<int> boxIds(const char *boxName) const
    {
        QList<int> ids;
        auto *box = w<QComboBox>(boxName);
        for (int i = 0; i < box->count(); ++i)
            ids << box->itemData(i).toInt();
        return ids;
    }

    FormDesignerFixture &f;
    std::unique_ptr<modalLinkForm> dialog;
};
