#pragma once

#include <QWidget>

namespace Ui {
class pageMacroPrevRecData;
}
class omForm;
class omObject;
class omOperationPrevRecData;

// Summary of an operation that takes a field value from the previous record:
// its source, dependency and result fields.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroPrevRecData : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroPrevRecData(QWidget *parent = nullptr);
    ~pageMacroPrevRecData() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationPrevRecData *operation, const omObject *object, const omForm *form);

signals:
    // Asks the host to select the operation's object or form.
    void gotoObjFormClicked();

private:
    Ui::pageMacroPrevRecData *ui;
};
