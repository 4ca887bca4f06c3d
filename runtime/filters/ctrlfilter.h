#pragma once

#include "runtime/filters/filterpanelcore.h"
#include "ui_ctrlfilter.h"

#include <QList>
#include <QString>

class MainHost;
class QFormLayout;
class QLineEdit;
class omField;
class omObject;

// An incoming parameter given by the host window.
struct filterParameter
{
    QString name;
    int type = 0;
    QString value;
};

// The filter panel of a plain object list: one labelled editor per field of
// the object whose filter placement is the panel's. It keeps the filter as
// items (key: field type, value: field id "||." item text), tells the host
// when the user applies a changed filter and asks through it for the record
// ids of initial link values and for tag lists.
class ctrlFilter : public filterPanelCore
{
    Q_OBJECT
public:
    ctrlFilter(MainHost *mainWindow, omObject *object, int placement, bool scrollable,
               const QList<filterParameter> &parameters = QList<filterParameter>());
    ~ctrlFilter() override;

    // Rebuilds filterItems from the editors; with emitSignals reports the apply.
    void apply(bool emitSignals);
    // The item text of one row; empty when the row gives no item.
    QString itemText(int fieldId) const;

    Ui::ctrlFilter ui;
    QList<filterParameter> parameters;

signals:
    void ApplyClicked(bool filterChanged = false);
    void DblEnter();

private slots:
    void btnApplyClicked() override;
    void objFilterClicked();

protected:
    void showEvent(QShowEvent *event) override;
    QFormLayout *rowsLayout() const override;

private:
    void addRow(omField *field, bool focus);
    QWidget *radioBox(omField *field);
    QWidget *linkChooser(omField *field);
    void setLinkInitial(omField *field, class ctrlObjSet *chooser, omObject *linked);
    QString parameterValue(const QString &name, const QList<int> &types, const QString &fallback) const;
};
