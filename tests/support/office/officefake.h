#pragma once

#include "platform/automation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

class fakeAutomation;
class officeFake;

// What a test makes an office model do besides its program's behaviour.
struct officeHooks
{
    fakeAutomation *journal = nullptr; // records "<object>.<member> <arguments>" when set
    QSet<QString> nullMembers;         // members that give no object (and do nothing)
    QHash<QString, qint32> failingMembers; // members that fail with the result (and do nothing)
    int addFailures = 0;               // "Add" calls (and Outlook's item) that fail before one works
    QStringList lockedTexts;           // Word search texts found but never replaced (protected text); Excel
                                       // cells holding one, reported replaced but unchanged
    QList<QVariantList> findExecutions; // Word: each Find execution with arguments, its member's name first
    // After this many pastes another program writes the clipboard (0: never).
    int intrudeAfterPaste = 0;
    QString intruderText = QStringLiteral("another program");
    int pastes = 0;
    std::function<void()> onPaste; // called at each paste, after the count

    // True (and counted down) when the next Add is to fail.
    bool failAdd();
    // Counts a paste; writes the intruder's text when its turn has come.
    void pasted();
};

// An object of an office model: members by name, arguments first first,
// each call recorded when the hooks have a journal. Every living one is
// counted, so that a test can tell that nothing was left behind.
class officeFake : public automationObject
{
public:
    officeFake(const QString &name, officeHooks *hooks);
    ~officeFake() override;
    static int living();

    qint32 invoke(const QString &member, int kinds, const QVector<automationValue> &argumentsLastFirst,
                  automationValue *result) override;
    bool callMethod(const QString &method, const QVariantList &arguments) override;
    QVariant getValue(const QString &member, const QVariantList &arguments) override;
    automationHandle getObject(const QString &member, const QVariantList &arguments) override;

    // An argument that is an object of the models, or null.
    template <typename T>
    static T *argumentObject(const QVariant &argument)
    {
        return dynamic_cast<T *>(argument.value<automationHandle>().data());
    }

protected:
    // The member's effect: the result in `result`, a result code back
    // (automationResult::memberNotFound for a member the object lacks).
    virtual qint32 answer(const QString &member, int kinds, const QVariantList &arguments,
                          automationValue *result) = 0;
    static qint32 give(automationValue *result, const QVariant &value);
    static qint32 give(automationValue *result, officeFake *object);
    static bool isPut(int kinds) { return kinds & automationObject::invokePut; }

    QString name;
    officeHooks *hooks;
};

// An office program that the fake automation starts by its ProgID while
// this lives: each start makes a new application object of the model.
class officeProgram
{
public:
    officeProgram(fakeAutomation &automation, const QString &progId, std::function<officeFake *()> application);
    virtual ~officeProgram();

    officeHooks hooks;
    bool available = true; // false: the ProgID cannot be started
    bool quit = false;     // the application was told to quit

private:
    fakeAutomation &automation;
    QString progId;
};

// A spreadsheet cell's name: "B3" -> row 3, column 2 (from 1); "$" marks are
// allowed; false for another text.
bool cellAddress(const QString &text, int *row, int *column);
