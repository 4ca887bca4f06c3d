/*
 * Declares the automation object that stands for something living in the helper process. It
 * carries no state of the office itself, only the client and the two numbers that find the object
 * there.
 */
#pragma once

#include "platform/automation.h"

#include <QSharedPointer>

class unoClient;

// An object of the office, held by the bridge helper under a handle; the
// handle is released when the object goes.
class unoObject : public automationObject
{
public:
    unoObject(const QSharedPointer<unoClient> &client, quint64 generation, qint64 handle);
    ~unoObject() override;

    qint32 invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                  automationValue *result) override;
    bool callMethod(const QString &method, const QVariantList &arguments) override;
    QVariant getValue(const QString &member, const QVariantList &arguments) override;
    automationHandle getObject(const QString &member, const QVariantList &arguments) override;
    automationEnumeratorHandle enumerate() override;

    // The client compares this and the generation before it sends the object as an argument.
    const unoClient *client() const { return owner.data(); }
    quint64 generation() const { return helper; }
    qint64 handle() const { return id; }

private:
    qint32 call(const QString &member, int kinds, const QVariantList &arguments, automationValue *result);

    // Keeps the client alive as long as any object exists, so the release in the destructor has
    // somewhere to go.
    QSharedPointer<unoClient> owner;
    // The generation of the helper that gave `id`; the handle means nothing to another one.
    quint64 helper;
    qint64 id;
};
