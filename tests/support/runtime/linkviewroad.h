#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>

class TestFormHost;
class avListLink;
class omFormLink;
class viewFormLink;

// The real link form view on a form, hosted by a TestFormHost, for the tests
// of its list: loads go through the view, and the "L" and "T" sections of its
// answers are counted and kept on the way to the list.
class LinkViewRoad
{
public:
    LinkViewRoad(TestFormHost &host, omFormLink *form);
    ~LinkViewRoad();

    // A load of the view; `fallbackRecId` is the record it last showed (the
    // list selects it when the record to select is not on the page). False
    // when nothing was sent.
    bool load(int rIdToSel = -1, int fallbackRecId = -1, bool warnOnNavFail = false);
    // The jump from the cross table to the list of these records.
    bool loadRecords(const QStringList &recIds);

    TestFormHost &host;
    std::unique_ptr<viewFormLink> view;
    avListLink &list;
    int fills = 0;
    QByteArray lastSection; // the last "L" section handed to the list
    int tableFills = 0;
    QByteArray lastTableSection; // the last "T" section handed to the list
};
