#pragma once

#include "tests/support/runtime/listfixture.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class avListEmail;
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

// The e-mail notification view's part of the road, over a TestFormHost: a
// load disables Refresh and Journal and sends the list section (nothing
// without a column); on the "L" answer the list's notify-after-fill flag is
// cleared around fillList, and after the whole answer a set fill-completed
// flag runs the view's record-change step once and is cleared. A page change
// loads again, RefreshData loads selecting its record; change notices enable
// Refresh and hint answers for the form's object go to the list.
class EmailFormRoad : public QObject
{
    Q_OBJECT
public:
    EmailFormRoad(TestFormHost &host, avListEmail &list);
    ~EmailFormRoad() override;

    static QString listSection(avListEmail &list, const QString &filter = QString());
    bool load(int rIdToSel = -1, int fallbackRecId = -1, bool warnOnNavFail = false);

    int loads = 0;
    // The view's record-change steps after fills: (current, previous).
    QList<QPair<int, int>> recordSteps;

private:
    void answer(int code, const QByteArray &data);

    TestFormHost &host;
    avListEmail &list;
    int selectOnAnswer = -1;
    int fallbackOnAnswer = -1;
    bool warnOnAnswer = false;
};
