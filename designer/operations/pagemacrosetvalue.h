#pragma once

#include <QList>
#include <QWidget>

namespace Ui {
class pageMacroSetValue;
}
class SmartPlainTextEdit;
class omForm;
class omObject;
class omOperationSetValue;

// Summary of an operation that sets a field value: the field, and the value,
// condition and two messages in read-only editors of their own.
// Read-only; filled once and keeps nothing of what it showed.
class pageMacroSetValue : public QWidget
{
    Q_OBJECT
public:
    explicit pageMacroSetValue(QWidget *parent = nullptr);
    ~pageMacroSetValue() override;

    // The object and the form may be null; the page takes none of them over.
    void setOperation(const omOperationSetValue *operation, const omObject *object, const omForm *form);

signals:
    // Asks the host to select the operation's object or form.
    void gotoObjFormClicked();

private:
    Ui::pageMacroSetValue *ui;
    // The value, condition, success and failure message editors.
    QList<SmartPlainTextEdit *> editors;

};
