/*
 * Answers the calls a client makes on an office, from the service manager down to a loaded
 * document, out of plain data objects. The manager makes the desktop, whose load reads a template
 * into such an object, adds it to the office's list and returns the Writer or Calc model over it.
 * Models, frames and windows share that object, so the effect of a call can be read from the
 * office afterwards. A dispatch goes from the helper to the frame, which records the command
 * before it runs the model's function. Stores write the template form back.
 */
#include "tests/support/office/fakeuno.h"

#include "tests/support/fakeplatform.h"
#include "tests/support/office/fakeunomodels.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {
// A picture or a table takes exactly one character of a story, so positions and lengths count it
// as 1.
const QChar pictureChar(0xFFFC);
const QChar tableChar(0xFFF9);

QString localPath(const QString &url)
{
    QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("file"))
        return QString();
    if (parsed.host() == QLatin1String("localhost"))
        parsed.setHost(QString());
    return parsed.toLocalFile();
}

class unoWindowFake : public unoFake
{
public:
    unoWindowFake(officeHooks *hooks, QSharedPointer<unoDocumentData> data)
        : unoFake(QStringLiteral("Window"), hooks), data(data)
    {
    }

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *) override
    {
        if (!is(member, "setVisible"))
            return automationResult::unknownName;
        // A call without an argument reads an invalid variant, which counts as false and hides the
        // window.
        data->visible = arguments.value(0).toBool();
        return automationResult::ok;
    }

private:
    QSharedPointer<unoDocumentData> data;
};

// Serves Writer and Calc alike: it knows only the shared document data, and the function handed in
// does the work of a command.
class unoFrameFake : public unoFake
{
public:
    unoFrameFake(officeHooks *hooks, QSharedPointer<unoDocumentData> data, unoDispatch dispatch)
        : unoFake(QStringLiteral("Frame"), hooks), data(data), dispatch(std::move(dispatch))
    {
    }

    // The command is recorded before it runs, so one that fails or has no effect is in the list
    // too. Its properties are kept as text, in the order they were given.
    qint32 run(const QString &command, const unoPropertyPairs &properties)
    {
        unoCommand done;
        done.command = command;
        for (const auto &pair : properties)
            done.properties << pair.first + QLatin1Char('=') + propertyText(pair.second);
        data->commands << done;
        return dispatch(command, properties);
    }

protected:
    qint32 answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result) override
    {
        // Each call makes a new window object, but all of them set the flag in the same document
        // data.
        if (is(member, "getContainerWindow"))
            return give(result, new unoWindowFake(hooks, data));
        if (is(member, "Title")) {
            if (isPut(kinds))
                data->title = arguments.value(0).toString();
            else
                give(result, data->title);
            return automationResult::ok;
        }
        return automationResult::unknownName;
    }

private:
    QSharedPointer<unoDocumentData> data;
    unoDispatch dispatch;
};

class unoDispatcherFake : public unoFake
{
public:
    explicit unoDispatcherFake(officeHooks *hooks) : unoFake(QStringLiteral("DispatchHelper"), hooks) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (!is(member, "executeDispatch"))
            return automationResult::unknownName;
        // The arguments are read by their place: the frame first, the command second, the
        // properties fifth. The target frame name and the search flags between them are not looked
        // at.
        auto *frame = argumentObject<unoFrameFake>(arguments.value(0));
        if (!frame)
            return automationResult::exception;
        const qint32 done = frame->run(arguments.value(1).toString(), propertyPairs(arguments.value(4)));
        // The result is set to an empty value even when the command failed; the failure travels in
        // the returned status alone.
        give(result, QVariant());
        return done;
    }
};

