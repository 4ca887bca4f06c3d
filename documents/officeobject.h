#pragma once

#include "platform/automation.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

// An office program's object in the shape the back ends call it: members
// named by their text with the argument signature ("Add(QVariant)",
// "Range(const QVariant&)"), a "Set" member with one argument writing the
// property of that name when the object has no such method, as ActiveQt's
// objects do. A null object answers nothing and calls nothing.
class officeObject
{
public:
    officeObject() = default;
    explicit officeObject(automationHandle handle) : object(std::move(handle)) {}

    // The program's application object by ProgID; null when it cannot be made.
    static officeObject create(const QString &progId);

    bool isNull() const { return object.isNull(); }
    // The object a member gives; null when it gives none.
    officeObject querySubObject(const QString &member, const QVariantList &arguments = {}) const;
    // Calls a method, reads (no arguments, no parenthesis) or writes a member.
    QVariant dynamicCall(const QString &member, const QVariantList &arguments = {}) const;
    QVariant property(const QString &name) const;
    bool setProperty(const QString &name, const QVariant &value) const;
    // The result code of the last call; 0 when it succeeded.
    qint32 lastResult() const { return result; }
    // Releases the object.
    void clear() { object.clear(); }
    automationHandle handle() const { return object; }
    // The object as an argument of another call.
    QVariant asVariant() const { return QVariant::fromValue(object); }

    // The member's name in its text: up to the first "(" or blank.
    static QString memberName(const QString &text);

private:
    qint32 call(const QString &text, const QVariantList &arguments, automationValue *value) const;

    automationHandle object;
    mutable qint32 result = automationResult::ok;
};
