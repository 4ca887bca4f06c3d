#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QTabWidget;
class QWidget;
class formModalPage;
class omField;
class omObject;

// Row bookkeeping of one tab of a detail card: the row of each field and, per
// row, its fields, their wide flags and their types.
struct detailTabRows
{
    QHash<int, int> rowOf;
    QList<QList<int>> fields;
    QList<QList<bool>> wide;
    QList<QList<int>> types;

    void record(int row, const omField *field, bool isWide);
};

namespace detailLayout {

// Closes a row as a record card's: its wide fields take the free width, a
// row without any gets a trailing stretch.
void closeRow(formModalPage *page, const detailTabRows &rows, int row);
// After a member folded or unfolded: the row keeps one trailing stretch
// while none of its shown fields is wide.
void updateRowStretch(formModalPage *page, const detailTabRows &rows, int fieldId, bool hidden);
// The page's spacers take the free height unless an open text of automatic
// height is on it; the page is laid out again.
void updateSpacers(formModalPage *page, const omObject *object);
// The colour of a group on its members' containers.
void paintMembers(const QList<QWidget *> &containers, const QString &colour, bool on);

} // namespace detailLayout

// The tabs of a detail card by key (ascending keys are the tabs' order): the
// built ones with their page and title, and those on the tab widget now.
struct detailTabSet
{
    QTabWidget *tabs = nullptr;
    QMap<int, QWidget *> pages;
    QMap<int, QString> titles;
    QList<int> built;
    QList<int> kept;

    // Tabs whose fields are all folded away leave; the others come back at
    // their former place with the icon `icon` gives for their title.
    void refresh(const std::function<bool(int)> &allHidden, const std::function<QIcon(const QString &)> &icon);
};
