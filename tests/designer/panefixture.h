#pragma once

// A structure pane on a fixture project with a real database, a recording
// host, a scripted interaction for the pane's dialogs, a trash and an
// administrator log in the temporary home.
#include "core/logger.h"
#include "core/str.h"
#include "designer/structure/sdiobjects.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/temphome.h"
#include "tests/support/temptrash.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <memory>

// The text `count` times, as the host records a repeated box.
inline QStringList repeated(int count, const QString &text)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << text;
    return texts;
}

struct PaneFixture {
    PaneFixture() { vekoInitResources(); }

    // Writes the project and opens it in a new pane; false when either fails.
    bool open()
    {
        if (!project.createTables() || !project.writeStructure())
            return false;
        host.connectionName = project.db().connectionName();
        host.project = project.name;
        pane.reset(new sdiObjects(&host, nullptr));
        bool read = false;
        if (!pane->openStructure(project.name, read, true) || !read)
            return false;
        pane->fillStructureTree(-1, true, false);
        return true;
    }
    void adminLogOn()
    {
        QSettings ini(host.iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("logUser"), 1);
    }
    QString adminLog() const
    {
        QFile file(QDir(home.path()).filePath(QStringLiteral("admin_log.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QListWidget *list(const char *name) const { return pane->findChild<QListWidget *>(QLatin1String(name)); }
    QStringList entries(const char *name = "listObjForm") const
    {
        QStringList texts;
        QListWidget *widget = list(name);
        for (int row = 0; widget && row < widget->count(); ++row)
            texts << widget->item(row)->text();
        return texts;
    }
    // Selects the entry of the structure list carrying the id.
    bool select(int id)
    {
        QListWidgetItem *item = sdiObjects::findTreeEntry(list("listObjForm"), id);
        if (!item)
            return false;
        list("listObjForm")->clearSelection();
        item->setSelected(true);
        return pane->selectedId == id;
    }
    QStringList columns(const QString &table) const { return FixtureProject::columnNames(project.db(), table); }
    bool tableExists(const QString &table) const
    {
        return !FixtureProject::rows(project.db(),
                                     QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"),
                                     {table})
                    .isEmpty();
    }
    // A folder in the project folder (a definition's template folder).
    QString makeFolder(const QString &name) const
    {
        QDir(project.folder()).mkpath(name);
        return QDir(project.folder()).filePath(name);
    }
    bool folderExists(const QString &name) const { return QDir(project.folder()).exists(name); }
    // Makes the structure file unwritable for the next save: its path is taken by a folder.
    void breakSaving() const
    {
        const QString path = QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"));
        QFile::remove(path);
        QDir().mkpath(path + QStringLiteral("/blocked"));
    }
    // The structure file as written last.
    QByteArray structureBytes() const
    {
        QFile file(QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A second pane reading the project's structure file; null when it cannot.
    std::unique_ptr<sdiObjects> reread()
    {
        std::unique_ptr<sdiObjects> second(new sdiObjects(&host, nullptr));
        bool read = false;
        if (!second->openStructure(project.name, read, true) || !read)
            return nullptr;
        return second;
    }
    void mendSaving() const
    {
        QDir(QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"))).removeRecursively();
    }

    TempHome home;
    TempTrash trash;
    logger log;
    FixtureProject project;
    FakeHost host;
    ScriptedInteraction seam;
    std::unique_ptr<sdiObjects> pane;
};
