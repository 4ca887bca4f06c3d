#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class Ui_propFormEmailNotify;
class omFormEmailField;
class omFormEmailNotify;
class sdiObjects;

// The property panel beside the e-mail notification form designer's field
// list: the selected field's column, filter placement and initial values,
// written into its entry at every click and keystroke.
class propFormEmailNotify : public QWidget
{
    Q_OBJECT
public:
    propFormEmailNotify(QWidget *parent, sdiObjects *structure, omFormEmailNotify *form);
    ~propFormEmailNotify() override;

    void setField(omFormEmailField *entry);
    // The current entry stays.
    void showEmptyPage();

private:
    void showPageString();
    void showPageRadio();
    void showPageObjLink();
    void showPageComposite();
    void fillInList(QPushButton *show, QPushButton *hide);
    void fillFilter(QPushButton *no, QPushButton *visible, QPushButton *hidden);
    void setPlacement(int placement);

private slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetVisibleFilter();
    void fieldSetHiddenFilter();
    void stringFilterInitialValueEdited(QString initial);
    void radioFilterInitialValueEdited(QString initial);
    void compositeFilterInitialValueEdited(QString initial);
    void objInitialValueEdited(QString initial);
    void objFilterInitialValueEdited(QString initial);

private:
    Ui_propFormEmailNotify *ui;
    QPointer<omFormEmailField> entry;
    sdiObjects *structure;
    omFormEmailNotify *form;
};
