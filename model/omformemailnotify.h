#pragma once

#include "model/omform.h"

// An e-mail notification form over the records of one object (form type 6).
// For now it holds only the members every form has: it is created, named
// and copied, but the keys of its own kind are not read or written yet.
class omFormEmailNotify : public omForm
{
public:
    omFormEmailNotify();
    omFormEmailNotify(int id, const QString &name, int objId);
    omFormEmailNotify(const omFormEmailNotify &other) = default;
    omFormEmailNotify &operator=(const omFormEmailNotify &other) = default;
    ~omFormEmailNotify() override = default;
};
