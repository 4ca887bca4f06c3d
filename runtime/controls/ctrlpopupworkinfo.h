#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace Ui {
class ctrlPopupWorkInfo;
}

// A pop-up of label and value rows about the current work. It closes on a
// click outside and is deleted when it closes; the host moves and shows it.
class ctrlPopupWorkInfo : public QDialog
{
public:
    ctrlPopupWorkInfo(QWidget *parent, const QList<QPair<QString, QString>> &rows);
    ~ctrlPopupWorkInfo() override;

    std::unique_ptr<Ui::ctrlPopupWorkInfo> ui;
};