class unoDesktopFake : public unoFake
{
public:
    unoDesktopFake(officeHooks *hooks, fakeUnoOffice *office) : unoFake(QStringLiteral("Desktop"), hooks), office(office) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        if (is(member, "terminate")) {
            office->terminated = true;
            return give(result, true);
        }
        if (!is(member, "loadComponentFromURL"))
            return automationResult::unknownName;
        const QString url = arguments.value(0).toString();
        // Noted before anything can go wrong, so a load that gives no document still leaves its
        // URL here.
        office->loadUrls << url;
        QStringList properties;
        for (const auto &pair : propertyPairs(arguments.value(3)))
            properties << pair.first + QLatin1Char('=') + propertyText(pair.second);
        if (office->failLoads)
            return nothing(result);
        const QString path = localPath(url);
        const QString suffix = QFileInfo(path).suffix().toLower();
        // The suffix decides the model, without regard to case: "A.ODS" is a Calc document.
        // Whatever is neither a Calc file nor the Calc factory URL goes on to the Writer part
        // below.
        if (url == QLatin1String("private:factory/scalc") || suffix == QLatin1String("ots")
            || suffix == QLatin1String("ods")) {
            auto data = QSharedPointer<unoCalcData>::create();
            // An empty path stands for the factory URL, for which no file is read. Otherwise the
            // file must open, and a failed one never reaches the office's list.
            if (path.isEmpty() ? url != QLatin1String("private:factory/scalc") : !loadUnoCalc(path, data.data()))
                return nothing(result);
            if (data->sheets.isEmpty()) { // a new spreadsheet has one sheet
                data->sheets << QSharedPointer<unoCalcSheet>::create();
                data->sheets.first()->name = QStringLiteral("Sheet1");
            }
            data->path = path;
            data->loadProperties = properties;
            office->documents << data;
            return give(result, makeUnoCalc(hooks, office, data));
        }
        auto data = QSharedPointer<unoWriterData>::create();
        // Of the URLs without a local path only the Writer factory passes. An unknown factory name
        // or another scheme ends here with no document.
        if (path.isEmpty() ? url != QLatin1String("private:factory/swriter") : !loadUnoWriter(path, data.data()))
            return nothing(result);
        data->path = path;
        data->loadProperties = properties;
        // Both marks start at 0 but differ in kind: when "ab" is inserted there, the start stays
        // at 0 and the end moves to 2, so the view cursor spans the new text. The document holds
        // them strongly, as its list of marks does not.
        data->viewStart = data->mark(0, 0, false);
        data->viewEnd = data->mark(0, 0, true);
        office->documents << data;
        return give(result, makeUnoWriter(hooks, office, data));
    }

private:
    // Not owned; the office has to outlive the desktop object.
    fakeUnoOffice *office;
};

// The clipboard of a headless office: it names itself, and holds nothing.
class unoGenericClipboardFake : public unoFake
{
public:
    explicit unoGenericClipboardFake(officeHooks *hooks) : unoFake(QStringLiteral("SystemClipboard"), hooks) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &, automationValue *result) override
    {
        if (is(member, "getImplementationName"))
            return give(result, QStringLiteral("com.sun.star.datatransfer.VCLGenericClipboard"));
        if (is(member, "getContents"))
            return nothing(result);
        return automationResult::unknownName;
    }
};

class unoManagerFake : public unoFake
{
public:
    unoManagerFake(officeHooks *hooks, fakeUnoOffice *office) : unoFake(QStringLiteral("ServiceManager"), hooks), office(office) {}

protected:
    qint32 answer(const QString &member, int, const QVariantList &arguments, automationValue *result) override
    {
        // The one argument is a struct name or a service name, depending on the member called.
        const QString service = arguments.value(0).toString();
        // Only the last part of the name is kept: "com.sun.star.beans.PropertyValue" makes a
        // struct named "PropertyValue".
        if (is(member, "Bridge_GetStruct"))
            return give(result, new unoStructFake(service.section(QLatin1Char('.'), -1), hooks));
        if (!is(member, "createInstance"))
            return automationResult::unknownName;
        if (service == QLatin1String("com.sun.star.frame.Desktop"))
            return give(result, new unoDesktopFake(hooks, office));
        // With noDispatcher set the service falls through to the end and gives no object, like a
        // service that is not known at all.
        if (service == QLatin1String("com.sun.star.frame.DispatchHelper") && !office->noDispatcher)
            return give(result, new unoDispatcherFake(hooks));
        if (service == QLatin1String("com.sun.star.datatransfer.clipboard.SystemClipboard") && office->headless)
            return give(result, new unoGenericClipboardFake(hooks));
        return nothing(result);
    }

private:
    fakeUnoOffice *office;
};
}

