#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlObjSet;
}

// The value box of an object link: the linked record's text (elided to the
// box), a button that asks for the record picker, the line edit's clear
// button and, in filters, the choice of records whose link is empty.
class ctrlObjSet : public QWidget
{
    Q_OBJECT
public:
    ctrlObjSet(QWidget *parent, int sn, bool withEmpty);
    ~ctrlObjSet() override;

    // A text of three "##"-separated parts shows only its first part.
    void setValue(const QString &value);

    QString text;
    int recordId = -1;
    int sn = 0;
    bool isSet = false;

public slots:
    void Clear();
    void emptyClicked();

signals:
    void Click();
    void Clear(int fid);
    void Empty(int fid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showElided();

    std::unique_ptr<Ui::ctrlObjSet> ui;
};
