#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Client of the declension web service: one declension is the declension
// request and then the remaining-queries request; Result follows the second.
class MorpherHelper : public QObject
{
    Q_OBJECT
public:
    // The service host is the program setting "DeclensionHost"; debug logging
    // follows the program's setting.
    explicit MorpherHelper(QObject *parent = nullptr);
    MorpherHelper(const QString &host, bool debug, QObject *parent = nullptr);

    // language: a QLocale language code (63 Kazakh, 129 Ukrainian, else Russian).
    Q_INVOKABLE void TrySend(const QString &text, int language, const QString &token, int tag);

signals:
    // remains is -1 when the service did not report it.
    void Result(QString result, int remains);

private slots:
    void replyFinished(QNetworkReply *reply);
    void sslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

private:
    void log(const QString &text) const;

    QNetworkAccessManager *manager = nullptr;
    QString host;
    QString quotaAddress;
    QByteArray declensionAnswer;
    int tag = 0;
    bool debug = false;
};
