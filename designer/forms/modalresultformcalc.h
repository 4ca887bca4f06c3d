#pragma once

#include "model/resultentries/omformresresfieldcalc.h"
#include "widgets/sizesavingdialog.h"

#include <QPoint>

#include <memory>

class formulaEditMenu;
class sdiObjects;
namespace Ui { class modalResultFormCalc; }

// One summation source of a result field: the source object, its link field
// to the form's object, the summed number or calculated field, the sign and
// the conditions by value and (with the date flag) by date. It works on a
// copy of the stored entry and hands it out with SaveResultCalc and the row
// it came from (-1 for a new one). Every id it writes is that of a chosen
// item: a source without a link field to the form's object is refused.
class modalResultFormCalc : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalResultFormCalc(sdiObjects *pane, int objId, int resFieldId, bool dateConditionEnabled);
    ~modalResultFormCalc() override;

    void setCalc(const omFormResResFieldCalc *stored, int editIndex);

    formulaEditMenu *conditionMenu() const { return valueMenu; }
    formulaEditMenu *dateMenu() const { return dateFieldMenu; }

signals:
    void SaveResultCalc(int resFieldId, omFormResResFieldCalc *calc, int editIndex);

private slots:
    void calcObjectChanged(int idx);
    void calcFieldChanged(int idx);
    void save();
    void formulaContextMenu(QPoint pos);
    void formulaContextMenu_Date(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();
    void copyToClipboard_Date();
    void pasteFromClipboard_Date();
    void insertSquareBrackets_Date();

private:
    void fillObjects();

    std::unique_ptr<Ui::modalResultFormCalc> ui;
    sdiObjects *pane;
    int objId;
    int resFieldId;
    omFormResResFieldCalc calc;
    int editIndex = -1;
    formulaEditMenu *valueMenu = nullptr;
    formulaEditMenu *dateFieldMenu = nullptr;
};
