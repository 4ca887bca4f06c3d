/*
 * Opens documents in a fake Word and reads back their text, selection and automation calls. open()
 * comes first: it puts the document into `state`, where select() finds it, and notes how long the
 * call logs are, so that calls() and executions() report only what happened afterwards.
 */
#include "tests/support/documents/wordfixture.h"

#include "data/transfer/exporthelper.h"
#include "documents/documenttraits.h"

#include <QFile>

WordFixture::WordFixture(int hostKind)
    : word(automation), search(state, &host, documentTraits::of(hostKind))
{
}

WordFixture::~WordFixture()
{
    // Runs before the members are destroyed, so the Word objects are let go while the fake
    // automation still exists.
    state.releaseObjects();
}

bool WordFixture::open(const QString &mainText, const QHash<int, QString> &stories)
{
    state.releaseObjects();
    // Numbered by the documents made so far, t0.dotx and then t1.dotx, so a second open() gets its
    // own template.
    QFile file(dir.filePath(QStringLiteral("t%1.dotx").arg(word.documents.size())));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(mainText.toUtf8());
    file.close();
    // Has to be set before the Add call below, which makes the document from the template.
    word.templateStories = stories;
    state.templatePath = file.fileName();
    state.wordApp = officeObject::create(QStringLiteral("Word.Application"));
    state.wordDoc = state.wordApp.querySubObject(QStringLiteral("Documents()"))
                        .querySubObject(QStringLiteral("Add(QVariant)"), {state.templatePath});
    // Marked last, so that starting Word and adding the document are not counted.
    firstCall = automation.calls().size();
    firstExecution = word.hooks.findExecutions.size();
    return !state.wordDoc.isNull();
}

QString WordFixture::mainText() const
{
    return word.mainText();
}

// Empty both for a story without text and for a missing story or document.
QString WordFixture::story(int type) const
{
    const QSharedPointer<wordDocumentData> doc = word.document();
    const QSharedPointer<wordStory> found = doc ? doc->stories.value(type) : QSharedPointer<wordStory>();
    return found ? found->text : QString();
}

// -1 means no document or no selection, as 0 is a real position.
int WordFixture::cursorStart() const
{
    const QSharedPointer<wordDocumentData> doc = word.document();
    return doc && doc->selection ? doc->selection->start : -1;
}

int WordFixture::cursorEnd() const
{
    const QSharedPointer<wordDocumentData> doc = word.document();
    return doc && doc->selection ? doc->selection->end : -1;
}

void WordFixture::select(int start, int end) const
{
    state.wordDoc.querySubObject(QStringLiteral("Range(QVariant,QVariant)"), {start, end})
        .dynamicCall(QStringLiteral("Select()"));
}

QStringList WordFixture::calls(const QString &prefix) const
{
    QStringList found;
    const QStringList all = automation.calls();
    for (int i = firstCall; i < all.size(); ++i)
        if (all.at(i).startsWith(prefix))
            found << all.at(i);
    return found;
}

QList<QVariantList> WordFixture::executions() const
{
    return word.hooks.findExecutions.mid(firstExecution);
}

QStringList WordFixture::replaceTexts() const
{
    QStringList texts;
    for (const QVariantList &execution : executions())
        texts << execution.value(10).toString();
    return texts;
}
