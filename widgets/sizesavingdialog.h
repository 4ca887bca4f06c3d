#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

class MainHost;

// The base of the program's dialogs: a title bar without close, help or menu
// buttons, a first size taken from the size remembered under the object name
// or from a sizing mode relative to the main window, and the size stored
// again whenever the dialog finishes.
class sizeSavingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit sizeSavingDialog(QWidget *parent = nullptr);

    // The host that places the dialog and keeps its size (not owned); set
    // before setupSize.
    void setMainWindow(MainHost *host);
    // First size and place. A remembered size with both sides above zero is
    // used as it is (cut to the main window); otherwise the mode decides: 1
    // the layout's size hint, 2 60 % x 70 % of the main window, 3 75 % of its
    // width x its height - 63, any other 500 x 500. Either way the dialog is
    // centred on the main window just below its header (mode 3: 9 pixels
    // below its top). Never smaller than 400 x 300, nor than its layout
    // needs while the main window has room: it grows when a pane inside asks
    // for more.
    void setupSize(const QSize &remembered, int mode);
    // Makes a dialog whose body is the scroll area `area` around `content`
    // just tall enough for the content (`extraHeight` is everything besides
    // the area), up to 80 % of the main window's height; `fullShare` takes
    // those 80 % at once.
    void setupHeightShare(QWidget *area, QWidget *content, int extraHeight, bool fullShare);
    // Runs the dialog modally under the program's dialog style sheet; the
    // result of exec (Accepted, Rejected or the code given to done).
    int styledExec();

protected:
    bool event(QEvent *event) override;

private slots:
    void adjustSlot();
    void writeSize();

private:
    QWidget *mainWidget() const;
    void centreOver(const QRect &main, int top);
    void keepLayoutRoom();

    MainHost *mainWindow = nullptr;
    // The last minimum this dialog set itself.
    QSize keptMinimum;
};
