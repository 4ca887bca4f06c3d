/*
 * Checks that one Translator switches the texts of Qt's own message box and file dialog along with
 * the interface language. The translator is made once for the whole run, and each row sets a
 * language and then builds new windows to read their labels. The order of the rows matters, as
 * each starts from the language the row before left behind.
 */
#include "core/translator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Qt's own windows speak the interface language from Qt's translations, and
// follow it when it changes; a language Qt has none for leaves them English.
class tst_QtTranslations : public QObject
{
    Q_OBJECT

    std::unique_ptr<Translator> translator;

private slots:
    void initTestCase()
    {
        translator = std::make_unique<Translator>(QStringLiteral("ru"));
        translator->setLanguages();
    }
    // Released here, while the application object still exists.
    void cleanupTestCase() { translator.reset(); }

    // The rows run in turn on one translator: each changes the language.
    void qtWindows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("lookIn");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Отмена") << QString::fromUtf8("Перейти к:")
                            << QString::fromUtf8("Имя файла:");
        QTest::newRow("de") << "de" << "Abbrechen" << "Suchen in:" << "Dateiname:";
        // Follows German on purpose: the German texts must give way to English, not linger.
        QTest::newRow("kz, none in Qt") << "kz" << "Cancel" << "Look in:" << "File name:";
        QTest::newRow("cn") << "cn" << QString::fromUtf8("取消") << QString::fromUtf8("查找范围：")
                            << QString::fromUtf8("文件名称(N)：");
        QTest::newRow("en") << "en" << "Cancel" << "Look in:" << "File name:";
        QTest::newRow("esl") << "esl" << "Cancelar" << "Ver en:" << "Nombre de fichero:";
    }
    void qtWindows()
    {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        QFETCH(QString, lookIn);
        QFETCH(QString, fileName);
        // The language is set before the windows are built, so they take their texts from it as
        // they are constructed.
        translator->setLanguage(code);

        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);

        QFileDialog chooser;
        // A native dialog would have none of the child widgets looked up below.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        // These are object names from inside Qt's own dialog; findChild gives null if one does not
        // exist, hence the check before use.
        auto *look = chooser.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        auto *name = chooser.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
        QVERIFY(look && name);
        QCOMPARE(look->text(), lookIn);
        // Only the ampersand goes; the "(N)" in the Chinese text stays and is part of the expected
        // value.
        QCOMPARE(name->text().remove(QLatin1Char('&')), fileName); // the mnemonic's mark aside
        auto *buttons = chooser.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);
    }
};

QTEST_MAIN(tst_QtTranslations)
#include "tst_qttranslations.moc"
