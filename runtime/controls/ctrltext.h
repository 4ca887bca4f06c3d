#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlText;
}

class MainHost;
class SmartPlainTextEdit;

// The command text of an execute field, one command per line, with a button
// that runs the lines: in a new console window, or program by program.
class ctrlText : public QWidget
{
    Q_OBJECT
public:
    // `joinMode` chains the lines as the field says: 0 every line, 1 a line
    // only after the one before succeeded, 2 only after it failed.
    ctrlText(QWidget *parent, MainHost *mainWindow, int visibleLines, int joinMode, bool console);
    ~ctrlText() override;

    void setText(const QString &text);

    // The lines of a command text, blank ones left out.
    static QStringList commandLines(const QString &text);
    // The lines as one console text chained by `joinMode`.
    static QString joinedCommands(const QStringList &lines, int joinMode);

private slots:
    void ctrlTextChanged();
    void btnRightClicked();

private:
    std::unique_ptr<Ui::ctrlText> ui;
    MainHost *mainWindow = nullptr;
    SmartPlainTextEdit *editor = nullptr;
    int joinMode = 0;
    bool console = false;
};
