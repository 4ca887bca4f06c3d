#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class omForm;
class omObject;

// The structure pane as the main window sees it: it holds the loaded structure
// (objects, forms and their display order) and reports changes. The designer
// itself grows on this class.
class sdiObjects : public QWidget
{
    Q_OBJECT
public:
    explicit sdiObjects(QWidget *mainWindow);
    ~sdiObjects() override;

    omObject *objById(int id) const;
    omForm *formById(int id) const;
    // A designer dialog of the pane is open; archives handed over meanwhile are
    // not imported.
    bool designerDialogOpen() const { return openDesignerDialogs > 0; }
    void saveSplitters();

    // The loaded structure; the pane owns the definitions.
    QList<omObject *> objects;
    QList<omForm *> forms;
    QList<int> objectSeq;
    int openDesignerDialogs = 0;

signals:
    void StructChanged();
    void OpenModal(int objId, QHash<int, QString> fidsValues, int idx);
};
