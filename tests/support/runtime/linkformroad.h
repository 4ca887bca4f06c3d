#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class TestFormHost;
class avListLink;

// The link form view's part of the road for an avListLink, over a
// TestFormHost: each load applies the view mode, takes the tag, builds the
// list section from the list's parts and members and sends it as RC_FormData;
// the answer's "L" section goes to fillList with the list's notify-after-fill
// flag cleared around the call, as the view does it, the "T" section to
// fillTable; hint and template answers go to the list as well.
class LinkFormRoad : public QObject
{
    Q_OBJECT
public:
    LinkFormRoad(TestFormHost &host, avListLink &list);
    ~LinkFormRoad() override;

    // The section of the next load; empty when the tag has no columns.
    static QString section(avListLink &list, const QString &filter = QString());

    // Sends the load; false when nothing was sent.
    bool load(int rIdToSel = -1, int fallbackRecId = -1, bool warnOnNavFail = false);

    // Follows the table view as the view does: TableGotoList lists the given
    // records (an empty list clears "tbl_List"), RefreshData reloads.
    void followTable();
    // Loads the "L" section of just these records.
    bool loadRecords(const QStringList &recIds);

    // False fills with the list's flag as it stands (a fill the host did not start).
    bool quietFill = true;
    int fills = 0;
    QByteArray lastSection; // the last "L" section handed to the list
    int tableFills = 0;
    QByteArray lastTableSection; // the last "T" section handed to the list

private:
    void answer(int code, const QByteArray &data);

    TestFormHost &host;
    avListLink &list;
    int selectOnAnswer = -1;
    int fallbackOnAnswer = -1;
    bool warnOnAnswer = false;
};
