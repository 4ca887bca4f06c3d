#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class modalProjectErrors;
}

// A window of its own on a project's error list "error.txt": it shows the
// file's text and can delete the file. It is deleted when it closes.
class modalProjectErrors : public QWidget
{
    Q_OBJECT
public:
    modalProjectErrors(const QString &filePath, QWidget *parent = nullptr);
    ~modalProjectErrors() override;

    std::unique_ptr<Ui::modalProjectErrors> ui;

public slots:
    void btnDeleteClicked();

private:
    QString path;
};
