/*
 * Sets up a shop project on disk and in its database, with a host that reads the same structure.
 * Call build before insertRows, as it makes the tables and gives the host the connection name. The
 * helpers that write files make the folders they need and report a failed write as false.
 */
#include "tests/support/runtime/listfixture.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The host gets the address of the project's structure, so `project` must stay declared before
// `host`.
ListFixture::ListFixture() : project(QStringLiteral("Shop")), host(&project.structure)
{
    host.project = project.name;
    host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    QLocale::setDefault(QLocale::c());
}

ListFixture::~ListFixture()
{
    // Sets the C locale again, not the one from before the fixture, in case a test chose another.
    QLocale::setDefault(QLocale::c());
}

bool ListFixture::build()
{
    if (!project.createTables())
        return false;
    host.connectionName = project.db().connectionName();
    project.registerIn(host);
    return true;
}

bool ListFixture::insertRows(int objectId, const QStringList &columns, const QList<QVariantList> &rows)
{
    QSqlDatabase db = project.db();
    // All rows or none: a failing row undoes the ones before it.
    if (!db.transaction())
        return false;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(db);
    // Object 5 with columns f0 and f1 gives "INSERT INTO t5 (f0,f1) VALUES (?,?)".
    if (!query.prepare(QStringLiteral("INSERT INTO t%1 (%2) VALUES (%3)")
                           .arg(objectId)
                           .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))) {
        db.rollback();
        return false;
    }
    for (const QVariantList &row : rows) {
        // Values are bound by position, so a row lists them in the order of `columns`.
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row.at(i));
        if (!query.exec()) {
            qWarning() << query.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

QString ListFixture::resourceFolder() const
{
    return QDir(project.folder()).filePath(QStringLiteral("_resource"));
}

bool ListFixture::drawImage(const QString &fileName, const QColor &colour, int size)
{
    QDir().mkpath(resourceFolder());
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(QDir(resourceFolder()).filePath(fileName));
}

QString ListFixture::recordFolder(int objectId, int recId) const
{
    return QDir(project.folder()).filePath(QStringLiteral("_files/%1/%2").arg(objectId).arg(recId));
}

QString ListFixture::recordFile(int objectId, int recId, const QString &name) const
{
    return QDir(recordFolder(objectId, recId)).filePath(name);
}

bool ListFixture::writeRecordFile(int objectId, int recId, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(recordFolder(objectId, recId));
    QFile file(recordFile(objectId, recId, name));
    // An existing file is emptied on opening, and a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool ListFixture::drawRecordImage(int objectId, int recId, const QString &name, int width, int height)
{
    QDir().mkpath(recordFolder(objectId, recId));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture.save(recordFile(objectId, recId, name));
}
