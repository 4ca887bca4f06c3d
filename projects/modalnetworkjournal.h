#pragma once

#include "core/journalentry.h"
#include "widgets/sizesavingdialog.h"

#include <QMultiMap>
#include <QString>

#include <memory>

class MainHost;

namespace Ui {
class modalNetworkJournal;
}

// The change notices of server projects, newest first: time, action, user and
// record. It lists the copy it is given; notices that arrive later do not
// appear. It is deleted when it closes.
class modalNetworkJournal : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalNetworkJournal(const QMultiMap<QString, journalEntry> &journal, MainHost *mainWindow);
    ~modalNetworkJournal() override;

    std::unique_ptr<Ui::modalNetworkJournal> ui;

private:
    void fill();

    QMultiMap<QString, journalEntry> notices;
};
