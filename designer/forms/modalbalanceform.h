#pragma once

#include "model/forms/omformbal.h"
#include "designer/forms/modalformframe.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QListWidgetItem;
class formFieldList;
class omForm;
class propFormBal;
class sdiObjects;
namespace Ui {
class modalBalanceForm;
}

// The designer of a balance form: its properties and column headers, its
// extra columns (made from the field types of the tool box, any number of
// times, ids from the form's counter) and its filter fields with the
// property panel of the selected one. It works on its own copy `formEdit`
// (an edit too, so Cancel leaves the stored form and its entries as they
// were) and hands it out with SaveForm; the balance objects travel through
// untouched. The opener owns and frees the dialog.
class modalBalanceForm : public modalFormFrame
{
    Q_OBJECT
public:
    modalBalanceForm(sdiObjects *pane, const QStringList &usedNames, bool edit);
    ~modalBalanceForm() override;

    void setForm(omForm *form, const QString &lastFieldName);

    propFormBal *prop = nullptr;
    omFormBal formEdit;
    formFieldList *extraList = nullptr;  // listToolbox -> listExtraFields
    formFieldList *filterList = nullptr; // listFieldsInList -> listFilterFields

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

private slots:
    // The tool box feeds the extra columns.
    void selectedToolFieldChanged();
    void appendExtraField();
    void insertExtraField(int row);
    void moveExtraField(int newRow);
    void moveExtraFieldToEnd();
    void deleteExtraField();
    void listItemChanged(QListWidgetItem *item);
    void extraFieldContextMenu(QPoint pos);
    void appendFieldToFilter();
    void insertFieldToFilter(int row);
    void deleteFieldToFilter();
    void selectedFilterFieldChanged();
    void filterFieldContextMenu(QPoint pos);

protected:
    void connectOwn() override;
    omForm &working() override { return formEdit; }
    void clearFields() override { formEdit.filterFields.clear(); }
    // The frame refills the filter fields for the object chosen.
    formFieldList *objectFields() const override { return filterList; }
    void beforeSave() override;
    void writeOwn() override;
    void handOut() override;

private:
    void fillToolbox();
    void setupSizes();
    void translateTexts();
    void makeLists();
    void loadHeaders();
    void showFilterField(int fieldId);

    Ui::modalBalanceForm *ui;
};
