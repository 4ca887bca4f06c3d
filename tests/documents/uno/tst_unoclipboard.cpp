/*
 * Checks reading the office's own clipboard through a chain of fakes: the service manager creates
 * a clipboard, the clipboard hands out contents, and the contents list flavors and answer the data
 * of one. They all work on one clipboardState by reference, so the test changes the types or data
 * between reads and the next read sees it. Counting how often a flavor's type is asked for shows
 * whether the search starts at the place remembered from the read before.
 */
#include "documents/uno/unoclipboard.h"
#include "tests/support/office/officefake.h"

#include <QMap>
#include <QtTest>

namespace {
// What a headless office's clipboard holds: its flavors in the office's
// order and the data of each; every look at a flavor's type is counted.
struct clipboardState
{
    QStringList types;
    QMap<QString, QString> data;
    int typeReads = 0;
};

// Member names are compared without regard to case, so the fakes answer whichever spelling a
// caller uses.
bool named(const QString &member, const char *name)
{
    return member.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

class flavorFake : public officeFake
{
public:
    flavorFake(const QString &type, clipboardState &state, officeHooks *hooks)
        : officeFake(QStringLiteral("DataFlavor"), hooks), type(type), state(state)
    {
    }
    const QString type;

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        if (!named(member, "MimeType"))
            return automationResult::unknownName;
        // Counted here alone: getTransferData reads the flavor's type field directly, so fetching
        // the data adds no look.
        ++state.typeReads;
        return give(result, type);
    }

private:
    clipboardState &state;
};

class contentsFake : public officeFake
{
public:
    contentsFake(clipboardState &state, officeHooks *hooks)
        : officeFake(QStringLiteral("Transferable"), hooks), state(state)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (named(member, "getTransferDataFlavors")) {
            QVariantList flavors;
            // Every call makes new flavor objects from the present types, in their order, so a
            // changed list shows at the next read without a new clipboard.
            for (const QString &type : state.types)
                flavors << QVariant::fromValue(automationHandle(new flavorFake(type, state, hooks)));
            return give(result, QVariant(flavors));
        }
        if (named(member, "getTransferData")) {
            // Without an argument, value(0) is an invalid QVariant instead of an access out of
            // range. A type that is listed but has no data gives an empty string; when no flavor
            // comes of the argument, the answer is an exception.
            const auto *flavor = argumentObject<flavorFake>(arguments.value(0));
            return flavor ? give(result, state.data.value(flavor->type)) : automationResult::exception;
        }
        return automationResult::unknownName;
    }

private:
    clipboardState &state;
};

class clipboardFake : public officeFake
{
public:
    clipboardFake(clipboardState &state, officeHooks *hooks)
        : officeFake(QStringLiteral("SystemClipboard"), hooks), state(state)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        if (named(member, "getImplementationName"))
            return give(result, QStringLiteral("com.sun.star.datatransfer.VCLGenericClipboard"));
        if (named(member, "getContents"))
            return give(result, new contentsFake(state, hooks));
        return automationResult::unknownName;
    }

private:
    clipboardState &state;
};

class managerFake : public officeFake
{
public:
    managerFake(clipboardState &state, officeHooks *hooks) : officeFake(QStringLiteral("ServiceManager"), hooks), state(state)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        // The requested service isn't looked at: whatever is asked for, a clipboard is created.
        return named(member, "createInstance") ? give(result, new clipboardFake(state, hooks))
                                               : automationResult::unknownName;
    }

private:
    clipboardState &state;
};
}

// The office's own clipboard read through the bridge: the flavor of a type
// is looked for where it was found last, and found wherever it stands.
class tst_UnoClipboard : public QObject
{
    Q_OBJECT
private slots:
    void flavorFoundWhereItWasLast()
    {
        clipboardState state;
        state.types = QStringList{"application/x-openoffice-embed-source", "image/png", "text/html",
                       "text/plain;charset=utf-16", "text/rtf"};
        state.data = {{"text/plain;charset=utf-16", "a\tb"}, {"text/html", "<td>a</td>"}};
        // State and hooks stand outside the inner block because the fakes keep hold of them and
        // must be gone first. After the block, living() can then count what wasn't released.
        officeHooks hooks;
        {
            unoClipboard clipboard(automationHandle(new managerFake(state, &hooks)));
            QVERIFY(clipboard.isPrivate());
            QCOMPARE(clipboard.text(), QStringLiteral("a\tb"));
            // The wanted type is fourth in the list, so the first search looks at four flavors.
            // The second starts at that place and needs one more look, which makes five.
            QCOMPARE(state.typeReads, 4);
            // The next copy's flavors: one look.
            state.data["text/plain;charset=utf-16"] = QStringLiteral("c\td");
            QCOMPARE(clipboard.text(), QStringLiteral("c\td"));
            QCOMPARE(state.typeReads, 5);
            QCOMPARE(clipboard.save().html, QStringLiteral("<td>a</td>"));

            // Another kind of content lists them otherwise: found all the same.
            state.types = QStringList{"text/plain;charset=utf-16", "text/html"};
            QCOMPARE(clipboard.text(), QStringLiteral("c\td"));
            QCOMPARE(clipboard.save().html, QStringLiteral("<td>a</td>"));
            // Nothing of the type: nothing.
            state.types = QStringList{"image/png"};
            QCOMPARE(clipboard.text(), QString());
        }
        QCOMPARE(officeFake::living(), 0);
    }
};

QTEST_MAIN(tst_UnoClipboard)
#include "tst_unoclipboard.moc"
