#pragma once

#include "model/forms/omformchild.h"
#include "widgets/sizesavingdialog.h"

#include <QList>
#include <QStringList>

class omFormLink;
class omObject;
class sdiObjects;
namespace Ui {
class modalLinkFormChild;
}

// The child object of a link form: another object whose records the form
// lists, its relation, records management and "Go to" target. The dialog
// edits its own entry (a copy of the stored one for an edit) and hands it
// out with SaveFormChild; the receiver stores a copy and the opener frees
// the dialog.
class modalLinkFormChild : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalLinkFormChild(sdiObjects *pane, omFormLink *form, bool edit, const QStringList &names,
                       const QList<int> &excludedIds);
    ~modalLinkFormChild() override;

    void setChild(omFormChild *child, omObject *object);

    sdiObjects *sdi;
    omFormLink *form;
    int formObjId;
    bool edit;
    QStringList names;
    QList<int> excludedIds;
    omFormChild child;
    bool filling = false;

signals:
    void SaveFormChild(omFormChild *child, bool edit);

public slots:
    void nameEdited(QString text);
    void objectChanged();
    void relationChanged();
    void depObjChanged();
    void save();

private:
    void fillObjectBox(const omObject *formObject);
    int chosenObjId() const;
    // The data of the box's item; for an edit, a stored value the box no
    // longer offers is kept.
    int dependency(const class QComboBox *box, int stored) const;

    Ui::modalLinkFormChild *ui;
};
