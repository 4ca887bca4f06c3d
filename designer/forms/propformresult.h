#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class Ui_propFormResult;
class omFormRes;
class omFormResField;
class sdiObjects;

// The property panel beside the result-form designer's field list: it shows
// the selected field's entry on the page of its kind and writes every change
// into it at once (column, filter placement, initial filter, total, "Go to").
class propFormResult : public QWidget
{
    Q_OBJECT
public:
    propFormResult(QWidget *parent, sdiObjects *structure, omFormRes *form);
    ~propFormResult() override;

    // The entry becomes current in every case, a field link handing over to
    // its inner entry.
    void setField(omFormResField *entry);
    // The current entry stays.
    void showEmptyPage();

    // The widgets of one initial number condition line.
    struct ConditionLine {
        QLabel *caption;
        QComboBox *first;
        QSpinBox *firstValue;
        QLabel *andLabel;
        QComboBox *second;
        QSpinBox *secondValue;
    };

private:
    void showPageString();
    void showPageNumber();
    void showPageDate();
    void showPageRadio();
    void showPageComposite();
    void showPageObjLink();
    void showPageCombi();
    void showPageCalc();
    void showPageFieldLink();

    void setConditionBoxWidths();
    void translateTexts();
    void alignCaptions();
    void connectControls();

    void fillInList(QWidget *page, QPushButton *show, QPushButton *hide);
    void fillConditions(const ConditionLine &line, int sign1, int value1, int sign2, int value2);
    void fillGoto();
    // The line is enabled with a filter; a value box also needs its comparison.
    static void updateConditionLine(const ConditionLine &line, bool filterOn);
    // The value box as wide as its value's text plus 12 pixels.
    static void fitValueBox(QSpinBox *box);
    ConditionLine numberLine() const;
    ConditionLine calcLine() const;
    // Writes "f" into entries whose page offers the shared placement buttons.
    void setPlacement(int placement);

private slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();
    void fieldSetHiddenFilter();
    void objFilterTypeChanged();
    void numberFilterTypeChanged();
    void numberTotalChanged();
    void numberCondFirstChanged(int idx);
    void numberCondSecondChanged(int idx);
    void numberCondValue1Changed(int value);
    void numberCondValue2Changed(int value);
    void calcFilterTypeChanged();
    void calcTotalChanged();
    void calcCondFirstChanged(int idx);
    void calcCondSecondChanged(int idx);
    void calcCondValue1Changed(int value);
    void calcCondValue2Changed(int value);
    void radioFilterInitialEdited(QString initial);
    void combiFilterInitialEdited(QString initial);
    void objGotoChanged(int idx);
    void objFilterInitialValueEdited(QString initial);

private:
    Ui_propFormResult *ui;
    QPointer<omFormResField> entry;
    sdiObjects *structure;
    omFormRes *form;
    bool loading = false;
};
