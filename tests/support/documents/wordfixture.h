#pragma once

#include "documents/documentstate.h"
#include "documents/word/wordsearch.h"
#include "tests/support/fakehost.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeword.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

// One document of the fake Word over the export state of a host kind
// (documentHost::hostKind), with the Word layer on it: made from a template
// of the given main text ("\n" becomes a paragraph mark) and stories (5 text
// frame, 7 header, 9 footer), Word started as the back end starts it.
class WordFixture
{
public:
    explicit WordFixture(int hostKind);
    ~WordFixture();

    // A new document; false when Word made none.
    bool open(const QString &mainText, const QHash<int, QString> &stories = {});

    QString mainText() const;
    QString story(int type) const;
    // The selection's start and end in its story.
    int cursorStart() const;
    int cursorEnd() const;
    // Puts the cursor on [start, end) of the main text.
    void select(int start, int end) const;
    // The automation calls since the document was made whose text begins
    // with `prefix` ("Find.Execute", "Selection.Delete").
    QStringList calls(const QString &prefix) const;
    // The Find executions with arguments since then, each its member's name
    // and the arguments, and their ReplaceWith texts.
    QList<QVariantList> executions() const;
    QStringList replaceTexts() const;

    fakeAutomation automation;
    fakeWord word;
    FakeHost host;
    documentState state;
    wordSearch search;

private:
    QTemporaryDir dir;
    int firstCall = 0;
    int firstExecution = 0;
};