// The map tells upper from lower case and the callers don't, so the keys are compared one by one.
// A missing field gives an invalid variant.
QVariant unoStructFake::field(const QString &name) const
{
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

// Takes any member name as a field. Reading one that was never set therefore gives an empty value
// and not unknownName.
qint32 unoStructFake::answer(const QString &member, int kinds, const QVariantList &arguments, automationValue *result)
{
    if (isPut(kinds)) {
        // A field that exists in another spelling is overwritten under its old key, so setting
        // "name" after "Name" leaves one entry. A second entry would make field() return whichever
        // sorts first.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it.key().compare(member, Qt::CaseInsensitive) == 0) {
                it.value() = arguments.value(0);
                return automationResult::ok;
            }
        }
        fields.insert(member, arguments.value(0));
        return automationResult::ok;
    }
    const QVariant value = field(member);
    // An object kept in a field goes out as an object of its own; the other values take the plain
    // way through give().
    if (value.userType() == qMetaTypeId<automationHandle>()) {
        *result = automationValue::of(value.value<automationHandle>());
        return automationResult::ok;
    }
    return give(result, value);
}

qint32 unoSearchDescriptor::answer(const QString &member, int kinds, const QVariantList &arguments,
                                   automationValue *result)
{
    if (is(member, "setSearchString")) {
        search = arguments.value(0).toString();
        return automationResult::ok;
    }
    if (is(member, "setReplaceString")) {
        replacement = arguments.value(0).toString();
        return automationResult::ok;
    }
    if (is(member, "getSearchString"))
        return give(result, search);
    // Other settings of the descriptor land in the fields of the struct and are read back from
    // there.
    return unoStructFake::answer(member, kinds, arguments, result);
}

// Keeps the order of the list and skips entries that are not structs. A value that is no list
// gives no pairs, so callers need not check for a missing argument.
unoPropertyPairs propertyPairs(const QVariant &list)
{
    unoPropertyPairs pairs;
    for (const QVariant &item : list.toList()) {
        if (auto *property = officeFake::argumentObject<unoStructFake>(item))
            pairs << qMakePair(property->field(QStringLiteral("Name")).toString(),
                               property->field(QStringLiteral("Value")));
    }
    return pairs;
}

