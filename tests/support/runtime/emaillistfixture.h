#pragma once

#include "tests/support/runtime/listfixture.h"

#include <functional>

class omFormEmailNotify;
class omObject;

// An e-mail notification form on a ListFixture:
//   Mails (1): Subject f1, Body f2 (text), Amount f3 (number, suffix "EUR"),
//     Pin f4 (password), State f5 (radio, pictures), Memo f6, Note f7 (hint),
//     Later f8 (card tab 2, no entry);
// records 1 "Hello" (body "a\nb", memo "a\nb", 12, state "red"),
// 2 "Offer" (5, state "blue") and 3 "Reminder" (0, no state).
// Form 300 "Notices" on Mails: the entries Subject, Body, Amount, Pin,
// State, Memo and Note in the list; "btn" 1 and 4, "etabs" 1, where every
// field but Later lies. `setUp` runs before the tables are made.
struct EmailListFixture
{
    explicit EmailListFixture(const std::function<void(EmailListFixture &)> &setUp = {});
    ~EmailListFixture();

    ListFixture f;
    omObject *mails = nullptr;
    omFormEmailNotify *form = nullptr;
};
