#pragma once

#include "model/forms/omformres.h"
#include "widgets/sizesavingdialog.h"

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

class MultiBox;
class formFieldList;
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
class modalResultForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalResultForm(sdiObjects *pane, const QStringList &names, bool edit, bool copy);
    ~modalResultForm() override;

    // Loads a form for an edit or a copy; the rest of the loading follows
    // from the event loop (continueInit).
    void setForm(omForm *form, const QString &lastFieldName);

    formulaEditMenu *conditionMenu() const { return formulaMenu; }

    omFormRes formEdit;
    sdiObjects *sdi;
    propFormResult *prop = nullptr;
    formFieldList *fieldList = nullptr;
    QStringList structNames;
    QString originalName;
    QString originalFullName;
    bool isEdit;
    bool isCopy;
    QMap<int, QString> actionNames;
    QMap<int, QString> tabNames;
    MultiBox *boxControl = nullptr;
    MultiBox *boxEditable = nullptr;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void formNameEdited(QString name);
    void formPrefixChanged(QString prefix);
    void formPrefixEdited(QString prefix);
    void formObjChanged(int idx);
    void save();
    void continueInit();

    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteField();
    void selectedToolFieldChanged();
    void selectedFieldChanged();
    void fieldContextMenu(QPoint pos);

    void formulaContextMenu(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();
    void insertFunction();

private:
    void translateTexts();
    void setupAppearance();
    void connectSignals();
    void fillObjectBox();
    void showEntry(int fieldId);
    // A new form, or a copy whose object was changed: it starts afresh.
    bool startsAfresh() const;

    Ui::modalResultForm *ui;
    formulaEditMenu *formulaMenu = nullptr;
    QString toolFieldText;
    bool initialising = false;
    int loadedObjId = -1;
    bool copyMoved = false;
};
