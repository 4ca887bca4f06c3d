#pragma once

#include "model/omform.h"

// An HTML page, built on no object (form type 4).
// For now it holds only the members every form has: it is created, named
// and copied, but the keys of its own kind are not read or written yet.
class omFormHtml : public omForm
{
public:
    omFormHtml();
    omFormHtml(int id, const QString &name);
    omFormHtml(const omFormHtml &other) = default;
    omFormHtml &operator=(const omFormHtml &other) = default;
    ~omFormHtml() override = default;
};
