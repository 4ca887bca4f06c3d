#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlDateCalendar;
}

// A date spin editor with a drop-down calendar and a today button; it always
// holds a valid date.
class ctrlDateCalendar : public QWidget
{
    Q_OBJECT
public:
    ctrlDateCalendar(QWidget *parent, int sn, int editWidth, bool guardInput);
    ~ctrlDateCalendar() override;

    // The date as its Julian day number, or in the program's date format.
    QString dateText(bool dayNumber) const;
    void setDate(const QDate &date);
    void focusEditor();

    int sn = 0;

signals:
    void DateChanged(int sn, QDate date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void setCurrentDate();
    void dateCalendarChanged(const QDate &date);

private:
    std::unique_ptr<Ui::ctrlDateCalendar> ui;
};
