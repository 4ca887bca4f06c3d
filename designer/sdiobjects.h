#pragma once

#include "formula/projectinfo.h"
#include "model/omstructure.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class ExportHelper;
class MainHost;
class QTimer;
class omForm;
class omObject;
class omOperation;
namespace Ui {
class sdiObjects;
}

// The designer pane of the main window. It owns the loaded project structure
// (objects, forms, operations, string constants, display orders and id
// counters), reads and writes the structure file, and every other window
// looks definitions up through it.
class sdiObjects : public QWidget
{
    Q_OBJECT
public:
    sdiObjects(MainHost *host, QWidget *mainWindow);
    ~sdiObjects() override;

    // A local project: opens its database and reads its structure file. True
    // means the project may be used; `structureRead` is true only when a
    // structure was read completely (false with a true result: no file yet).
    bool openStructure(const QString &projectName, bool &structureRead, bool showDatabaseMessages);
    // A remote project's structure from the login answer.
    bool readStructure(const QString &structureText, const QString &allowedIds, const QString &templateIdsText);
    // Writes the structure file of the current project; no backup handling.
    bool writeStructure();
    // The current structure file reads back as a non-empty JSON object.
    bool structureFileValid();
    void clearStructure();
    void updatePaintConditions();
    // Every object of the display order has its table in the database.
    bool checkObjectTables();
    // Moves the named files from the top of the project's "_files" into the
    // folders of the records that name them; the number moved.
    int moveFilesToFieldFolders(const QString &projectName, const QStringList &fileNames);

    omObject *objById(int id) const;
    omForm *formById(int id) const;
    // Look-ups by name (the full name is prefix + name; exact, case-sensitive)
    // and by id; the first match in model order wins.
    omObject *objByName(const QString &name, bool byFullName) const;
    omForm *formByName(const QString &name, bool byFullName) const;
    omOperation *macroById(int id) const;
    QList<omForm *> formsOfObj(int objId) const;
    // The link object joining the two objects, in either order.
    omObject *linkObjBetween(int a, int b) const;
    // Full names of all objects, then of all forms, in model order.
    QStringList structNames() const;
    projectInfo projInfo() const;
    void setProjInfo(const projectInfo &info);

    // The structure file of a project and its backup copy.
    QString structureFilePath(const QString &projectName) const;

    // The loaded structure: the lists and counters of the pane's model.
    omStructure model;
    int &nextObjId;
    QList<omObject *> &objects;
    QList<int> &templateIds;
    QMap<QString, QString> &constants;
    QList<omForm *> &forms;
    QList<int> &objSeq;
    QList<int> &macroSeq;
    int &nextMacroId;
    QList<omOperation *> &macros;
    QHash<QString, omObject *> systemObjects;

    int selectedId = -1;
    QString selectedFieldName;
    int selectedMacroId = -1;
    bool inDailyCheck = false;
    QDate today;
    QString progressFormat;
    QString progressCurrent;
    QString progressTotal;
    bool dialogOpen = false;
    // Resolves field values along object links for the recalculation.
    ExportHelper *exportHelper = nullptr;

signals:
    void OpenModal(int objId, QHash<int, QString> fidsValues = QHash<int, QString>(), int idx = -1);
    void StructChanged();

public slots:
    bool saveStructure();

private slots:
    void progressTimeout();

private:
    void showError(const QString &text);

    MainHost *mw;
    Ui::sdiObjects *ui;
    QTimer *progressTimer;
};
