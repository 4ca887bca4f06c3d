#pragma once

#include "model/omform.h"

// An SMS form over the records of one object (form type 5).
// For now it holds only the members every form has: it is created, named
// and copied, but the keys of its own kind are not read or written yet.
class omFormSMS : public omForm
{
public:
    omFormSMS();
    omFormSMS(int id, const QString &name, int objId);
    omFormSMS(const omFormSMS &other) = default;
    omFormSMS &operator=(const omFormSMS &other) = default;
    ~omFormSMS() override = default;
};
