#pragma once

#include "tests/support/runtime/listfixture.h"

class omObject;

// A local project for the record picker. Orders (12): Name (filter below the
// list), Sum (two decimals), Note, Limit (card only, 100 everywhere) and two
// paint rules, "Over" ([Sum]>Limit, green) and "Big" ([Sum]>346.5, red); ten
// records 57 ("First"), 340 ... 348 with four to a page, 345 with the sum 0
// and 341 with a two-line note. Marks (30): a picture radio first, then a
// name, no filters; record 1 shows "red", record 2 nothing.
struct PickerProject
{
    PickerProject();

    ListFixture f;
    omObject *orders = nullptr;
    omObject *marks = nullptr;
};
