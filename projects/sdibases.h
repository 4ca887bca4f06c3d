#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

// The projects pane as the main window sees it: it lists the local projects
// and remote connections and imports project archives.
class sdiBases : public QWidget
{
    Q_OBJECT
public:
    explicit sdiBases(QWidget *mainWindow);

    // Reads a project archive and asks where to import it.
    void importVeko(const QString &path);
    // True when the program folder holds neither a local project nor a remote
    // connection.
    bool noProjects() const;
    // The program's tool-button style and icon size on the pane's buttons.
    void styleButtons();

    // The archives handed to the pane, oldest first.
    QStringList importedArchives;

};
