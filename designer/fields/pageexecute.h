#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageExecute;
}
class omExecField;
class omField;

// The page of an execute field: the common rows, the console choice, the
// height of the command box and how the command lines are chained.
class pageExecute : public pageField
{
    Q_OBJECT
public:
    explicit pageExecute(QWidget *parent);
    ~pageExecute() override;

    // The tab titles are not shown on this page.
    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();

public slots:
    void prefixEdited(QString prefix);
    void execSetConsoleShow();
    void execSetConsoleHide();
    void execLineCountChanged(int count);
    void execModeChanged(int idx);

private:
    void translateForm();
    omExecField *exec() const;

    Ui::pageExecute *ui;
};
