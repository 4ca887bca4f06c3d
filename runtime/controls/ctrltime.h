#pragma once

#include <QString>
#include <QTime>
#include <QWidget>

// The common face of the time editors: the card puts stored times in and
// takes them out only through these three operations.
class ctrlTime : public QWidget
{
    Q_OBJECT
public:
    explicit ctrlTime(QWidget *parent = nullptr, int sn = 0);

    // Shows a stored time ("HHmm" or "HH:mm").
    virtual void setTime(const QString &text);
    // The edited time, "HHmm" when compact, else "HH:mm".
    virtual QString time(bool compact) const;
    // Text is typed that reads as no time: saving it would store nothing.
    virtual bool unreadable() const { return false; }

    int sn = 0;

public slots:
    virtual void setCurrentTime();

signals:
    void TimeChanged(int fid);

protected:
    // A stored time read as "HHmm", else as "HH:mm"; invalid when neither reads it.
    static QTime readStored(const QString &text);
    static QString format(bool compact);
};
