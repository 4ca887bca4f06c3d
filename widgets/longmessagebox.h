#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class longMessageBox;
}

// A read-only, scrolling box for texts too long for a message box (error
// lists, reports), with Copy and Close. It deletes itself when closed.
class longMessageBox : public QDialog
{
    Q_OBJECT
public:
    longMessageBox(const QString &title, const QString &text, bool html, QWidget *parent = nullptr);
    ~longMessageBox() override;

public slots:
    void copyToClipboard();

private:
    std::unique_ptr<Ui::longMessageBox> ui;
};
