/*
 * Checks on Linux that no Office version is reported and that the text template handler follows
 * the programs found on PATH. Qt Test calls cleanup() after each test function and data row, which
 * undoes the PATH that libreOfficeOnPath() sets.
 */
#include "platform/linuxofficeregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_OfficeRegistry : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { qputenv("PATH", savedPath); }

    void noMicrosoftOffice()
    {
        linuxOfficeRegistry registry;
        QCOMPARE(registry.currentVersion("Word.Application"), QString());
        QCOMPARE(registry.currentVersion("Excel.Application"), QString());
        QCOMPARE(registry.currentVersion("Outlook.Application"), QString());
    }

    void libreOfficeOnPath_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("libre");
        QTest::newRow("soffice") << "soffice" << true;
        QTest::newRow("libreoffice") << "libreoffice" << true;
        QTest::newRow("something else") << "writer" << false;
    }
    void libreOfficeOnPath()
    {
        QFETCH(QString, program);
        QFETCH(bool, libre);
        QTemporaryDir bin;
        QFile file(bin.filePath(program));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // PATH is replaced, not extended, so a LibreOffice installed on the machine cannot turn
        // the "writer" row true.
        qputenv("PATH", bin.path().toUtf8());
        linuxOfficeRegistry registry;
        QCOMPARE(registry.textTemplateHandler().contains("Libre"), libre);
    }

private:
    // Read when the test object is made, before a test changes PATH.
    QByteArray savedPath = qgetenv("PATH");
};

QTEST_GUILESS_MAIN(tst_OfficeRegistry)
#include "tst_officeregistry.moc"
