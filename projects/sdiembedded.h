#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class MainHost;
class QTableWidgetItem;
class sdiObjects;

namespace Ui {
class sdiEmbedded;
}

// The pane of the built-in data sets (icons, countries, SMS gateways). Checked
// icons are copied into the project's "_resource" folder; checked countries
// and gateways leave through AddEmbeddedObject for the structure pane to store.
class sdiEmbedded : public QWidget
{
    Q_OBJECT
public:
    // Neither the main window nor the structure pane is owned. The SMS
    // gateways come from the host.
    sdiEmbedded(QWidget *mainWindow, MainHost *host, sdiObjects *structurePane);
    ~sdiEmbedded() override;

    // Stores the states of both splitters in the project's splitter table.
    void saveSplitters();

    // The icons in their fixed order and the countries' dialling codes, in the
    // order of the structure pane's country lists.
    static QStringList iconNames();
    static QStringList countryCodes();

    std::unique_ptr<Ui::sdiEmbedded> ui;
    // Gateway key -> help text, read once from the compiled-in resources.
    QHash<QString, QString> helpTexts;

signals:
    void AddEmbeddedObject(QString eoName, QString saveName, QList<QHash<int, QString>> records);

private slots:
    void selectedObjChanged();
    void selectedRecordChanged();
    void tableRecordsItemClicked(QTableWidgetItem *item);
    void toggleHeaderCheckbox(bool checked);
    void btnAddToBaseClicked();
    void addEmbeddedObject(const QString &name);

private:
    void retranslate();
    void fillSets();
    void restoreSplitters();
    QString splitterKey(const QString &splitterName) const;
    // The check items of column 0; each row unchecked, or checked for row 0 when asked.
    void addCheckRows(int rows, bool firstChecked);
    // A header item whose id is that of the set's field titled `title`;
    // false when the definition has no such field.
    bool fieldHeader(int column, const QString &caption, const QString &title);
    void fillCountries();
    void fillGateways();
    void fillIcons();
    QIcon rowPicture(const QString &resource) const;
    void addIcons();
    bool rowChecked(int row) const;

    QWidget *mw;
    MainHost *host;
    sdiObjects *structure;
    int rowHeight = 24;
};
