#pragma once

#include "widgets/sizesavingdialog.h"

#include <QDate>

#include <memory>

class MainHost;
namespace Ui { class modalRecalcToday; }

// Asks for the date that stands in for today when the fields that use
// "~today" are recalculated; it leaves through SetToday.
class modalRecalcToday : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalRecalcToday(MainHost *mainWindow);
    ~modalRecalcToday() override;

signals:
    void SetToday(QDate date);

private slots:
    void recalcForDate();

private:
    std::unique_ptr<Ui::modalRecalcToday> ui;
};
