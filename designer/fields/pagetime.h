#pragma once

#include "designer/fields/pagefield.h"

#include <QTime>

namespace Ui {
class pageTime;
}
class SmartPlainTextEdit;
class omField;
class omTimeField;

// The page of a time field: the common rows without a filter, the view of
// the record card's editor with the rows it uses, the time range, the
// interval, the list of times, the initial value and the copy source.
class pageTime : public pageField
{
    Q_OBJECT
public:
    explicit pageTime(QWidget *parent);
    ~pageTime() override;

    // The tab titles are not used by this page.
    void setField(omField *field, const QStringList &tabNames);
    Q_INVOKABLE void updateGroupBoxes();

    // The pattern of the initial time: hours 0 to 23, a colon or a blank,
    // minutes 0 to 59, one or two digits each.
    static const QString initialPattern;

public slots:
    void prefixEdited(QString prefix);
    void timeSetViewValue();
    void timeSetViewString();
    void timeSetViewInterval();
    void timeSetViewList();
    void timeMinChanged(QTime time);
    void timeMaxChanged(QTime time);
    void timeInitialEdited(QString initial);
    void timeCopyEdited(QString value);
    void timeIntervalChanged(int idx);
    void timeListChanged();

private:
    void translateForm();
    void setView(int view);
    // Rows 6 to 8 enabled as the view uses them.
    void enableRows(int view);

    Ui::pageTime *ui;
    SmartPlainTextEdit *editList = nullptr;
    // The field as a time field; null when the panel handed another class.
    omTimeField *time = nullptr;
};
