#pragma once

#include "tests/support/data/enginefixture.h"

#include <QString>

// The project of the list tests, in an EngineFixture:
//   goods (object 1): name f1, price f2 (number, 2 decimals), day f3 (date),
//     colour f4 (radio), choices f5 (multiple choice), maker f6 (link to 2),
//     maker's name f7 (field link through f6), tags f8 (string);
//   makers (object 2): name f1, country f2 (link to 3), rating f3 (number);
//   countries (object 3): name f1;
//   an empty object 4: name f1;
//   payments (object 5): goods f1 (link to 1), amount f2, maker f3 (link to 2).
// Goods by name: apple 1, apricot 4, banana 2, cherry 3, "date 50%" 5, elder 6.
namespace listProject
{
bool build(EngineFixture &f);
// Every row of every table of the project, for checking that nothing changed.
QString contents(const EngineFixture &f);
}
