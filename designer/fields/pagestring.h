/*
 * Declares the designer page that shows one string field at a time and writes edits back to it
 * through its slots.
 */
#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageString;
}
class omField;
class omStringField;

// The page of a string field: subtype, mask, regular expression, uniqueness,
// completion, column width, initial value and copy source.
class pageString : public pageField
{
    Q_OBJECT
public:
    explicit pageString(QWidget *parent);
    ~pageString() override;

    // The tab names are accepted but not used by this page.
    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();

public slots:
    void prefixEdited(QString prefix);
    void stringSetDisplayList();
    void stringSetDisplayTab();
    // Also runs while the page is being filled, to update the dependent rows.
    void stringSubtypeChanged(int index);
    void stringInitialEdited(QString def);
    void stringMaskChanged(QString value);
    void stringRegexChanged(QString value);
    void stringUniqueChanged();
    void stringAutofitChanged();
    void stringWidthChanged(int w);
    void stringCopyEdited(QString value);

private:
    void translateForm();
    void connectForm();
    void enableWidthRow(bool on);
    void markRegex(const QString &pattern);
    // Null when the current field is not a string field.
    omStringField *stringField() const;

    // Owned by the page and deleted in its destructor.
    Ui::pageString *ui;
};
