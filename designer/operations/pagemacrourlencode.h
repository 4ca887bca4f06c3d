#pragma once

#include <QWidget>

namespace Ui {
class pageMacroUrlEncode;
}
class omForm;
class omObject;
class omOperationUrlEncode;

// Summary of a URL-encoding operation.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroUrlEncode : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroUrlEncode(QWidget *parent = nullptr);
    ~pageMacroUrlEncode() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationUrlEncode *operation, const omObject *object, const omForm *form);

signals:
    // Never emitted: the page has no go-to button.
    void gotoObjFormClicked();

private:
    Ui::pageMacroUrlEncode *ui;
};
