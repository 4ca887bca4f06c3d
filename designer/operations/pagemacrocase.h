#pragma once

#include <QWidget>

namespace Ui {
class pageMacroCase;
}
class omForm;
class omObject;
class omOperationCase;

// Summary of a declension operation. The service token is never shown.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroCase : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroCase(QWidget *parent = nullptr);
    ~pageMacroCase() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationCase *operation, const omObject *object, const omForm *form);

signals:
    // Asks the host to select the operation's object or form.
    void gotoObjFormClicked();

private:
    Ui::pageMacroCase *ui;
};
