#pragma once

#include "platform/platformservice.h"

#include <QString>
#include <QVector>

// The running processes of the system.
class processList : public platformService<processList>
{
public:
    struct entry
    {
        quint32 pid = 0;
        QString name; // executable file name without folder
    };

    virtual ~processList() = default;

    // A snapshot of the running processes in the system's order; false when
    // no snapshot can be taken.
    virtual bool snapshot(QVector<entry> &processes) = 0;

    static processList *system();
};
