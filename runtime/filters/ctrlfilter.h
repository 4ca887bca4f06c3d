#pragma once

#include "core/enums.h"
#include "ui_ctrlfilter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QMultiMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class MainHost;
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
class ctrlFilter : public QWidget
{
    Q_OBJECT
public:
    ctrlFilter(MainHost *mainWindow, omObject *object, int placement, bool scrollable,
               const QList<filterParameter> &parameters = QList<filterParameter>());
    ~ctrlFilter() override;

    // Rebuilds filterItems from the editors; with emitSignals reports the apply.
    void apply(bool emitSignals);
    // The panel's part of the initial link-value request.
    QString filterText() const;
    // One section of the answer to that request: "fid||:recId" pieces.
    void setLists(const QByteArray &answer);
    // A tag-list answer: "fid||;tag||:tag...".
    void setTags(const QByteArray &answer);
    // visible: no row is shown; otherwise: the panel has no row.
    bool isEmpty(bool visible) const;
    // The item text of one row; empty when the row gives no item.
    QString itemText(int fieldId) const;
    void styleButtons();

    QMultiMap<QString, QString> filterItems;
    Ui::ctrlFilter ui;
    MainHost *mainWindow = nullptr;
    QHash<int, omField *> fields;
    QMultiHash<int, QWidget *> editors;
    QStringList linkInitItems;
    QList<filterParameter> parameters;
    omObject *object = nullptr;
    quint8 enterCount = 0;

signals:
    void ApplyClicked(bool filterChanged = false);
    void DblEnter();
    void RequestData(Enums::RCode code, QByteArray data);

private slots:
    void btnApplyClicked();
    void btnClearClicked();
    void dateTextEdited();
    void objFilterClicked();
    void linkObjSelect(int sn, int recId, const QString &displayName);
    void fixScrollContentsWidth();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addRow(omField *field, bool focus);
    QLineEdit *lineEdit(const QString &pattern);
    QWidget *datePair(int fieldId);
    QWidget *radioBox(omField *field);
    QWidget *linkChooser(omField *field);
    void setLinkInitial(omField *field, class ctrlObjSet *chooser, omObject *linked);
    QString parameterValue(const QString &name, const QList<int> &types, const QString &fallback) const;
    bool validateDates();
    QString itemKey(const omField *field) const;

    QList<int> rowOrder; // field ids in the order of the rows
};
