#pragma once

#include "platform/platformservice.h"

#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

class automationObject;
// An automation object is released when its last handle goes.
using automationHandle = QSharedPointer<automationObject>;

// One object of an automation server, reached by dynamic calls.
class automationObject
{
public:
    virtual ~automationObject() = default;

    // Calls a method by name ("terminate()") with typed arguments.
    virtual bool callMethod(const QString &method, const QVariantList &arguments = {}) = 0;
    // Reads a value by a member expression such as "Count".
    virtual QVariant getValue(const QString &member, const QVariantList &arguments = {}) = 0;
    // Reads an object by a member expression such as "createInstance(%S)";
    // null when the member gives no object.
    virtual automationHandle getObject(const QString &member, const QVariantList &arguments = {}) = 0;
};

// The automation runtime: per-thread set-up and object creation by ProgID.
class automation : public platformService<automation>
{
public:
    virtual ~automation() = default;

    // Prepares the calling thread (single-threaded apartment); false on failure.
    virtual bool initialize() = 0;
    // Undoes a successful initialize() of the calling thread.
    virtual void uninitialize() = 0;
    // Creates an object by its ProgID; null when the class is not registered.
    virtual automationHandle createObject(const QString &progId) = 0;

    static automation *system();
};
