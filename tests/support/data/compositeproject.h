#pragma once

#include "tests/support/data/fixtureproject.h"

#include <QString>

class omCompositeField;

// Orders (1): Code, Name, Phone strings, Tags multiple choice, Born date, Sum
// number with 2 decimals, Client link to Clients (2) with City, and the
// composite field Label (9). Records are added by the test.
struct CompositeProject {
    CompositeProject();
    // The definitions in any fixture project; the composite field Label.
    static omCompositeField *build(FixtureProject &project);
    bool create();
    // One record of Orders; bornStored is stored as given (day() writes a
    // date as stored), client the Clients id or 0 for none.
    bool addOrder(int id, const QString &code, const QString &name, const QString &phone,
                  const QString &tags, const QString &bornStored, const QString &sum, int client);
    bool addClient(int id, const QString &city);
    // The stored text of the day, as dates are kept.
    static QString day(const QString &isoDate);

    FixtureProject project;
    omCompositeField *label = nullptr;
};
