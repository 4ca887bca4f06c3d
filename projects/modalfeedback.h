#pragma once

#include "widgets/sizesavingdialog.h"

#include <memory>

class MainHost;

namespace Ui {
class modalFeedback;
}

// A message to the support, handed to the mail program as a "mailto:" link;
// the program sends nothing itself. It is deleted when it closes.
class modalFeedback : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalFeedback(MainHost *mainWindow);
    ~modalFeedback() override;

    std::unique_ptr<Ui::modalFeedback> ui;

public slots:
    // Opens the link and closes; when the system takes no link, an error box
    // shows and the dialog stays open with the text kept.
    void makeEmail();

private:
    MainHost *host = nullptr;
};
