#pragma once

// A structure pane on a fixture project "Shop" with a real database, a
// recording host, the formula utilities with the date format "dd.MM.yyyy",
// and a clock the test sets. Opening skips the daily check unless asked.
#include "core/logger.h"
#include "core/uiprefs.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

struct UpkeepFixture {
    UpkeepFixture() : savedFormat(uiPrefs::dateFormat)
    {
        vekoInitResources();
        uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
        log.logPath = QDir(home.path()).filePath(QStringLiteral("vlog.txt"));
    }
    ~UpkeepFixture()
    {
        pane.reset();
        uiPrefs::dateFormat = savedFormat;
    }

    // Tables and structure written, the pane built and the structure read.
    bool open(bool dailyCheckOnOpen = false)
    {
        if (!project.createTables() || !project.writeStructure())
            return false;
        project.registerIn(host);
        host.connectionName = project.db().connectionName();
        host.project = project.name;
        if (!dailyCheckOnOpen)
            setIni(QStringLiteral("td"), clock.date().toString(QStringLiteral("yyyyMMdd")));
        pane.reset(new sdiObjects(&host, nullptr));
        pane->now = [this] { return clock; };
        bool read = false;
        return pane->openStructure(project.name, read, true) && read;
    }
    // Only the pane, without reading the structure.
    void buildPane()
    {
        host.project = project.name;
        pane.reset(new sdiObjects(&host, nullptr));
        pane->now = [this] { return clock; };
    }

    void setIni(const QString &key, const QVariant &value) const
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Properties/") + key, value);
    }
    QVariant ini(const QString &key) const
    {
        return QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("Properties/") + key);
    }
    QString iniPath() const { return QDir(project.folder()).filePath(QStringLiteral("Veko6_0.ini")); }
    QString errorListPath() const { return QDir(project.folder()).filePath(QStringLiteral("error.txt")); }
    QString errorList() const
    {
        QFile file(errorListPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    bool insert(const QString &statement, const QVariantList &values) const
    {
        return FixtureProject::exec(project.db(), statement, values);
    }
    QStringList rows(const QString &statement) const { return FixtureProject::rows(project.db(), statement); }

    // Waits for a run by hand to end.
    bool waitForRun() const
    {
        for (int i = 0; i < 1000 && pane->recalcRunning(); ++i)
            QTest::qWait(10);
        return !pane->recalcRunning();
    }

    // Connections of recalculation tasks still registered.
    static QStringList taskConnectionsLeft()
    {
        QStringList left;
        for (const QString &name : QSqlDatabase::connectionNames())
            if (name.startsWith(QLatin1String("recalc_")))
                left << name;
        return left;
    }

    QString savedFormat;
    TempHome home;
    logger log;
    usefulFunctions functions;
    FixtureProject project;
    FakeHost host;
    QDateTime clock{QDate(2030, 6, 15), QTime(12, 0)};
    std::unique_ptr<sdiObjects> pane;
};