// The text form used in the "Name=value" records: a pair of "Hidden" and true is kept as
// "Hidden=true".
QString propertyText(const QVariant &value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

// The frame class is local to this file, so the document models get their frames through this
// function.
officeFake *makeUnoFrame(officeHooks *hooks, QSharedPointer<unoDocumentData> data, unoDispatch dispatch)
{
    return new unoFrameFake(hooks, data, std::move(dispatch));
}

// Only the first "=" separates, so the entry "URL=a=b" gives "a=b" for "URL". The name must match
// in case, and a missing property looks the same as an empty one.
QString unoCommand::property(const QString &name) const
{
    for (const QString &entry : properties)
        if (entry.section(QLatin1Char('='), 0, 0) == name)
            return entry.section(QLatin1Char('='), 1);
    return QString();
}

// The caller owns the mark; the document keeps a weak pointer and moves the mark for as long as
// somebody holds it.
unoMarkHandle unoWriterData::mark(int story, int pos, bool end)
{
    auto made = unoMarkHandle::create();
    made->story = story;
    made->pos = pos;
    made->end = end;
    // Marks nobody holds any more are dropped here, which keeps the list from growing with each
    // new one. Going backwards, a removal doesn't shift the entries still to be visited.
    for (int i = marks.size() - 1; i >= 0; --i)
        if (!marks.at(i))
            marks.removeAt(i);
    marks << made;
    return made;
}

// The number of pictures before a position is also the index in `graphics` of the next picture at
// or after it. In a body of "a", picture, "b", picture, position 2 gives 1.
int unoWriterData::graphicIndex(int pos) const
{
    return body().left(pos).count(pictureChar);
}

// The range is clamped to the text, and a reversed one becomes empty at `from`. The story must
// exist, as it is indexed directly.
void unoWriterData::replace(int story, int from, int to, const QString &with, const QList<unoGraphic> &pictures)
{
    QString &text = stories[story];
    from = qBound(0, from, text.size());
    to = qBound(from, to, text.size());
    // `graphics` lists the pictures of the body alone. Its entries are counted on the old text, so
    // this has to come before the text is changed.
    if (story == 0) {
        const int first = graphicIndex(from);
        const int removed = text.mid(from, to - from).count(pictureChar);
        // Each removal moves the next picture down to the same index, so the index stays fixed.
        for (int i = 0; i < removed; ++i)
            graphics.removeAt(first);
        for (int i = 0; i < pictures.size(); ++i)
            graphics.insert(first + i, pictures.at(i));
    }
    text.replace(from, to - from, with);
    const int delta = with.size() - (to - from);
    for (const QWeakPointer<unoMark> &weak : marks) {
        const unoMarkHandle m = weak.toStrongRef();
        if (!m || m->story != story)
            continue;
        // Replacing [1, 3) by four characters gives a delta of 2: a mark at 5 goes to 7, one at 3
        // goes to 5 behind the new text, and one at 2 goes to 1, or to 5 if it is an end mark. A
        // mark at 1 stays. For a pure insertion at 2, a start mark at 2 stays and an end mark
        // moves behind the text.
        if (m->pos > to)
            m->pos += delta;
        else if (m->pos == to && (m->end || to > from))
            m->pos = from + with.size();
        else if (m->pos > from)
            m->pos = m->end ? from + with.size() : from;
    }
    modified = true;
}

QString unoWriterData::storedText() const
{
    QString stored;
    // Pictures and tables are matched by order: the nth placeholder in the body takes the nth
    // entry of its list.
    int picture = 0, table = 0;
    for (const QChar c : body()) {
        if (c == pictureChar) {
            const unoGraphic &g = graphics.value(picture++);
            stored += QStringLiteral("{graphic %1 %2 %3}").arg(g.url).arg(g.width).arg(g.height);
        } else if (c == tableChar) {
            const unoTable &t = tables.value(table++);
            // The name comes first, then the current cell texts from their stories, so a table "T"
            // with cells "a" and "b" is written as "{table T|a|b}".
            QStringList cells{t.name};
            for (int cell : t.cells)
                cells << stories.value(cell);
            stored += QStringLiteral("{table %1}").arg(cells.join(QLatin1Char('|')));
        } else {
            stored += c;
        }
    }
    return stored;
}

// Expects fresh data, with the body as its one story, because pictures, tables and cells are
// appended. If the file can't be opened, the data is left as it was.
bool loadUnoWriter(const QString &path, unoWriterData *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString stored = QString::fromUtf8(file.readAll());
    static const QRegularExpression token(QStringLiteral("\\{(graphic|table) ([^}]*)\\}"));
    QString body;
    int at = 0;
    QRegularExpressionMatchIterator it = token.globalMatch(stored);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // First the plain text since the last token, then one placeholder for the token itself;
        // the text after the last token follows behind the loop.
        body += stored.mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        const QStringList parts = match.captured(2).split(
            match.captured(1) == QLatin1String("table") ? QLatin1Char('|') : QLatin1Char(' '));
        if (match.captured(1) == QLatin1String("graphic")) {
            unoGraphic g;
            g.url = parts.value(0);
            g.width = parts.value(1).toInt();
            g.height = parts.value(2).toInt();
            g.anchorType = 1;
            data->graphics << g;
            body += pictureChar;
        } else {
            unoTable t;
            t.id = data->tables.size() + 1;
            t.name = parts.value(0);
            // The first part is the name, so cells start at 1. Each becomes a story of its own: in
            // new data "{table T|a|b}" puts its cells in stories 1 and 2.
            for (int i = 1; i < parts.size(); ++i) {
                t.cells << data->stories.size();
                data->stories << parts.at(i);
            }
            // The stored form has no row breaks, so a loaded table is a single row as wide as its
            // number of cells.
            t.columns = t.cells.size();
            data->tables << t;
            body += tableChar;
        }
    }
    body += stored.mid(at);
    data->stories[0] = body;
    return true;
}

// Positions outside the stored rows, negative ones included, read as empty.
QString unoCalcSheet::cell(int row, int column) const
{
    return rows.value(row).value(column);
}

