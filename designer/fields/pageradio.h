#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageRadio;
}
class SmartPlainTextEdit;
class omField;
class omRadioField;

// The page of a radio field: the common rows, the variants, the view and
// style of the choice, the initial value, the copy source, the filter with
// its initial value and the parameters passed and received.
class pageRadio : public pageField
{
    Q_OBJECT
public:
    explicit pageRadio(QWidget *parent);
    ~pageRadio() override;

    // The tab titles become the tooltips of tab buttons 2 to 8.
    void setField(omField *field, const QStringList &tabNames);
    Q_INVOKABLE void updateGroupBoxes();

    // The longest variants text the editor keeps.
    static constexpr int maxVariantsLength = 2000;

private slots:
    void prefixEdited(QString prefix);
    void radioSetNoFilter();
    void radioSetFilterBelow();
    void radioSetFilterOnTab();
    void radioVariantsChanged();
    void radioSetViewRow();
    void radioSetViewList();
    void radioSetStyleText();
    void radioSetStyleImages();
    void radioInitialEdited(QString value);
    void radioFilterInitialEdited(QString value);
    void radioParamOutEdited(QString text);
    void radioParamInEdited(QString text);
    void radioCopyEdited(QString value);

private:
    void translateForm();
    void setFilter(int placement);

    Ui::pageRadio *ui;
    SmartPlainTextEdit *editVariants = nullptr;
    // The field as a radio field; null when the panel handed another class.
    omRadioField *radio = nullptr;
};
