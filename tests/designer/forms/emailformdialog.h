#pragma once

// The e-mail notification form designer on the designer project with the
// e-mail objects (tests/support/data/emailproject.h), built as the pane
// builds it, its saves recorded, with the steps a user takes in it.
#include "designer/forms/modalemailnotifyform.h"
#include "tests/designer/formdesignerfixture.h"
#include "tests/support/data/emailproject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QToolButton>
#include <memory>

struct EmailFormFixture : FormDesignerFixture {
    EmailFormFixture() { emailProject::addTo(project); }

    // The program settings' list of mail servers.
    void setServers(const QVariant &value, const QString &key = QStringLiteral("EA"))
    {
        QSettings ini(host.iniPath(), QSettings::IniFormat);
        ini.setValue(key, value);
    }
};

struct EmailFormDialog {
    // A new form (formId -1), or the stored form loaded for an edit or a copy.
    EmailFormDialog(FormDesignerFixture &f, bool edit, bool copy, int formId = -1,
                    const QString &lastFieldName = QString())
    {
        dialog.reset(new modalEmailNotifyForm(f.pane.get(), f.pane->structNames(), edit, copy));
        f.record(dialog.get());
        if (formId != -1)
            dialog->setForm(f.pane->formById(formId), lastFieldName);
    }
    template <class W = QWidget>
    W *w(const char *name) const
    {
        return FormDesignerFixture::widget<W>(dialog.get(), QLatin1String(name));
    }
    QComboBox *box(const char *name) const { return w<QComboBox>(name); }
    QListWidget *tools() const { return w<QListWidget>("listFields"); }
    QListWidget *used() const { return w<QListWidget>("listUsedFields"); }
    // Makes the entry with the item data current, as a user picks it.
    void choose(const char *boxName, int id) const
    {
        QComboBox *combo = box(boxName);
        combo->setCurrentIndex(combo->findData(id));
    }
    // Double-clicks the tool item of the field, as a user adds it.
    bool add(int fieldId) const
    {
        for (int row = 0; row < tools()->count(); ++row)
            if (tools()->item(row)->data(Qt::UserRole).toInt() == fieldId) {
                tools()->clearSelection();
                tools()->item(row)->setSelected(true);
                emit tools()->itemDoubleClicked(tools()->item(row));
                return true;
            }
        return false;
    }
    void save() const { w<QToolButton>("ctrl_Save")->click(); }
    QList<int> entryIds() const
    {
        QList<int> ids;
        for (const omFormEmailField::Ptr &entry : dialog->formEdit.fields)
            ids << entry->id;
        return ids;
    }
    // The item data of the box's entries, -1 for an entry without.
    QList<int> ids(const char *boxName) const
    {
        QList<int> out;
        QComboBox *combo = box(boxName);
        for (int i = 0; i < combo->count(); ++i)
            out << (combo->itemData(i).isValid() ? combo->itemData(i).toInt() : -1);
        return out;
    }
    QStringList texts(const char *boxName) const
    {
        QStringList out;
        QComboBox *combo = box(boxName);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    std::unique_ptr<modalEmailNotifyForm> dialog;
};
