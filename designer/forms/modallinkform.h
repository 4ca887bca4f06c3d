#pragma once

#include "model/forms/omformlink.h"
#include "designer/forms/modalformframe.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QComboBox;
class omField;
class omForm;
class omObject;
class propFormLink;
class sdiObjects;
namespace Ui {
class modalLinkForm;
}

// The designer of a link form (a table form when `isTable`): its properties,
// record actions and tabs, the field list with the property panel of the
// selected entry and, for a table form, the table view. It works on its own
// copy `formEdit` (for an edit too, so Cancel leaves the stored form as it
// was) and hands it out with SaveForm; the opener owns and frees the dialog.
class modalLinkForm : public modalFormOn<omFormLink, modalLinkForm>
{
    Q_OBJECT
public:
    modalLinkForm(sdiObjects *pane, const QStringList &names, bool isEdit, bool isCopy, bool isTable);
    ~modalLinkForm() override;

    void setForm(omForm *form, const QString &lastFieldName);

    // The fields a table box offers, in the object's field order.
    struct Candidates {
        QList<int> order;
        QMap<int, QString> names;
        QMap<int, int> types;
        void clear();
        void add(const omField *field);
    };

    propFormLink *prop = nullptr;
    bool isTable;
    bool fillingBoxes = false;
    Candidates colCandidates;
    Candidates rowCandidates;
    Candidates valueCandidates;

signals:
    void SaveForm(omForm *formEdit, QString lastFieldName);

public slots:
    void tableTypeChanged();
    void boxColChanged();
    void boxRowChanged();
    void boxValueChanged();

protected:
    void connectOwn() override;
    RecordLists recordLists() override { return {&formEdit.buttons, &formEdit.tabs, &formEdit.editTabs}; }
    void copyMovedAway() override;
    void objectChosen(omObject *object, bool fresh) override;
    bool checkOwn() override;
    void writeOwn() override;

private:
    void translateTexts();
    void setupAppearance();
    void showEntry(int fieldId);
    void fillChildObjects(omObject *object);

    // The table view.
    void loadTable();
    bool tableRefused();
    void writeTable();
    // Refills the boxes, each without the fields chosen in the other two.
    void refillTableBoxes(const QList<QComboBox *> &boxes);
    void fillTableBox(QComboBox *box, const Candidates &candidates, const QList<int> &left);

    Ui::modalLinkForm *ui;
    // A stored table type the dialog does not offer: its table view is kept.
    bool unknownTableType = false;
};
