#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The functions a formula may call: upper-case name -> exact argument count.
class CalcFunc : public QObject
{
    Q_OBJECT
public:
    explicit CalcFunc(QObject *parent = nullptr);

    QHash<QString, int> functions;
};
