/*
 * Declares a builder whose methods return plain pointers, each fit to be passed on to the next
 * call or edited directly.
 */
#pragma once

#include "model/forms/omformres.h"

#include <QString>
#include <memory>
#include <vector>

class FakeHost;

// Result forms for engine tests, built member by member and registered with
// the host's form look-up; the builder owns them.
class ResultFormBuilder
{
public:
    // Only a reference to the host is kept, so the host must outlive the builder.
    explicit ResultFormBuilder(FakeHost &host) : host(host) {}

    omFormRes *form(int id, int objId, int resultType = 1, const QString &condition = QString());
    omFormResResField *resultField(omFormRes *form, const QString &name, int decimals = 0,
                                   int total = 0, bool inList = true);
    omFormResResFieldCalc *calc(omFormResResField *field, int objId, int linkFieldId,
                                int sumFieldId, bool plus = true,
                                const QString &condition = QString(),
                                const QString &dateField = QString());
    omFormResPostCalc *postCalc(omFormRes *form, const QString &name, const QString &formula,
                                int decimals = 0, int total = 0);

private:
    FakeHost &host;
    // Held by pointer, so forms already handed out keep their address when the vector grows.
    std::vector<std::unique_ptr<omFormRes>> forms;
};
