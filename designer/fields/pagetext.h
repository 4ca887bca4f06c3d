#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageText;
}
class SmartPlainTextEdit;
class omField;
class omTextField;

// The page of a text field: the common rows, the initial text of a new
// record, the editor's line count and the copy source.
class pageText : public pageField
{
    Q_OBJECT
public:
    explicit pageText(QWidget *parent);
    ~pageText() override;

    // The tab titles are not used by this page.
    void setField(omField *field, const QStringList &tabNames);
    Q_INVOKABLE void updateGroupBoxes();

public slots:
    void prefixEdited(QString prefix);
    void textInitialChanged();
    void textLineCountChanged(int count);
    void textCopyEdited(QString value);

private:
    void translateForm();

    Ui::pageText *ui;
    SmartPlainTextEdit *editInitial = nullptr;
    // The field as a text field; null when the panel handed another class.
    omTextField *text = nullptr;
};
