#pragma once

#include "platform/platformservice.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The system firewall's inbound rule for the program, set again at every start.
class firewall : public platformService<firewall>
{
public:
    // A program and its arguments, never one shell text.
    struct command
    {
        QString program;
        QStringList arguments;
        QString text() const;
    };

    virtual ~firewall() = default;

    // Deletes the rule named after the program, then adds it again allowing
    // inbound traffic to the program's file.
    static QVector<command> inboundRuleCommands(const QString &ruleName, const QString &programPath);

    // Runs the commands one after the other, each to its end. False when this
    // system has no such firewall and nothing was run.
    virtual bool run(const QVector<command> &commands) = 0;
    // What this system does in place of the rule, for the log, when run
    // ran nothing; empty when there is nothing to say.
    virtual QString standIn() const { return QString(); }

    static firewall *system();
};
