#pragma once

#include "model/omform.h"

// A balance sheet over the records of one object (form type 3).
// For now it holds only the members every form has: it is created, named
// and copied, but the keys of its own kind are not read or written yet.
class omFormBal : public omForm
{
public:
    omFormBal();
    omFormBal(int id, const QString &name, int objId);
    omFormBal(const omFormBal &other) = default;
    omFormBal &operator=(const omFormBal &other) = default;
    ~omFormBal() override = default;
};
