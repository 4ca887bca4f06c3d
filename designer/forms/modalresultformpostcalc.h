#pragma once

#include "model/resultentries/omformrespostcalc.h"
#include "widgets/sizesavingdialog.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
class formulaEditMenu;
namespace Ui { class modalResultFormPostCalc; }

// One final calculation of a result form: name and prefix, decimals, total
// and formula. It works on a copy of the stored entry and hands the copy out
// with SaveResultPostCalc and the row it came from (-1 for a new one); a
// full name already in use in the form is refused.
class modalResultFormPostCalc : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalResultFormPostCalc(MainHost *mainWindow, const QStringList &usedNames);
    ~modalResultFormPostCalc() override;

    // Loads a stored entry; its own full name is no longer taken.
    void setPostCalc(const omFormResPostCalc *stored, int editIdx);

    formulaEditMenu *formulaMenu() const { return menu; }

signals:
    void SaveResultPostCalc(omFormResPostCalc *calc, int editIdx);

private slots:
    void nameEdited(const QString &name);
    void prefixEdited(const QString &prefix);
    void save();
    void formulaContextMenu(QPoint pos);
    void copyToClipboard();
    void pasteFromClipboard();
    void selectAll();
    void insertSquareBrackets();
    void insertFunction();

private:
    std::unique_ptr<Ui::modalResultFormPostCalc> ui;
    omFormResPostCalc calc;
    int editIdx = -1;
    QStringList usedNames;
    formulaEditMenu *menu = nullptr;
};
