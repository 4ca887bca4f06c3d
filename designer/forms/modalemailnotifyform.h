#pragma once

#include "model/forms/omformemailnotify.h"
#include "widgets/sizesavingdialog.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

class MultiBox;
class QComboBox;
class formFieldList;
class omForm;
class omObject;
class propFormEmailNotify;
class sdiObjects;
namespace Ui {
class modalEmailNotifyForm;
}

// The designer of an e-mail notification form: its properties and mail
// server, record actions and tabs, the field list with the property panel of
// the selected entry, and the sending fields the server program uses (page
// "Service fields", in modalemailnotifysending.cpp). It works on its own copy
// `formEdit` (for an edit too, so Cancel leaves the stored form as it was)
// and hands it out with SaveForm; the opener owns and frees the dialog.
class modalEmailNotifyForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalEmailNotifyForm(sdiObjects *parent, QStringList names, bool edit, bool copy);
    ~modalEmailNotifyForm() override;

    void setForm(omForm *form, const QString &lastFieldName);

    omFormEmailNotify formEdit;
    sdiObjects *sdi;
    propFormEmailNotify *prop = nullptr;
    formFieldList *fieldList = nullptr;
    QStringList structNames;
    QString originalName;
    QString originalFullName;
    bool isEdit;
    bool isCopy;
    QMap<int, QString> actionNames;
    QMap<int, QString> tabNames;
    MultiBox *boxControl = nullptr;
    MultiBox *boxVisible = nullptr;
    MultiBox *boxEditable = nullptr;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

private slots:
    void formNameEdited(QString name);
    void formPrefixChanged(QString prefix);
    void formPrefixEdited(QString prefix);
    void formObjChanged(int idx);
    void recipientChanged();
    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteField();
    void selectedToolFieldChanged();
    void selectedFieldChanged();
    void fieldContextMenu(QPoint pos);
    void save();

private:
    void translateTexts();
    void setupWidgets();
    void connectSignals();
    void fillObjectBox();
    void showEntry(int fieldId);
    void markUsedToolFields();
    // A new form, or a copy whose object was changed: it starts afresh.
    bool startsAfresh() const;

    // The sending settings.
    void fillMailServers();
    void fillSendingBoxes(omObject *object);
    void loadSending();
    void writeSending();
    // The sending boxes with the form's member each one writes, in load order.
    QList<QPair<QComboBox *, int *>> sendingBoxes();

    Ui::modalEmailNotifyForm *ui;
    bool inSetForm = false;
    int loadedObjId = -1;
    bool copyMoved = false;
};
