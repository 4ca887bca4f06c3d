#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QLocale>
#include <QMap>
#include <QString>

#include <memory>

class MainHost;
class QListWidget;
namespace Ui { class modalNewMacro; }

// The chooser of a new operation's type, and for the declension also its
// language: a tool box of the general types and one page per declension
// language, of which those other than the interface language can be hidden.
// The choice leaves through NewMacro, just before the dialog accepts.
class modalNewMacro : public sizeSavingDialog
{
    Q_OBJECT
public:
    explicit modalNewMacro(MainHost *mainWindow);
    ~modalNewMacro() override;

    int macroType = 0;
    QLocale::Language lang = QLocale::AnyLanguage;
    bool languagesShown = true;
    // "ru", "ua", "kz": the language pages, also while out of the tool box.
    QMap<QString, QWidget *> languagePages;

signals:
    void NewMacro(Enums::MacroType macroType, QLocale::Language lang = QLocale::AnyLanguage);

private slots:
    void hideOtherLanguages();
    void showOtherLanguages();
    void toolboxPageChanged(int idx);
    void selectedToolItemChanged();
    void createClicked();

private:
    struct Entry {
        int macroType;
        QLocale::Language lang;
        QString description;
    };
    // The entry at the row of the list on the page; false for any other row.
    bool entryAt(QWidget *page, int row, Entry &entry) const;
    QListWidget *listOf(QWidget *page) const;
    void takeOut(const QString &code);
    void putBack(const QString &code);

    std::unique_ptr<Ui::modalNewMacro> ui;
};
