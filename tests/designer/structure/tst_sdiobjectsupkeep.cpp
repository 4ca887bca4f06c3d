#include "archive/vekozip.h"
#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omcompositefield.h"
#include "model/omobject.h"
#include "tests/designer/upkeep/upkeepfixture.h"
#include "tests/support/filecontents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool touch(const QString &path, const QByteArray &content = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// "Shop" with one object "Goods" (1): a name and a file field.
struct Shop : UpkeepFixture {
    Shop()
    {
        goods = project.addObject(1, QStringLiteral("Goods"));
        project.addField(goods, Enums::FT_String, 1, QStringLiteral("Name"));
        project.addField(goods, Enums::FT_File, 2, QStringLiteral("Photo"));
    }
    QDir backup() const { return QDir(QDir(home.path()).filePath(QStringLiteral("Backup"))); }
    QStringList archives() const { return backup().entryList({QStringLiteral("*.vbase")}, QDir::Files, QDir::Name); }
    QString structurePath() const { return QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst")); }
    QString filesPath(const QString &name = QString()) const
    {
        return QDir(QDir(project.folder()).filePath(QStringLiteral("_files"))).filePath(name);
    }

    omObject *goods = nullptr;
};

} // namespace

class tst_SdiObjectsUpkeep : public QObject
{
    Q_OBJECT

private slots:
    void archiveWhenDue_data();
    void archiveWhenDue();
    void archiveUnpacks();
    void unreadableStructureIsLeftAlone();
    void looseFilesMoveIntoRecordFolders();
    void compositeReport();
};

void tst_SdiObjectsUpkeep::archiveWhenDue_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("made");
    // The clock reads 15 June 2030.
    QTest::newRow("weekly, 6 days") << 2 << QStringList{"Shop_2030-06-09.vbase"} << false;
    QTest::newRow("weekly, 7 days") << 2 << QStringList{"Shop_2030-06-08.vbase"} << true;
    QTest::newRow("daily, 1 day") << 1 << QStringList{"Shop_2030-06-14.vbase"} << true;
    QTest::newRow("monthly, 30 days") << 3 << QStringList{"Shop_2030-05-16.vbase"} << true;
    QTest::newRow("monthly, 29 days") << 3 << QStringList{"Shop_2030-05-17.vbase"} << false;
    QTest::newRow("newest counts") << 2 << QStringList{"Shop_2030-01-01.vbase", "Shop_2030-06-12.vbase"} << false;
    QTest::newRow("none yet") << 1 << QStringList() << true;
    QTest::newRow("today's there") << 1 << QStringList{"Shop_2030-06-15.vbase"} << false;
    QTest::newRow("no period") << 0 << QStringList() << false;
    QTest::newRow("unknown period") << 4 << QStringList() << false;
    QTest::newRow("another project's") << 2 << QStringList{"Shop_x_2030-06-14.vbase"} << true;
    QTest::newRow("not a date") << 2 << QStringList{"Shop_2030-06-1x.vbase", "Shop_.vbase"} << true;
    QTest::newRow("other suffix") << 2 << QStringList{"Shop_2030-06-14.zip"} << true;
}

void tst_SdiObjectsUpkeep::archiveWhenDue()
{
    QFETCH(int, period);
    QFETCH(QStringList, existing);
    QFETCH(bool, made);
    Shop f;
    QVERIFY(f.project.createTables());
    QVERIFY(f.project.writeStructure());
    f.setIni(QStringLiteral("AutoArchive"), period);
    QVERIFY(QDir().mkpath(f.backup().path()));
    for (const QString &name : existing)
        QVERIFY(touch(f.backup().filePath(name)));
    f.buildPane();

    f.pane->autoArchive(f.project.name);
    const bool today = QFileInfo(f.backup().filePath(QStringLiteral("Shop_2030-06-15.vbase"))).size() > 0;
    QCOMPARE(today, made);
    QCOMPARE(f.backup().entryList(QDir::Files).size(), existing.size() + (made ? 1 : 0));
}

