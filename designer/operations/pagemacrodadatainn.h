#pragma once

#include <QWidget>

namespace Ui {
class pageMacroDadataINN;
}
class omForm;
class omObject;
class omOperationDadataINN;

// Summary of a company-data operation: the result field of each part of the
// data. The two service keys are never shown.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroDadataINN : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroDadataINN(QWidget *parent = nullptr);
    ~pageMacroDadataINN() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationDadataINN *operation, const omObject *object, const omForm *form);

signals:
    // Asks the host to select the operation's object or form.
    void gotoObjFormClicked();

private:
    Ui::pageMacroDadataINN *ui;
};
