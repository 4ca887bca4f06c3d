#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class Ui_propFormBal;
class omFormBal;
class omFormBalField;
class sdiObjects;

// The property panel beside the balance-form designer's filter-field list:
// the selected filter field's placement (visible or hidden) and initial
// value, written into its entry at every click and keystroke.
class propFormBal : public QWidget
{
    Q_OBJECT
public:
    propFormBal(QWidget *parent, sdiObjects *structure, omFormBal *form);
    ~propFormBal() override;

    void setField(omFormBalField *entry);
    // The current entry stays.
    void showEmptyPage();

private:
    void showPageString();
    void showPageRadio();
    void showPageComposite();
    void showPageObjLink();
    void fillPage(QWidget *page, QPushButton *visible, QPushButton *hidden, QLineEdit *initial,
                  const QString &text);
    // Stores the placement; the initial texts take input only while the
    // field is placed, as the entry keeps its text only then.
    void setFilter(int code);
    void enableInitials(bool enabled);

private slots:
    void fieldSetVisibleFilter();
    void fieldSetHiddenFilter();
    void stringFilterInitialValueEdited(QString initial);
    void radioFilterInitialValueEdited(QString initial);
    void compositeFilterInitialValueEdited(QString initial);
    void objFilterInitialValueEdited(QString initial);

private:
    Ui_propFormBal *ui;
    QPointer<omFormBalField> entry;
    sdiObjects *structure;
    omFormBal *form;
};
