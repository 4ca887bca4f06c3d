#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

class MainWindow;
class TapCard;
class TapWindow;

// Makes tap windows and tap cards in place of the run-time window classes of a
// main window, for every kind, and keeps what it made. The main window names
// and connects them itself, as it does the real ones.
class TapForms
{
public:
    explicit TapForms(MainWindow *window);

    // The last window made for an object or form id; null when none (or gone).
    TapWindow *window(int id) const;
    TapCard *lastCard() const;
    // Cards made so far that still exist.
    int liveCards() const;

    // Every window and card made, in order.
    QList<QPointer<TapWindow>> windows;
    QList<QPointer<TapCard>> cards;
    // "<kind name> <id>" per window made, "card <object id>" per card.
    QStringList made;
    // Runs on every new card, before the main window uses it.
    std::function<void(TapCard *)> cardMade;
};
