#pragma once

#include "platform/platformservice.h"

#include <QString>

// The desktop's recycle bin (trash).
class recycleBin : public platformService<recycleBin>
{
public:
    virtual ~recycleBin() = default;

    // Moves the file or folder at the absolute path into the bin. A path too
    // long for the system is refused, never cut.
    virtual bool moveToBin(const QString &path) = 0;

    static recycleBin *system();
};