// The sheet grows as needed and its rows may differ in length: cell (2, 1) of an empty sheet makes
// three rows, of which only the last has cells, two of them.
void unoCalcSheet::setCell(int row, int column, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    while (rows.size() <= row)
        rows.append(QStringList());
    QStringList &cells = rows[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

int unoCalcSheet::endRow() const
{
    for (int row = rows.size() - 1; row >= 0; --row)
        for (const QString &cell : rows.at(row))
            if (!cell.isEmpty())
                return row;
    // The same answer as for a sheet with text in row 0 only, so callers can't take 0 as proof of
    // a row.
    return 0;
}

int unoCalcSheet::endColumn() const
{
    int end = 0;
    for (const QStringList &row : rows)
        for (int column = row.size() - 1; column > end; --column)
            if (!row.at(column).isEmpty())
                end = column;
    return end;
}

QString unoCalcData::storedText() const
{
    QStringList pages;
    for (const auto &sheet : sheets) {
        QStringList lines;
        // endRow() is 0 for an empty sheet too, so the second condition keeps at() from reading a
        // row that isn't there.
        for (int row = 0; row <= sheet->endRow() && row < sheet->rows.size(); ++row) {
            // Cut to the used area: empty cells right of it are not written, and shorter rows are
            // not padded.
            QStringList cells = sheet->rows.at(row).mid(0, sheet->endColumn() + 1);
            lines << cells.join(QLatin1Char('\t'));
        }
        pages << lines.join(QLatin1Char('\n'));
    }
    return pages.join(QLatin1Char('\f'));
}

bool loadUnoCalc(const QString &path, unoCalcData *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QString &page : QString::fromUtf8(file.readAll()).split(QLatin1Char('\f'))) {
        auto sheet = QSharedPointer<unoCalcSheet>::create();
        // The names are not part of the stored form, so sheets are numbered in their order, from
        // "Sheet1". An empty file still gives one sheet, as splitting an empty text yields one
        // empty page.
        sheet->name = QStringLiteral("Sheet%1").arg(data->sheets.size() + 1);
        const QStringList lines = page.split(QLatin1Char('\n'));
        for (int row = 0; row < lines.size(); ++row) {
            const QStringList cells = lines.at(row).split(QLatin1Char('\t'));
            // Empty cells are passed over, so a line feed at the end of a page adds no row. In
            // "a", tab, tab, "b" the gap is filled when "b" is set in column 2.
            for (int column = 0; column < cells.size(); ++column)
                if (!cells.at(column).isEmpty())
                    sheet->setCell(row, column, cells.at(column));
        }
        data->sheets << sheet;
    }
    return true;
}

// The properties and the URL are recorded before any check, so a refused store shows what was
// asked for. The path and the modified flag of the document stay as they are.
qint32 storeUnoDocument(unoDocumentData *data, const QVariantList &arguments, const QString &text)
{
    data->storeProperties.clear();
    for (const auto &pair : propertyPairs(arguments.value(1)))
        data->storeProperties << pair.first + QLatin1Char('=') + propertyText(pair.second);
    data->storedUrl = arguments.value(0).toString();
    const QString path = localPath(data->storedUrl);
    if (path.isEmpty() || !data->storedUrl.startsWith(QLatin1String("file://localhost/")))
        return automationResult::exception;
    // A folder without write rights refuses, whoever runs the tests.
    if (!(QFileInfo(QFileInfo(path).absolutePath()).permissions() & QFileDevice::WriteOwner))
        return automationResult::exception;
    // Writes to a temporary file that takes the target's name on commit, so a failed store leaves
    // an existing file whole. commit() also reports an earlier write error.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return automationResult::exception;
    file.write(text.toUtf8());
    return file.commit() ? automationResult::ok : automationResult::exception;
}

fakeUnoOffice::fakeUnoOffice(fakeAutomation &automation)
    : officeProgram(automation, QStringLiteral("com.sun.star.ServiceManager"),
                    [this] { return new unoManagerFake(&hooks, this); }),
      runtime(automation)
{
    // The name needs its class id for as long as the office lives; the destructor takes it out
    // again, so the automation must outlive the office.
    runtime.classIds.insert(QStringLiteral("com.sun.star.ServiceManager"),
                            QUuid(QStringLiteral("{82154420-0FBF-11d4-8313-005004526AB4}")));
}

fakeUnoOffice::~fakeUnoOffice()
{
    runtime.classIds.remove(QStringLiteral("com.sun.star.ServiceManager"));
}

// The index counts Writer documents only, in the order they were loaded. A negative one means the
// last; with none loaded that becomes -1, for which value() gives a null pointer. The cast relies
// on the `calc` flag, which the Calc data sets in its constructor.
QSharedPointer<unoWriterData> fakeUnoOffice::writer(int index) const
{
    QList<QSharedPointer<unoWriterData>> found;
    for (const auto &document : documents)
        if (!document->calc)
            found << document.staticCast<unoWriterData>();
    return found.value(index < 0 ? found.size() - 1 : index);
}

QSharedPointer<unoCalcData> fakeUnoOffice::calc(int index) const
{
    QList<QSharedPointer<unoCalcData>> found;
    for (const auto &document : documents)
        if (document->calc)
            found << document.staticCast<unoCalcData>();
    return found.value(index < 0 ? found.size() - 1 : index);
}

bool fakeUnoOffice::writeFixture(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}
