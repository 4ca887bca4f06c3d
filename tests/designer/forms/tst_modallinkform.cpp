#include "designer/forms/formnamecheck.h"
#include "model/forms/omformlink.h"
#include "tests/designer/formdesignerfixture.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QtTest>

namespace dp = designerProject;


class tst_ModalLinkForm : public QObject
{
    Q_OBJECT

private slots:
    void fixtureProjectOpens();
    void nameExpressions_data();
    void nameExpressions();
    void saveRefusal_data();
    void saveRefusal();
};

void tst_ModalLinkForm::fixtureProjectOpens()
{
    FormDesignerFixture f;
    QVERIFY(f.open());
    omObject *a = f.pane->objById(dp::A);
    QVERIFY(a);
    QCOMPARE(a->fields.size(), dp::fieldTypesOfA().size());
    QCOMPARE(a->tabNames(), QStringList({"Main", "Extra", "Main"}));
    QVERIFY(f.pane->linkObjBetween(dp::A, dp::B));
    QVERIFY(f.tableExists(QStringLiteral("t1_2")));
    QVERIFY(f.pane->objById(dp::Zero));
    for (int type = 1; type <= 6; ++type) {
        bool found = false;
        for (omForm *form : f.pane->forms)
            found = found || form->type == type;
        QVERIFY2(found, qPrintable(QString::number(type)));
    }
    QCOMPARE(f.pane->nextObjId, 27);
    // The field link resolves through the host, the lost one does not.
    QVERIFY(f.host.fieldByPath(a, omObject::fieldById(a, 26)));
    QVERIFY(!f.host.fieldByPath(a, omObject::fieldById(a, dp::LostLink)));
}

void tst_ModalLinkForm::nameExpressions_data()
{
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain name") << false << "Orders 2" << true;
    QTest::newRow("name with dot, plus, minus") << false << "a.b+c-d" << true;
    QTest::newRow("empty name") << false << "" << false;
    for (const char *bad : {"|", "<", ">", "(", ")", "=", "\"", "&", ":", "*", "?", "\\", "/", "[", "]"})
        QTest::newRow(qPrintable(QStringLiteral("name with %1").arg(QLatin1String(bad))))
            << false << QStringLiteral("a%1b").arg(QLatin1String(bad)) << false;
    QTest::newRow("plain prefix") << true << "c_" << true;
    QTest::newRow("prefix with colon, slash") << true << "a:/" << true;
    for (const char *bad : {"|", "<", ">", "(", ")", "=", "\"", "&", ".", "+", "-"})
        QTest::newRow(qPrintable(QStringLiteral("prefix with %1").arg(QLatin1String(bad))))
            << true << QStringLiteral("a%1").arg(QLatin1String(bad)) << false;
}

void tst_ModalLinkForm::nameExpressions()
{
    QFETCH(bool, prefix);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QLineEdit name, pre;
    formNameCheck::setValidators(&name, &pre);
    const QValidator *validator = (prefix ? pre : name).validator();
    QVERIFY(validator);
    int pos = 0;
    QCOMPARE(validator->validate(text, pos) == QValidator::Acceptable, accepted);
}

void tst_ModalLinkForm::saveRefusal_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("refused");
    // Taken: "A", "B", "xList".
    QTest::newRow("new free") << "" << "Cards" << "" << false;
    QTest::newRow("new taken") << "" << "A" << "" << true;
    QTest::newRow("new prefix makes it taken") << "x" << "List" << "" << true;
    QTest::newRow("blank") << "x" << "" << "" << true;
    QTest::newRow("edit unchanged though taken") << "x" << "List" << "xList" << false;
    QTest::newRow("edit prefix-only clash") << "" << "A" << "xA" << true;
    QTest::newRow("edit new free name") << "x" << "Other" << "xList" << false;
    QTest::newRow("case differs") << "" << "a" << "" << false;
}

void tst_ModalLinkForm::saveRefusal()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QString, original);
    QFETCH(bool, refused);
    QCOMPARE(formNameCheck::saveRefused(prefix, name, original, {"A", "B", "xList"}), refused);
}

QTEST_MAIN(tst_ModalLinkForm)
#include "tst_modallinkform.moc"
