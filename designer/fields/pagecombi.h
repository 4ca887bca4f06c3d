#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageCombi;
}
class SmartPlainTextEdit;
class omCombiField;
class omField;

// The page of a multiple-choice field: the common rows, the variants, the
// filter placement and how the values chosen in the filter combine.
class pageCombi : public pageField
{
    Q_OBJECT
public:
    explicit pageCombi(QWidget *parent);
    ~pageCombi() override;

    // The tab titles are not used by this page.
    void setField(omField *field, const QStringList &tabNames);
    Q_INVOKABLE void updateGroupBoxes();

    // The longest variants text the editor keeps.
    static constexpr int maxVariantsLength = 2000;

private slots:
    void prefixEdited(QString prefix);
    void combiSetNoFilter();
    void combiSetFilterBelow();
    void combiSetFilterOnTab();
    void combiVariantsChanged();
    void combiConditionChanged();

private:
    void translateForm();
    void setFilter(int placement);

    Ui::pageCombi *ui;
    SmartPlainTextEdit *editVariants = nullptr;
    // The field as a multiple-choice field; null when the panel handed another class.
    omCombiField *combi = nullptr;
};
