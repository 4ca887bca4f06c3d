#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records the addresses the program hands to the system's browser or mail
// program, in place of opening them.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void handle(const QUrl &url);
};
