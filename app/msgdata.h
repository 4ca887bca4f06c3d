#pragma once

#include <QObject>
#include <QString>

// One message the server pushed: kind 1 closes the project after it, kind 2
// is an ordinary message.
class MsgData : public QObject
{
    Q_OBJECT
public:
    MsgData(int kind, const QString &title, const QString &text, QObject *parent = nullptr)
        : QObject(parent), kind(kind), title(title), text(text)
    {
    }

    int kind;
    QString title;
    QString text;
};
