#pragma once

#include <QWidget>

namespace Ui {
class pageMacroRunMacro;
}
class omForm;
class omObject;
class omOperationRunMacro;

// Summary of an operation that runs another one after a field is edited.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroRunMacro : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroRunMacro(QWidget *parent = nullptr);
    ~pageMacroRunMacro() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationRunMacro *operation, const omObject *object, const omForm *form, const QString &targetName);

signals:
    // Never emitted: the page has no go-to button.
    void gotoObjFormClicked();

private:
    Ui::pageMacroRunMacro *ui;
};
