#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlMacros;
}

// A row of operation buttons for one tab page; a click reports the
// operation's id.
class ctrlMacros : public QWidget
{
    Q_OBJECT
public:
    ctrlMacros(Qt::ToolButtonStyle style, int tab, QWidget *parent = nullptr);
    ~ctrlMacros() override;

    // Appends the button "macro_<id>"; without an icon path the program's
    // operation icon is used.
    void addMacro(const QString &text, int id, const QString &iconPath);
    void addStretch();
    void styleButtons();

    int tab = 0;
    int lastButtonWidth = 0;

signals:
    void MacroClicked(int id);

private slots:
    void btnMacroClicked();

private:
    Qt::ToolButtonStyle buttonStyle;
    std::unique_ptr<Ui::ctrlMacros> ui;
};
