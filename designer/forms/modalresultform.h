#pragma once

#include "model/forms/omformres.h"
#include "designer/forms/modalformframe.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class formulaEditMenu;
class omForm;
class propFormResult;
class sdiObjects;
namespace Ui {
class modalResultForm;
}

// The designer of a result form: name, prefix, group, object, record count,
// result type and condition, record actions and editable tabs, and the field
// list with the property panel of the selected entry. It works on its own
// copy `formEdit` (for an edit too, so Cancel leaves the stored form as it
// was); the result fields and final calculations ride along untouched. Save
// hands the copy out with SaveForm; the opener owns and frees the dialog.
class modalResultForm : public modalFormOn<omFormRes, modalResultForm>
{
    Q_OBJECT
public:
    modalResultForm(sdiObjects *pane, const QStringList &names, bool edit, bool copy);
    ~modalResultForm() override;

    // Loads a form for an edit or a copy; the rest of the loading follows
    // from the event loop (continueInit).
    void setForm(omForm *form, const QString &lastFieldName);

    formulaEditMenu *conditionMenu() const { return formulaMenu; }

    propFormResult *prop = nullptr;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void continueInit();

    void formulaContextMenu(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();
    void insertFunction();

protected:
    void connectOwn() override;
    RecordLists recordLists() override { return {&formEdit.buttons, nullptr, &formEdit.editTabs}; }
    void writeOwn() override;

private:
    void translateTexts();
    void setupAppearance();
    void showEntry(int fieldId);

    Ui::modalResultForm *ui;
    formulaEditMenu *formulaMenu = nullptr;
    QString toolFieldText;
};
