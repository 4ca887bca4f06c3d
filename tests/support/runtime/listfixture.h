#pragma once

#include "tests/support/data/fixtureproject.h"
#include "tests/support/runtime/testformhost.h"
#include "tests/support/temphome.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>

// A local project for the record lists: a temporary program folder, a fixture
// project whose tables the schema functions make, a host over its structure,
// and helpers for bulk records and project images. The font and the locale
// are fixed while it lives.
class ListFixture
{
public:
    ListFixture();
    ~ListFixture();

    // Makes the tables and points the host at them.
    bool build();
    // Inserts rows (one value list each) into an object's table in one transaction.
    bool insertRows(int objectId, const QStringList &columns, const QList<QVariantList> &rows);
    // A filled square image in the project's "_resource" folder.
    bool drawImage(const QString &fileName, const QColor &colour, int size = 32);
    QString resourceFolder() const;
    // A record's files folder "_files/<objId>/<recId>" and a file in it.
    QString recordFolder(int objectId, int recId) const;
    QString recordFile(int objectId, int recId, const QString &name) const;
    // Writes a record file, the folder made first.
    bool writeRecordFile(int objectId, int recId, const QString &name, const QByteArray &bytes = "data");
    // A red image of that size as a record file, in the format of its suffix.
    bool drawRecordImage(int objectId, int recId, const QString &name, int width, int height);

    TempHome home;
    FixtureProject project;
    TestFormHost host;
};
