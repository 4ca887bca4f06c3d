#pragma once

#include "model/omform.h"

// A result report over the records of one object (form type 2).
// For now it holds only the members every form has: it is created, named
// and copied, but the keys of its own kind are not read or written yet.
class omFormRes : public omForm
{
public:
    omFormRes();
    omFormRes(int id, const QString &name, int objId);
    omFormRes(const omFormRes &other) = default;
    omFormRes &operator=(const omFormRes &other) = default;
    ~omFormRes() override = default;
};
