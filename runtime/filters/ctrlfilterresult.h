#pragma once

#include "runtime/filters/filterpanelcore.h"
#include "ui_ctrlfilterresult.h"

#include <QMap>
#include <QPair>
#include <QString>

class QDateEdit;
class QLabel;
class omFormRes;
class omFormResField;

// The filter panel of a result form: on the first panel the form's date or
// period, then one row per filter entry whose placement is the panel's (and
// hidden rows of placement 2 when asked). Rows can follow field links.
class ctrlFilterResult : public filterPanelCore
{
    Q_OBJECT
public:
    ctrlFilterResult(MainHost *mainWindow, omFormRes *form, int placement, bool showHidden);
    ~ctrlFilterResult() override;

    // Empty without the date; the day number, or the date in the program's format.
    QString dateText(bool asDayNumber) const;
    // "start:end" as day numbers; empty without the period.
    QString periodRequestText() const;
    // Start and end in the program's format; both empty without the period.
    QPair<QString, QString> periodTexts() const;

    Ui::ctrlFilterResult ui;
    QDateEdit *dateEdit = nullptr;
    QDateEdit *startEdit = nullptr;
    QDateEdit *endEdit = nullptr;
    QMap<int, omFormResField *> formEntries;
    omFormRes *form = nullptr;
    int placement = 1;
    bool showHidden = false;

protected:
    QFormLayout *rowsLayout() const override { return ui.scrollLayout; }
    void showEvent(QShowEvent *event) override;

private:
    bool separatorWanted() const;
    void addDateRows(bool separator);
    void addFilterRow(int rowId, omFormResField *entry, omField *field, const QString &label);
    QDateEdit *createDateEditor();
    QWidget *createLabel(const QString &text);
};
