#pragma once

#include "model/resultentries/omformresresfield.h"
#include "widgets/sizesavingdialog.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainHost;
namespace Ui { class modalResultFormField; }

// One result field of a result form: name and prefix, decimals, whether the
// list shows it, its total and, for a form "for date" or "for period", the
// date condition or period range it is counted for. It works on a copy of
// the stored field and hands the copy out with SaveResultField; a full name
// that another field, result field or final calculation of the form carries
// is refused, since "[full name]" references would pick the wrong value.
class modalResultFormField : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `usedNames` as omFormRes::usedNames gives them; `resultType` 1 total,
    // 2 for date, 3 for period.
    modalResultFormField(MainHost *mainWindow, const QStringList &usedNames, int resultType, bool edit);
    ~modalResultFormField() override;

    // Loads a stored field; its own full name is no longer taken.
    void setField(const omFormResResField *stored);

signals:
    void SaveResultField(omFormResResField *field, bool edit);

private slots:
    void nameEdited(const QString &name);
    void prefixEdited(const QString &prefix);
    void save();

private:
    std::unique_ptr<Ui::modalResultFormField> ui;
    omFormResResField field;
    QStringList usedNames;
    bool isEdit;
};