void tst_SdiObjectsUpkeep::archiveUnpacks()
{
    Shop f;
    QVERIFY(f.project.createTables());
    QVERIFY(f.project.writeStructure());
    QVERIFY(f.insert(QStringLiteral("INSERT INTO t1 (f0, f1) VALUES (1, 'Tea')"), {}));
    f.setIni(QStringLiteral("AutoArchive"), 1);
    const QByteArray structure = bytes(f.structurePath());
    f.buildPane();

    f.pane->autoArchive(f.project.name);
    QCOMPARE(f.archives(), QStringList{QStringLiteral("Shop_2030-06-15.vbase")});
    QTemporaryDir target;
    QString error;
    QVERIFY2(vekoZip::unpack(f.backup().filePath(f.archives().first()), target.path(), &error), qPrintable(error));
    QCOMPARE(bytes(QDir(target.path()).filePath(QStringLiteral("Veko6_0.vst"))), structure);
    QVERIFY(QFileInfo(QDir(target.path()).filePath(QStringLiteral("Veko6_0.vdb"))).size() > 0);
    QString info;
    vekoZip::readHeader(f.backup().filePath(f.archives().first()), &info);
    QCOMPARE(info, QStringLiteral("Shop"));
}

void tst_SdiObjectsUpkeep::unreadableStructureIsLeftAlone()
{
    Shop f;
    QVERIFY(f.project.createTables());
    const QByteArray damaged("\x00\x00\x01\x00not a compressed structure", 30);
    QVERIFY(touch(f.structurePath(), damaged));
    f.setIni(QStringLiteral("AutoArchive"), 1);
    f.buildPane();

    f.pane->autoArchive(f.project.name);
    QCOMPARE(bytes(f.structurePath()), damaged);
    QCOMPARE(f.archives().size(), 1);
}

void tst_SdiObjectsUpkeep::looseFilesMoveIntoRecordFolders()
{
    Shop f;
    QVERIFY(f.open());
    QVERIFY(f.insert(QStringLiteral("INSERT INTO t1 (f0, f1, f2) VALUES (5, 'Tea', 'a.jpg'), (6, 'Milk', 'b.pdf'), "
                                    "(7, 'Salt', '')"),
                     {}));
    QVERIFY(QDir().mkpath(f.filesPath()));
    for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.pdf"), QStringLiteral("c.txt")})
        QVERIFY(touch(f.filesPath(name), name.toUtf8()));

    const int moved = f.pane->moveFilesToFieldFolders(f.project.name, {"a.jpg", "b.pdf", "c.txt"});
    QCOMPARE(moved, 2);
    QCOMPARE(bytes(f.filesPath(QStringLiteral("1/5/a.jpg"))), QByteArray("a.jpg"));
    QCOMPARE(bytes(f.filesPath(QStringLiteral("1/6/b.pdf"))), QByteArray("b.pdf"));
    QCOMPARE(QDir(f.filesPath()).entryList(QDir::Files), QStringList{QStringLiteral("c.txt")});
}

void tst_SdiObjectsUpkeep::compositeReport()
{
    Shop f;
    auto *label = static_cast<omCompositeField *>(f.project.addField(f.goods, Enums::FT_Composite, 3, QStringLiteral("Label")));
    label->formula = QStringLiteral("[Name] [Weight] [~today] [Phone] [Fill(Name,4)]");
    f.project.structure.constants.insert(QStringLiteral("Phone"), QStringLiteral("123"));
    f.clock = QDateTime::currentDateTime();
    QVERIFY(f.open());

    // The opening reported once.
    const QString line = QStringLiteral("Object Goods: composite field \"Label\" formula contains an unknown field \"Weight\"");
    const QString first = f.errorList();
    const QStringList lines = first.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(QDateTime::fromString(lines.at(0), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), true);
    QCOMPARE(lines.at(1), line);
    QVERIFY(first.endsWith(QStringLiteral("\n\n")));
    QCOMPARE(storedPermissions(f.errorListPath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QDateTime changed = QFileInfo(f.errorListPath()).lastModified();
    f.clock = changed.addSecs(1439);
    f.pane->checkCompositeFormulas(f.project.name);
    QCOMPARE(f.errorList(), first);
    f.clock = changed.addSecs(-60); // a change in the future
    f.pane->checkCompositeFormulas(f.project.name);
    QCOMPARE(f.errorList(), first);

    f.clock = changed.addSecs(1441);
    f.pane->checkCompositeFormulas(f.project.name);
    QCOMPARE(f.errorList(), first + f.clock.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + "\n" + line + "\n\n");
}

QTEST_MAIN(tst_SdiObjectsUpkeep)
#include "tst_sdiobjectsupkeep.moc"
