#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlObjGoto;
}

class ContextMenu;
class MainHost;
class QAction;

// A one-line value with a button that follows it: the records of a linked
// object, an e-mail, a web page, a folder or file, a map of an address, or an
// SMS. The host puts the value into `ui.lineEdit`.
class ctrlObjGoto : public QWidget
{
    Q_OBJECT
public:
    // `mapServices` is the program's list of enabled map services, not owned.
    ctrlObjGoto(QWidget *parent, int sn, const QList<int> *mapServices);
    ~ctrlObjGoto() override;

    void setTarget(int objectId);
    // 3 e-mail, 4 web link, 5 folder, 7 map address, 9 file, 11 SMS.
    void setupActions(int kind);

    // What the button opens for a value of a kind; an empty URL when the
    // value is not of that kind (a web link of another scheme, say).
    static QUrl linkUrl(int kind, const QString &value);
    // The page of a map service showing an address; empty for an unknown service.
    static QUrl mapUrl(int service, const QString &address);
    // The map services in menu order.
    static QList<int> mapServiceOrder();

    int sn = -1;
    int kind = 0;
    ContextMenu *mapMenu = nullptr;
    const QList<int> *mapServices = nullptr;
    int targetObjectId = -1;
    // Asked before a link to a program file goes to the desktop; without a
    // host such a link is not opened.
    MainHost *host = nullptr;
    std::unique_ptr<Ui::ctrlObjGoto> ui;

signals:
    void Goto(int fid, int objId);
    void SMS(int fid, QString text);

private slots:
    void ctrlTextChanged(const QString &text);
    void btnRightClicked();
    void mapContextMenu(const QPoint &pos);
    void mapContextMenu();
    void mapActionTriggered(QAction *a);

private:
    QList<int> enabledServices() const;
    void open(const QUrl &url, const QString &value);
};
