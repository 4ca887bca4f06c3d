#pragma once

#include <QWidget>

namespace Ui {
class pageMacroMakeDoc;
}
class omForm;
class omObject;
class omOperationDocument;

// Summary of an operation that makes a document from a template.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroMakeDoc : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroMakeDoc(QWidget *parent = nullptr);
    ~pageMacroMakeDoc() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationDocument *operation, const omObject *object, const omForm *form);

signals:
    // Never emitted: the page has no go-to button.
    void gotoObjFormClicked();

private:
    Ui::pageMacroMakeDoc *ui;
};
