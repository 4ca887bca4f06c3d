/*
 * Drives the object designer dialog the way a user would and keeps what it saves. A test calls
 * open() first, then design(), which needs the opened pane for its objects and structure names;
 * after that the helpers select, add and read fields through the dialog's named child widgets.
 * Each save is appended to one list that later designs do not clear.
 */
#pragma once

// The object designer over an object of a fixture project opened in a real
// structure pane, shown offscreen and recording what it hands back.
#include "designer/objects/modalobjlist.h"
#include "designer/fields/pagefield.h"
#include "designer/fields/propfield.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/designer/panefixture.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

struct SavedObject {
    QJsonObject json;
    QString lastFieldName;
    int id;
};

struct ObjectDesignerFixture {
    // Ends the dialog while the pane and the saved list still exist. Left to the members' own
    // order, the list would go first, although the dialog's handler writes to it.
    ~ObjectDesignerFixture() { dialog.reset(); }

    // Opens the pane and lets the host find its objects, as the main window does.
    bool open()
    {
        if (!pane.open())
            return false;
        for (omObject *object : qAsConst(pane.pane->objects))
            pane.host.objects.insert(object->id, object);
        return true;
    }
    // The designer for a new object (id -1) or for the pane's object `id`.
    bool design(int id, const QString &lastFieldName = QString())
    {
        dialog.reset(new modalObjList(pane.pane.get(), pane.pane->structNames(), id == -1));
        // The object arrives by value and is stored as JSON, so a record stays readable after the
        // dialog and its object are gone.
        QObject::connect(dialog.get(), &modalObjList::SaveObject, [this](omObject obj, QString lastFieldName) {
            saved.append({obj.toJson(), lastFieldName, obj.id});
        });
        if (id != -1) {
            omObject *object = pane.pane->objById(id);
            // An id the pane does not know returns false with the dialog built but not shown.
            if (!object)
                return false;
            dialog->setObject(object, lastFieldName);
        }
        dialog->resize(900, 600);
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get());
    }

    template <class T>
    T *w(const char *name) const
    {
        // Gives null unless a child has both this name and type T; the helpers below use the
        // result directly, so the name must exist.
        return dialog->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *name) const { return w<QLineEdit>(name); }
    QComboBox *combo(const char *name) const { return w<QComboBox>(name); }
    QToolButton *button(const char *name) const { return w<QToolButton>(name); }
    QListWidget *fields() const { return w<QListWidget>("listFields"); }
    QListWidget *toolbox() const { return w<QListWidget>("listToolbox"); }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int row = 0; row < fields()->count(); ++row)
            texts << fields()->item(row)->text();
        return texts;
    }
    QStringList comboTexts(const char *name) const
    {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
    QStringList objectNames() const
    {
        QStringList names;
        // Reads the edited object itself, so a test can compare it with the texts of the list.
        for (const omField *field : qAsConst(dialog->editedObject.fields))
            names << field->fullName();
        return names;
    }
    QString selectedText() const
    {
        // With nothing selected, value(0) gives null and the result is an empty string.
        QListWidgetItem *item = fields()->selectedItems().value(0);
        return item ? item->text() : QString();
    }
    void selectTool(int type) const
    {
        for (int row = 0; row < toolbox()->count(); ++row)
            if (toolbox()->item(row)->data(Qt::UserRole).toInt() == type) {
                toolbox()->clearSelection();
                toolbox()->item(row)->setSelected(true);
            }
    }
    void add(int type) const
    {
        // A type missing from the toolbox leaves the earlier selection in place, and appendField
        // then runs with that.
        selectTool(type);
        dialog->appendField();
    }
    void selectField(const QString &text) const
    {
        // Cleared first, so a text that is not found leaves no field selected.
        fields()->clearSelection();
        const QList<QListWidgetItem *> found = fields()->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty()) {
            fields()->setCurrentItem(found.first());
            found.first()->setSelected(true);
        }
    }
    // A point in the item's upper or lower half.
    QPoint itemPoint(int row, bool lower) const
    {
        const QRect rect = fields()->visualItemRect(fields()->item(row));
        // QRect's bottom is top + height - 1, so both points lie inside the row: top 20 and height
        // 18 give y 21 or 36.
        return QPoint(rect.center().x(), lower ? rect.bottom() - 1 : rect.top() + 1);
    }
    void save() const { QTest::mouseClick(button("ctrl_Save"), Qt::LeftButton); }
    bool red(const char *name) const
    {
        return edit(name)->styleSheet().contains(QStringLiteral("background: rgb(255, 170, 170)"));
    }

    PaneFixture pane;
    std::unique_ptr<modalObjList> dialog;
    QList<SavedObject> saved;
};
