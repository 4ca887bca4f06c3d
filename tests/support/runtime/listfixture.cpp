#include "tests/support/runtime/listfixture.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

ListFixture::ListFixture() : project(QStringLiteral("Shop")), host(&project.structure)
{
    host.project = project.name;
    host.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    QLocale::setDefault(QLocale::c());
}

ListFixture::~ListFixture()
{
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
    if (!db.transaction())
        return false;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO t%1 (%2) VALUES (%3)")
                           .arg(objectId)
                           .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))) {
        db.rollback();
        return false;
    }
    for (const QVariantList &row : rows) {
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
