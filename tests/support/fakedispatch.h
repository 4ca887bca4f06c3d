#pragma once

#include "platform/automation.h"

#include <QHash>
#include <QSharedPointer>
#include <QStringList>

// An automation object that answers what a test scripts, member by member,
// and writes every invoke to a journal the test holds: "<object>.<member>
// <kinds> <arguments last first>", each argument as "<type>:<value>". Every
// living one is counted, so that a test can tell none was left behind.
class fakeDispatch : public automationObject
{
public:
    struct reply
    {
        qint32 result = automationResult::ok;
        automationValue value;
    };

    fakeDispatch(const QString &name, QStringList *journal);
    ~fakeDispatch() override;
    static int living();

    // The member answers the value (or an object, which it keeps).
    void answer(const QString &member, const automationValue &value, qint32 result = automationResult::ok);
    void answer(const QString &member, const QSharedPointer<fakeDispatch> &object);
    void fail(const QString &member, qint32 result);

    qint32 invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                  automationValue *result) override;
    bool callMethod(const QString &method, const QVariantList &arguments) override;
    QVariant getValue(const QString &member, const QVariantList &arguments) override;
    automationHandle getObject(const QString &member, const QVariantList &arguments) override;
    automationEnumeratorHandle enumerate() override;
    qint32 loadFile(const QString &fileName) override;

    // A value as the journal writes it.
    static QString describe(const automationValue &value);

    QVector<automationValue> lastArguments; // of the last invoke, last first
    QVector<automationValue> items; // the collection's items, when `collection`
    bool collection = false;
    bool persistent = false;        // it loads files (and records "load <file>")

private:
    automationValue read(const QString &member, const QVariantList &arguments);

    QString name;
    QStringList *journal;
    QHash<QString, reply> replies;
};
