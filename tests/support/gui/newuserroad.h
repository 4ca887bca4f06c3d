#pragma once

#include "tests/support/gui/mainwindowfixture.h"
#include "tests/support/gui/userroad.h"

#include <QString>
#include <QStringList>

class MainWindow;
class QTableWidget;
class QToolButton;
class QWidget;
class formModal;
class omObject;

// The steps of a new user in the real main window on an empty program
// folder, through the real dialogs; only the system's file choosers are
// scripted. Each step returns false when it did not get through (the road's
// report() says why).
class NewUserRoad
{
public:
    NewUserRoad();

    // Starts the main window (again, after quit()) on the program folder.
    MainWindow *start();
    // Closes the main window as the user does.
    void quit();

    // Projects -> Create -> Project -> the name (and records per page) -> Save.
    bool createProject(const QString &name, int pageSize = 0);
    // Structure -> Create -> Object -> the name, a string and a number field
    // from the tool box -> Save; the new object's id, or -1.
    int createObject(const QString &name, const QString &textField, const QString &numberField);
    // Answers the structure's kind chooser: the row (0 an object, 1 a link
    // form, ...) and Create.
    void answerKindChooser(int row);
    // The left menu entry of the object; null without one.
    QToolButton *menuButton(const QString &caption) const;
    // Clicks the object's menu entry; its pane once it shows.
    QWidget *openObject(int objId);
    // Create on the object's pane -> the card -> the values -> Save.
    bool addRecord(int objId, const QString &text, const QString &number);
    // The card's editors of the object's string and number fields, in the card.
    bool fillCard(formModal *card, const QString &text, const QString &number);
    // The object's records as "text|number", from its table.
    QStringList storedRows(int objId) const;
    // The texts of the first column of the object pane's list, top to bottom.
    QStringList listTexts(int objId) const;
    // Every text of the object pane's list, row by row, cells joined by "|".
    QStringList listRows(int objId) const { return tableRows(listTable(objId)); }
    QTableWidget *listTable(int objId) const;

    omObject *object(int objId) const;
    int stringField(int objId) const;
    int numberField(int objId) const;
    // A step failed; the road's report says which.
    bool failed(const QString &why);
    QString report() const { return road.report(); }

    MainWindowFixture fixture;
    UserRoad road;
    MainWindow *window = nullptr;
};
