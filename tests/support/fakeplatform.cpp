/*
 * Answers process list, automation and protected text calls from values the test sets, without
 * touching the real platform. Automation calls are written as text lines to one log in
 * fakeAutomation, including those made on the objects it hands out, so a test can check their
 * order and threads. The mutex there covers the log and the thread set but not the public maps,
 * which should be filled before other threads make calls.
 */
#include "tests/support/fakeplatform.h"

#include <QMutexLocker>

bool fakeProcessList::snapshot(QVector<entry> &list)
{
    QMutexLocker locker(&mutex);
    // Failed calls are counted too, and they hand back an empty list instead of leaving the
    // caller's old one.
    ++snapshots;
    list = available ? processes : QVector<entry>();
    return available;
}

namespace {
// An object without behaviour of its own: methods succeed, values are null variants, and each call
// becomes a log line. It keeps a plain pointer to its owner and logs even from its destructor, so
// the fakeAutomation must outlive every handle to it.
class fakeObject : public automationObject
{
public:
    fakeObject(fakeAutomation *owner, const QString &name) : owner(owner), name(name) {}
    ~fakeObject() override { owner->record(QStringLiteral("release %1").arg(name)); }

    bool callMethod(const QString &method, const QVariantList &arguments) override
    {
        owner->record(line(method, arguments));
        return true;
    }
    QVariant getValue(const QString &member, const QVariantList &arguments) override
    {
        owner->record(line(member, arguments));
        return QVariant();
    }
    automationHandle getObject(const QString &member, const QVariantList &arguments) override
    {
        const QString call = line(member, arguments);
        owner->record(call);
        // The key is the whole log line with all arguments, so member Item of "Doc" called with 1
        // and 2 is looked up as "Doc.Item 1,2". The name found there starts the new object's own
        // lines; no name means a null handle.
        const QString made = owner->objectMembers.value(call);
        if (made.isEmpty())
            return automationHandle();
        return automationHandle(new fakeObject(owner, made));
    }

private:
    QString line(const QString &member, const QVariantList &arguments) const
    {
        QStringList texts;
        for (const QVariant &argument : arguments)
            texts << argument.toString();
        // Passing the three texts in one arg call keeps a "%1" inside an argument from being
        // replaced in turn. Trimming drops the space left when there are no arguments.
        return QStringLiteral("%1.%2 %3").arg(name, member, texts.join(QLatin1Char(','))).trimmed();
    }

    fakeAutomation *owner;
    QString name;
};
}

bool fakeAutomation::initialize()
{
    record(QStringLiteral("initialize"));
    return true;
}

void fakeAutomation::uninitialize()
{
    record(QStringLiteral("uninitialize"));
}

automationHandle fakeAutomation::createObject(const QString &progId)
{
    record(QStringLiteral("create %1").arg(progId));
    // A factory takes precedence over registered, and its null result is returned as it is. The
    // attempt is logged beforehand, so failed creations appear as well.
    if (factories.contains(progId))
        return factories.value(progId)();
    if (!registered.contains(progId))
        return automationHandle();
    return automationHandle(new fakeObject(this, progId));
}

qint32 fakeAutomation::classIdOf(const QString &progId, QUuid *classId)
{
    record(QStringLiteral("class %1").arg(progId));
    if (!classIds.contains(progId))
        return automationResult::badClassText;
    *classId = classIds.value(progId);
    return automationResult::ok;
}

qint32 fakeAutomation::createInstance(const QUuid &classId, const QString &machine, automationHandle *object)
{
    // Turns the class id back into its ProgID so that the same factories and names serve both ways
    // of creating. An id not in classIds stays as its "{...}" text, which can itself be a key in
    // factories or registered. Give each ProgID its own id, as a shared one could resolve to
    // either.
    const QString progId = classIds.key(classId, classId.toString());
    // With an empty machine the line is the same as the one createObject logs.
    record(QStringLiteral("create %1 %2").arg(progId, machine).trimmed());
    automationHandle made;
    if (factories.contains(progId))
        made = factories.value(progId)();
    else if (registered.contains(progId))
        made = automationHandle(new fakeObject(this, progId));
    if (!made)
        return automationResult::classNotRegistered;
    *object = made;
    return automationResult::ok;
}

qint32 fakeAutomation::activeObject(const QUuid &classId, automationHandle *object)
{
    const QString progId = classIds.key(classId, classId.toString());
    record(QStringLiteral("running %1").arg(progId));
    // A ProgID that is absent and one mapped to a null handle both count as not running, and the
    // caller's handle is left unchanged.
    if (!running.value(progId))
        return automationResult::unavailable;
    *object = running.value(progId);
    return automationResult::ok;
}

qint32 fakeAutomation::objectOfFile(const QString &fileName, automationHandle *object)
{
    record(QStringLiteral("file %1").arg(fileName));
    // File names match by exact text, including case and separators.
    if (!files.value(fileName))
        return automationResult::badMoniker;
    *object = files.value(fileName);
    return automationResult::ok;
}

void fakeAutomation::record(const QString &line)
{
    QMutexLocker locker(&mutex);
    log << line;
    // The thread pointers serve for comparison; a thread may be gone by the time a test looks at
    // them.
    callThreads.insert(QThread::currentThread());
}

QStringList fakeAutomation::calls() const
{
    // The copy is taken under the lock, so the caller can go through it while other threads keep
    // logging.
    QMutexLocker locker(&mutex);
    return log;
}

QSet<QThread *> fakeAutomation::threads() const
{
    QMutexLocker locker(&mutex);
    return callThreads;
}

bool fakeProtectedStore::protect(const QString &plain, QString &protectedText)
{
    // Failed calls also raise the count. If the third call protects "abc", the result is the
    // marker followed by "3:YWJj".
    ++protects;
    if (failing) {
        protectedText.clear();
        return false;
    }
    // Each call gives a new text, as real protection with a fresh nonce does.
    protectedText = marker() + QString::number(protects) + QLatin1Char(':')
                    + QString::fromLatin1(plain.toUtf8().toBase64());
    return true;
}

bool fakeProtectedStore::unprotect(const QString &protectedText, QString &plain)
{
    // Cleared first, so that each failure leaves an empty text rather than an old one.
    plain.clear();
    if (failing || !isProtected(protectedText))
        return false;
    const QString rest = protectedText.mid(marker().size());
    // The first colon ends the call number; Base64 text contains none, so "3:YWJj" splits cleanly
    // and gives back "abc".
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    plain = QString::fromUtf8(QByteArray::fromBase64(rest.mid(colon + 1).toLatin1()));
    return true;
}
