#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Client of the company-data web service: looks a company up by its taxpayer
// number and turns the HTTP status into a message.
class DadataHelper : public QObject
{
    Q_OBJECT
public:
    // The service host is the program setting "CompanyDataHost"; debug
    // logging follows the program's setting.
    explicit DadataHelper(QObject *parent = nullptr);
    DadataHelper(const QString &host, bool debug, QObject *parent = nullptr);

    Q_INVOKABLE void findByInn(const QString &inn, const QString &apiKey, const QString &unused = QString(), int unusedTag = 0);

    // The service's meaning of an HTTP status; empty for any other status.
    static QString statusText(int status);

signals:
    void Result(QString result, QString status);

private slots:
    void replyFinished(QNetworkReply *reply);

private:
    QNetworkAccessManager *manager = nullptr;
    QString host;
    QByteArray lastAnswer;
    bool debug = false;
};
