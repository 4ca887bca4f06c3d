#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QSpinBox;
class omFormLink;
class omFormLinkField;
struct omFormLinkNumberFilter;
class omObject;
class sdiObjects;
namespace Ui {
class propFormLink;
}

// The property panel beside the field list of the link-form designer: what
// the form keeps for the selected field (list, filter place, initial values,
// totals, conditions, "Go to", child sums and formulas). Every change goes at
// once into the field's entry of the dialog's working copy of the form; a
// field-link row edits the entry of the field it shows.
class propFormLink : public QWidget
{
    Q_OBJECT
public:
    propFormLink(QWidget *parent, sdiObjects *pane, omFormLink *form);
    ~propFormLink() override;

    // The child objects of the form's object, keyed by the name to show; two
    // of one name are both offered.
    void setChildObjects(const QMultiMap<QString, omObject *> &objects);
    // Makes the entry current and shows its page; `linked` for the inner
    // entry of a field link.
    void setField(omFormLinkField *entry, bool linked);
    // The current entry stays.
    void showEmptyPage();

    omFormLinkField *currentEntry() const { return current.data(); }

private slots:
    void fieldSetInList();
    void fieldSetHidden();
    void fieldSetNoFilter();
    void fieldSetFilterBelow();
    void fieldSetFilterOnTab();
    void fieldSetHiddenFilter();
    void objFilterTypeChanged();
    void numberFilterTypeChanged();
    void calcFilterTypeChanged();
    void dateFilterTypeChanged();
    void stringInitialEdited(QString initial);
    void textInitialEdited(QString initial);
    void numberSumObjectChanged(int idx);
    void numberSumFieldChanged(int idx);
    void numberIsTotalChanged();
    void numberCondFirstChanged(int idx);
    void numberCondSecondChanged(int idx);
    void numberCondValue1Changed(int value);
    void numberCondValue2Changed(int value);
    void calcIsTotalChanged();
    void calcCondFirstChanged(int idx);
    void calcCondSecondChanged(int idx);
    void calcCondValue1Changed(int value);
    void calcCondValue2Changed(int value);
    void dateInitialLowerChanged();
    void dateInitialUpperChanged();
    void radioFilterInitialEdited(QString initial);
    void combiFilterInitialEdited(QString initial);
    void combiConditionChanged();
    void objInitialValueEdited(QString initial);
    void objFilterInitialValueEdited(QString initial);
    void objGotoChanged(int idx);
    void objFilterByEmptyChanged();
    void compositeChildObjectChanged(int idx);
    void compositeFormulaChanged();
    void compositePostFormulaEdited(QString formula);

private:
    // The in-list and in-filter bars of one page; `byCode` holds the filter
    // buttons at the index of their "f" code (null where the page has none).
    struct SharedRows {
        QWidget *page = nullptr;
        QList<QAbstractButton *> inList;
        QList<QAbstractButton *> byCode;
    };

    void translateTexts();
    void alignCaptions();
    void connectControls();
    void fillChildObjectBoxes();
    omObject *childObjectById(int id) const;

    QList<SharedRows> allRows() const;
    // Shows the page and sets its two shared bars from the current entry.
    void showShared(const SharedRows &rows);
    // "f" from a bar: 1 "below", else 3 "on tab", else 2 "hidden", else 0.
    static int filterFromBar(const SharedRows &rows);
    void setSharedFilter(int code);
    void setCombiFilterActive(bool active);

    void showPageString();
    void showPageText();
    void showPageNumber(bool linked);
    void showPageDate();
    void showPageRadio();
    void showPageCombi();
    void showPageFile();
    void showPageObjLink();
    void showPageComposite();
    void showPageCalc(bool linked);
    void showPageFieldLink();

    void setDateActive(bool active);
    void showDateBound(const QString &days, QAbstractButton *notSet, QAbstractButton *defined,
                       QSpinBox *spin, QWidget *suffix);
    QString dateBoundFrom(QAbstractButton *defined, QSpinBox *spin, QWidget *suffix);
    void setObjFilterActive(bool active);
    // The widgets of the total row and the condition line of the number
    // (calc false) or calculated page, and the entry's members they show.
    struct TotalRows {
        QAbstractButton *totalNo, *totalYes;
        QWidget *totalLabel, *totalFrame, *conditionLabel, *andLabel;
        QComboBox *firstBox;
        QSpinBox *firstSpin;
        QComboBox *secondBox;
        QSpinBox *secondSpin;
    };
    struct NumberMembers {
        bool *total = nullptr;
        omFormLinkNumberFilter *filter = nullptr;
    };
    TotalRows totalRows(bool calc) const;
    // Null members when the current entry is not of the page's class.
    NumberMembers numberMembers(bool calc) const;
    void enableConditionValue(QComboBox *box, QSpinBox *spin);
    void setConditionEnabled(const TotalRows &rows, bool enabled);
    // Shows the comparison code and, when the combo offers it, the value.
    void showCondition(QComboBox *box, QSpinBox *spin, int code, int value);
    void showTotalAndConditions(bool calc, bool linked);
    void totalChanged(bool calc);
    void conditionFilterChanged(bool calc);
    void conditionSignChanged(bool calc, bool first, int idx);
    void conditionValueChanged(bool calc, bool first, int value);
    void resetConditionSpins();

    Ui::propFormLink *ui;
    QPointer<omFormLinkField> current;
    bool currentLinked = false;
    sdiObjects *pane;
    omFormLink *form;
    QMultiMap<QString, omObject *> childObjects;
    bool loading = false;
};
