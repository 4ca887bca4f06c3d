#pragma once

#include "core/settings.h"
#include "widgets/sizesavingdialog.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class MainHost;
class MultiBox;
class ctrlColor;
namespace Ui {
class modalOptions;
}

// The program options: appearance, additional options and the proxy. The
// controls edit a copy of the main settings; Save copies it back, writes the
// program ini, applies the proxy and refreshes the main window's look.
class modalOptions : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalOptions(MainHost *mainWindow, Settings *settings);
    ~modalOptions() override;

    // The size of a picture stored as background within an available area:
    // scaled down, proportions kept, only when a side is larger.
    static QSize backgroundSize(const QSize &picture, const QSize &available);

    std::unique_ptr<Ui::modalOptions> ui;
    ctrlColor *colorEdit = nullptr;
    MultiBox *mapsBox = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void languageChanged(int index);
    void fontChanged(const QString &family);
    void fontSizeChanged(int size);
    void btnFontClicked();
    void fontNameChanged(const QString &name);
    void sliderFontSizeChanged(int value);
    void bgColorChanged(const QString &color);
    void densityChanged(int value);
    void bgImageTextChanged(const QString &text);
    void btnImageClicked();
    void dateFormatChanged();
    void proxyTypeChanged();
    void proxySettingsChanged();
    void adminLogChanged();
    void logModeChanged();
    void chooseLogFileClicked();
    void saveAndExit();

private:
    void translateUi();
    void prepareWidgets();
    void loadValues();
    void connectSignals();
    void storeBackgroundImage();
    // True, with the reason told, when the separator typed cannot be one.
    bool separatorRefused();
    QString chosenFolder(const QString &file) const;

    MainHost *host = nullptr;
    Settings *mainSettings = nullptr;
    Settings edited;
    QList<int> mapOrder;
    QHash<int, QString> mapNames;
    QHash<int, QString> mapIcons;
    QString bgImagePath;
    bool fontSizeSync = false;
};
