#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageObjLink;
}
class omField;
class omObjLinkField;

// The page of an object-link field: source object, backlink, the value of a
// new record, the filter with its initial value, the parameters and the copy
// source. A field still carrying its default name is named after the source.
class pageObjLink : public pageField
{
    Q_OBJECT
public:
    explicit pageObjLink(QWidget *parent);
    ~pageObjLink() override;

    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateObjBox();
    Q_INVOKABLE void updateGroupBoxes();

private slots:
    void prefixEdited(QString prefix);
    void objSetNoFilter();
    void objSetFilterBelow();
    void objSetFilterOnTab();
    void linkObjSourceChanged(int index);
    void linkObjInitialEdited(QString initial);
    void linkObjBacklinkChanged(int index);
    void linkObjFilterInitialChanged(QString value);
    void linkObjParamOutEdited(QString text);
    void linkObjParamInEdited(QString text);
    void linkObjCopyEdited(QString value);

private:
    void translateForm();
    void connectForm();
    // Refills the backlink list for the source and selects the stored
    // backlink, else the first item; true when the list holds the backlink.
    bool updateBacklinkBox(int sourceId);
    void enableFilterRows(bool on);
    void nameAfterSource();
    omObjLinkField *linkField() const;

    Ui::pageObjLink *ui;
};
