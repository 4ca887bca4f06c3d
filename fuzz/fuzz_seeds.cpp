// Writes the seed corpora of the fuzz targets with the program's own writers:
//   fuzz_seeds <folder>   makes <folder>/<target>/...
#include "archive/vekozip.h"
#include "core/enums.h"
#include "data/transfer/xmlbounds.h"
#include "formula/stringscrambler.h"
#include "model/fields/omfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "model/operations/omoperation.h"
#include "network/packettcp.h"
#include "network/packetudp.h"
#include "tests/support/network/forgedrecords.h"
#include "tests/support/odspackage.h"
#include "tests/support/xlsxbook.h"
#include "tests/support/xlsxpackage.h"
#include "tests/support/zipbuilder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextCodec>

// Opening with Truncate lets a second run into the same folder replace each seed instead of
// appending to it. A file that cannot be opened is skipped without a message, and the run goes on
// to the next seed.
static void writeSeed(const QString &folder, const QString &name, const QByteArray &bytes)
{
    // Makes the missing parents too, so a group that starts with a plain seed needs no folder of
    // its own first. Groups that start with a writer taking a path (archives, legacy zips,
    // workbooks) call mkpath themselves.
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Elements opened one inside the other and never closed, as many as pack
// into a seed of the runs' largest input (64 KB) at a thousandth of their size.
static QByteArray packedNesting()
{
    // 16 million tags of 3 bytes are 48 million bytes of text, about 48 KB once packed at a
    // thousandth. That leaves some 16 KB of the 64 KB for whatever the caller puts around it.
    return QByteArray("<a>").repeated(16 * 1000 * 1000);
}
// As many levels, opened and closed, as a plain seed of that size holds.
static QByteArray plainNested(const QByteArray &name)
{
    // A level costs name + 2 bytes to open and name + 3 to close, hence 2 * name + 5. For "FL"
    // that is 9 bytes, so 61440 / 9 gives 6826 levels; for "a" it is 7 bytes and 8777 levels. The
    // 4 KB kept back from 64 KB are for the caller's wrapper.
    const int levels = 60 * 1024 / (2 * name.size() + 5);
    // All the opening tags come before the first closing one, so the elements lie inside each
    // other instead of side by side, and the text stays well-formed.
    return QByteArray("<" + name + ">").repeated(levels) + QByteArray("</" + name + ">").repeated(levels);
}

// Tags of the most attributes a tag may have, as many as `size` bytes hold.
static QByteArray manyAttributes(const QByteArray &name, int size)
{
    // The names are numbered (a0, a1, ...) because XML forbids the same attribute twice in one
    // tag; a repeated name would be refused as a syntax error before the count mattered.
    QByteArray tag = "<" + name;
    for (int i = 0; i < XmlBounds::maxAttributes; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    tag += "/>";
    // The division rounds down, so the tags stay within `size`. The lower limit of 1 covers a size
    // smaller than one full tag: the result is then a single tag, longer than asked for.
    return tag.repeated(qMax(1, size / tag.size()));
}

// Arrays inside arrays with the innermost one empty, two bytes a level. The callers pass 60 * 1024
// / 2 = 30720 levels, which makes 61440 bytes and leaves room for the object around them.
static QByteArray nestedJson(int levels)
{
    return QByteArray("[").repeated(levels) + QByteArray("]").repeated(levels);
}

// Type numbers handed to omField::create one after the other. The number also names the field,
// while its id comes from the object's counter, so the eighth entry, type 10, is called "F10" but
// does not get the id 10.
static const int fieldTypes[] = {1, 2, 3, 4, 5, 8, 9, 10, 20, 21, 22, 23,
                                 24, 25, 26, 27, 28, 29, 30, 31};
// Type numbers for omOperation::create. As with the fields, the id is counted apart from the type:
// if all seven are made, type 10 comes last and gets id 7.
static const int macroTypes[] = {1, 2, 3, 4, 5, 6, 10};

// Builds one structure with objects, forms, constants and macros, lets omStructure write it, and
// saves that text both plain and compressed. The seeds after it are put together by hand, since
// they hold shapes and sizes that this small structure does not reach.
static void structureSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_structure"));
    omStructure structure;
    auto *object = new omObject(1, QStringLiteral("Clients"), 1);
    for (int type : fieldTypes) {
        if (omField *field = omField::create(type, object->nextFieldId, QStringLiteral("F%1").arg(type)))
            object->fields << field;
        // Outside the if on purpose of numbering: a type that create refuses still uses up an id,
        // so the ids of the later fields do not depend on which types were accepted.
        ++object->nextFieldId;
    }
    structure.objects << object;
    structure.objects << new omObject(2, QStringLiteral("Orders"), 1);
    // The order of the objects; the forms add their ids to the same list below, so objects and
    // forms must not share an id.
    structure.objSeq = {1, 2};
    for (int kind = 1; kind <= 6; ++kind) {
        // Ids 11 to 16, clear of the objects' 1 and 2. Only a form that was created enters both
        // the form list and the order, which keeps the order free of ids that lead nowhere.
        if (omForm *form = omForm::create(kind, 10 + kind, QStringLiteral("Form %1").arg(kind), 1)) {
            structure.forms << form;
            structure.objSeq << form->id;
        }
    }
    // One past the largest id given out above, 10 + 6 = 16. Another kind of form, or another
    // object with a higher id, has to raise this number as well.
    structure.nextObjId = 17;
    structure.constants.insert(QStringLiteral("Zone"), QStringLiteral("+3"));
    structure.constants.insert(QStringLiteral("Firm"), QStringLiteral("Acme"));
    int macroId = 1;
    for (int type : macroTypes) {
        if (omOperation *op = omOperation::create(type)) {
            // Here a refused type takes no id, unlike the fields above: the counter moves on only
            // for an operation that exists, so the macro ids run from 1 without gaps.
            op->id = macroId++;
            structure.macros << op;
            structure.macroSeq << op->id;
        }
    }
    // After the loop the counter already stands one past the last id used, 8 if all seven macros
    // were made, and that is the next free id.
    structure.nextMacroId = macroId;
    QJsonObject document;
    // If the structure cannot be written, the two seeds made from it are left out; the handmade
    // ones below do not depend on it and are still written.
    if (structure.writeStructure(document)) {
        const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Compact);
        writeSeed(folder, QStringLiteral("document.json"), json);
        const QString file = QDir(folder).filePath(QStringLiteral("structure.vst"));
        // The same text as document.json, so the plain and the compressed road start from equal
        // content. The folder exists by now because writeSeed has just made it.
        vekoZip::writeCompressedFile(file, QString::fromUtf8(json));
    }
    // The nested arrays stand in the place of the object list, "OL", inside an otherwise ordinary
    // opening, so a reader meets them where it looks for objects.
    writeSeed(folder, QStringLiteral("nested.json"), "{\"OO\":{\"OL\":" + nestedJson(60 * 1024 / 2) + "}}");
    // The compressed counterpart: 48 million opening brackets, none of them closed, shrink to
    // roughly 48 KB. Plain text of a seed's size could hold about a thousandth of that depth.
    vekoZip::writeCompressedFile(QDir(folder).filePath(QStringLiteral("nested.vst")),
                                 QString::fromLatin1("{\"OO\":{\"OL\":" + QByteArray("[").repeated(48 * 1000 * 1000)));
    // Small files of many object entries: a quarter of a megabyte of them
    // (a megabyte took most of a run's time limit under the sanitizers' full
    // stacks on a loaded machine), and one byte more than the file's text may
    // hold.
    const QByteArray head = R"({"ver":"6.0","OO":{"nid":2,"seq":"1","OL":[)";
    // One entry with its comma, 9 bytes. Every copy has the same id 1, so these files also give a
    // reader thousands of duplicates.
    const QByteArray entry = R"({"id":1},)";
    // Traced for 1 << 18 = 262144: the head is 43 bytes, (262144 - 43) / 9 gives 29122 entries,
    // and head and entries come to 262141 bytes. Without the last comma and with the three closing
    // brackets it is 262143, so one space is added at the end.
    const auto entries = [&](qint64 size) {
        QByteArray text = head + entry.repeated(int((size - head.size()) / entry.size()));
        // Removes the comma of the last entry, since JSON allows none before a closing bracket;
        // with it the whole text would be a syntax error.
        text.chop(1);
        text += "]}}";
        // Spaces after the closing brace are plain whitespace to a JSON parser, so the padding
        // adds to the size without changing what is read.
        return text + QByteArray(int(size - text.size()), ' ');
    };
    vekoZip::writeCompressedBytes(QDir(folder).filePath(QStringLiteral("entries.vst")), entries(1 << 18));
    vekoZip::writeCompressedBytes(QDir(folder).filePath(QStringLiteral("pastbound.vst")),
                                  entries(omStructure::maxFileText + 1));
    // The lists are present but have no items, and the order is an empty string: a different case
    // from members that are missing.
    writeSeed(folder, QStringLiteral("empty.json"), "{\"ver\":\"6.0\",\"OO\":{\"nid\":1,\"seq\":\"\",\"OL\":[]},\"MM\":{\"ML\":[]}}");
}

// Three shapes of the same kind of document: an ordinary one with an object, its fields and two
// macros, one that goes deep, and one that is wide in attributes.
static void xmlSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_xml"));
    writeSeed(folder, QStringLiteral("object.xml"),
              "<s><obj id=\"1\" n=\"Clients\" nid=\"3\"><FL><f t=\"1\" id=\"1\" n=\"Name\"/>"
              "<f t=\"2\" id=\"2\" n=\"Sum\" dec=\"2\"/><f t=\"10\" id=\"3\" n=\"Link\" lo=\"2\"/>"
              "</FL></obj><m t=\"1\" id=\"1\" n=\"Set\" cond=\"W1N1bT4x\"/><m t=\"3\" id=\"2\" "
              "tmpl=\"a.dot\"/></s>");
    // With "FL" the nesting is 6826 levels deep and properly closed inside a normal object, so a
    // parser that refuses it does so for the depth and not for a missing end tag.
    writeSeed(folder, QStringLiteral("nested.xml"), "<s><obj id=\"1\" n=\"C\">" + plainNested("FL") + "</obj></s>");
    writeSeed(folder, QStringLiteral("attributes.xml"), "<s>" + manyAttributes("obj", 60 * 1024) + "</s>");
}

// Besides ordinary sums, functions and dates, the list has cases without a result, such as a
// division by zero and the logarithm of a negative number. All are far below the 4096 bytes above
// which fuzz_formula.cpp skips its input.
static void formulaSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_formula"));
    const char *formulas[] = {"2+3*-1", "(1/0)+2", "SQRT(16)+ROUND(2.567;2)", "10/4",
                              "ADDDAY(01.01.2020;5)", "15.03.2020-15.01.2020", "LN(-1)",
                              "((2+3)*(4-1))/5", "FRAC(3.14159;3)", "-(-2)"};
    // The files are named by position, f0.txt to f9.txt. A formula added in the middle renames
    // those after it, so new ones are best put at the end if an existing corpus is to keep its
    // names.
    int n = 0;
    for (const char *f : formulas)
        writeSeed(folder, QStringLiteral("f%1.txt").arg(n++), QByteArray(f));
}

// Bracketed placeholders: plain names, functions with arguments, conditions, pictures and codes.
// The last text breaks the pattern with doubled brackets and one that is not closed.
static void templateSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_template"));
    const char *texts[] = {
        "Dear [Name], you owe [Sum] on [Date].",
        "[NumW(Sum)] [MoneyW(Sum)] [DateW(Date)] [TimeW(Time)]",
        "[String(Name;1;4)] [Fill(Name;20)] [Split(Note;1)] [Week(Date)]",
        "[String(Sum>100?\"big\":\"small\")] [String(Name=Ivan?Yes:No)]",
        "[Image(Scan)] [File(Scan)] [Barcode(Sum)] [Code25(Sum)] [Code128(Name;60)]",
        "[Tags] [[nested]] [unclosed",
    };
    int n = 0;
    for (const char *t : texts)
        writeSeed(folder, QStringLiteral("t%1.txt").arg(n++), QByteArray(t));
}

static void archiveSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_archive"));
    // Needed here because the first files written below go into a temporary project, not into this
    // folder, and the packers are given paths inside it.
    QDir().mkpath(folder);
    QTemporaryDir project;
    // writeSeed serves here to lay out a small project to pack: a structure file at the top and
    // one file in each of two subfolders. The temporary folder is deleted when the function ends,
    // by which time the archives are done.
    writeSeed(project.filePath(QStringLiteral("p")), QStringLiteral("Veko6_0.vst"), "structure");
    writeSeed(project.filePath(QStringLiteral("p/_resource")), QStringLiteral("a.png"), "png");
    writeSeed(project.filePath(QStringLiteral("p/tmpl")), QStringLiteral("t.dot"), "template");
    vekoZip zip;
    // The last argument is the header text stored with the archive; its "pname" repeats the name
    // of the packed folder. This seed takes the road of the program's own format, for which
    // fuzz_archive.cpp looks for "Veko" at the start of the bytes.
    zip.pack(project.filePath(QStringLiteral("p")), QDir(folder).filePath(QStringLiteral("own.vbase")),
             QStringLiteral("{\"pname\":\"p\",\"ver\":\"6.0\"}"));
    // A zip without that header. The ending of the file name plays no part in the run: the target
    // gets the bytes and writes them to its own archive.vbase.
    ZipBuilder().add("Veko6_0.vst", "structure").add("sub/t.dot", "template")
        .write(QDir(folder).filePath(QStringLiteral("older.vpr")));
    // A small archive whose structure file is plain text past the structure
    // bound, and one at the fuzz run's own bound.
    QTemporaryDir plain;
    // The spaces alone reach maxStructureText, and the two tags add 14 + 5 = 19 bytes, so the text
    // lies just past the bound. A run of spaces packs very well, which keeps the archive small.
    writeSeed(plain.filePath(QStringLiteral("p")), QStringLiteral("Veko6_0.vst"),
              "<DB ver=\"5.1\">" + QByteArray(int(vekoZip::maxStructureText), ' ') + "</DB>");
    zip.pack(plain.filePath(QStringLiteral("p")), QDir(folder).filePath(QStringLiteral("plainstructure.vbase")),
             QStringLiteral("{\"pname\":\"p\",\"ver\":\"5.1\"}"));
    // 256 << 10 = 262144 bytes, the same as maxReadWholeSize in fuzz_archive.cpp. That target
    // aborts on a larger file and not on an equal one, so this sits exactly on the edge; change
    // the two numbers together.
    ZipBuilder().add("Veko6_0.vst", QByteArray(256 << 10, ' '))
        .write(QDir(folder).filePath(QStringLiteral("structureatbound.vpr")));
}

// One seed per code: the code's index byte, then a request in its grammar.
static void requestSeeds(const QString &root)
{
    // The index counts in the `codes` table of fuzz_request.cpp: \x05 is RC_DeleteRecords, \x13
    // (19) is RC_ExportCsv. A code inserted there shifts the ones behind it, and these bytes must
    // follow. Each literal is split after the index because a hex escape takes in all the hex
    // digits that follow: "\x05" "1" is two characters, "\x051" would be one.
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_request"));
    // Over the result project's shop: customers 1 (name f1, city link f2, limit
    // f4), orders 2 (customer link f1, amount f2, date f3, kind f4), cities 3,
    // regions 4, payments 5; result form 100 on customers.
    const char *requests[] = {
        "\x00" "1||;L||;t1||;1||.0||:1||.1||:1||.2||,3||.1||;1||,1||.a||:100||,2||.-1||;2||,0||;0:1:ASC||;4:0",
        "\x00" "1||;T||;t1||;1||.0||:1||.1||;||;0:1:DESC||;3:1:ASC",
        "\x00" "1||;C||;1||;B1||,2||,1||,2||+0||,2||+2||,2||+1||.1||+1",
        "\x00" "2||;L||;t2||;2||.0||:2||.2||:2||.1||,1||.1||;2||,2||.>=10;<200||:3||,3||.2459000;||;10||,0||;1:2:DESC||:0:1:ASC:1:1||;2:1",
        "\x01" "1||;L||;t1||;1||.0||:1||.1||;26||,9||.2||^3||^1||^1||^Par||;||;0:2:ASC:3:1",
        "\x0c" "2||;SL.2||;t2||;2||.0||:2||.2||;10||,1||.1||;||;1:2:DESC",
        "\x02" "1||;1||;1",
        "\x03" "1||;1||,Petr||:4||,3.5",
        "\x04" "1||;1||;1||,Ann N.||:4||,7",
        "\x05" "1||;2||:3",
        "\x07" "2||;1||;t2||;1",
        "\x08" "1||;1||;1||:2",
        "\x09" "1||;100||;1||.0||:1||.1||:1||.2||,3||.1||;f0||:Name||:City||:Total||:Paid||:Due||;||;2||,0||;||;4:0||;||;",
        "\x0a" "1||;100||;1||.0||:1||.1||;f0||:Name||:Total||:Paid||:Due||;||;||;||;||;||;2459000:2459020",
        "\x0b" "1||;1||;1||,Saved",
        "\x0d" "1||;1||;1",
        "\x0e" "1||;1||;Ann",
        "\x0f" "t1||;4",
        "\x10" "t1||;1||;2",
        "\x11" "1||;1||;2||;1||;1",
        "\x12" "1||;1",
        "\x13" "/tmp/out.csv||;t2||;;||;Amount;Customer||;2||.0||:2||.2||:2||.1||,1||.1||;||;0:2:ASC",
        "\x14" "2||;-1||,2||+0||:7||,2||+2||:3||,2||+1||.1||+1||;||;",
        "\x15" "2||;t2||;-1||,2||+0||:1||,2||+2||;10||,1||.1||;",
        "\x16" "100||;-1||,1||+0||:Name||,1||+1||:City||,1||+2||.3||+1||;T,P,D||;f0||:Name||:City||:Total||:Paid||:Due||;||;||;||;",
        "\x17" "100||;-1||,1||+0||:Name||,1||+1||;T,P,D||;f0||:Name||:Total||:Paid||:Due||;||;||;||;",
        "\x18" "2||;1||;1||;4||;1||;[a], ||;-1||,2||+0||:a||,2||+2||;[Del(2)].",
        "\x05" "1||;1||:2|||2||;1",
    };
    int n = 0;
    for (const char *r : requests)
        writeSeed(folder, QStringLiteral("r%1.bin").arg(n++), QByteArray(r));
}

// One seed per case of the import: the pick byte (bit 0 link object, bits 1-2
// mode, bits 3-4 encoding, bits 5-6 separator), then the file.
static void importSeeds(const QString &root)
{
    // The pick byte indexes the tables of fuzz_import.cpp. For example \x02 has mode index 1,
    // which is mode 1; \x04 has index 2, which is mode -1; \x20 has separator index 1, the comma.
    // Reordering those tables changes what these seeds mean.
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_import"));
    // The first row fits the target's fields, with a decimal comma in 2,5. The second has text in
    // the number column and a day that does not exist, 31 February.
    const QByteArray orders = "F1;F2;F3;F4;F5\r\npen;2,5;01.02.2024;n;Ann\r\ncup;x;31.02.2024;m;Bob\r\n";
    // Quoting cases: a separator inside quotes, a line break inside quotes, doubled quotes
    // standing for one, and a last row with a single cell under a header of three.
    const QByteArray quoted = "F1;F4;F5\n\"a;b\";\"line1\nline2\";Ann\n\"say \"\"hi\"\"\";x;\nonly\n";
    // The Cyrillic letters are given as escapes, so the text does not depend on the encoding the
    // compiler assumes for this source; each codec below turns the same string into its own bytes.
    const QString cyrillic = QStringLiteral("F1;F5\r\n\u0427\u0430\u0439;\u041f\u0451\u0442\u0440\r\n");
    // QByteArray(1, c) holds exactly one byte even when c is zero, so the pick byte is kept and
    // the file starts right after it.
    writeSeed(folder, QStringLiteral("crlf.csv"), QByteArray(1, '\x00') + orders);
    writeSeed(folder, QStringLiteral("replace.csv"), QByteArray(1, '\x02') + orders);
    writeSeed(folder, QStringLiteral("nocheck.csv"), QByteArray(1, '\x04') + quoted);
    // A header of one column has no separator anywhere, and the blank line between the two rows
    // may be read as an empty value or as no row.
    writeSeed(folder, QStringLiteral("onecolumn.csv"), QByteArray(1, '\x04') + "F4\r\na\r\n\r\nb\r\n");
    writeSeed(folder, QStringLiteral("comma.csv"), QByteArray(1, '\x20') + "F1,F2\n\"a,b\",3\n");
    // The encoding bits must agree with the codec used here: \x08 is index 1, windows-1251. The
    // next two follow suit, \x10 for index 2, UTF-16, and \x18 for index 3, UTF-32LE.
    writeSeed(folder, QStringLiteral("cp1251.csv"),
              QByteArray(1, '\x08') + QTextCodec::codecForName("windows-1251")->fromUnicode(cyrillic));
    writeSeed(folder, QStringLiteral("utf16.csv"),
              QByteArray(1, '\x10') + QTextCodec::codecForName("UTF-16")->fromUnicode(cyrillic));
    writeSeed(folder, QStringLiteral("utf32.csv"),
              QByteArray(1, '\x18') + QTextCodec::codecForName("UTF-32LE")->fromUnicode(cyrillic));
    // \x60 sets both separator bits, index 3, the broken bar, which takes two bytes in UTF-8 (C2
    // A6). It appears once between the columns and once inside quotes, where it belongs to the
    // value.
    writeSeed(folder, QStringLiteral("twobyte.csv"),
              QByteArray(1, '\x60') + QStringLiteral("F1\u00a6F4\n\"a\u00a6\"\u00a6\"x\ny\"\n").toUtf8());
    // Bit 0 turns the target to the link object, whose first two fields lead to the objects 3 and
    // 5 and whose third is text.
    writeSeed(folder, QStringLiteral("link.csv"), QByteArray(1, '\x01') + "F1;F2;F3\npen;Ann;again\ncup;Bob;new\n");
    // Pick 3 is the link object with mode 1. The columns come in reverse order, and both rows name
    // the same pair, pen and Ann, with different texts, so the second row is a duplicate of the
    // first.
    writeSeed(folder, QStringLiteral("linkreplace.csv"), QByteArray(1, '\x03') + "F3;F2;F1\nx;Ann;pen\ny;Ann;pen\n");
}

// Forms of every kind: bare ones with an entry of every field type their kind
// takes, and full ones with every member set, as the program writes them.
static QList<QJsonObject> writtenForms()
{
    // The forms are collected as JSON objects and not as omForm pointers, so each form can be
    // deleted as soon as it is written and the callers have nothing to free.
    QList<QJsonObject> forms;
    for (int kind = 1; kind <= 6; ++kind) {
        omForm *form = omForm::create(kind, kind, QStringLiteral("Form %1").arg(kind), 2);
        form->prefix = QStringLiteral("1.");
        form->group = QStringLiteral("Group");
        // Tries every number up to 31, the highest in fieldTypes; the numbers a kind does not take
        // give a null entry and are skipped. Passing the loop number for both arguments keeps the
        // entries of one form distinct.
        for (int type = 1; type <= 31; ++type) {
            if (kind == Enums::Form_Link) {
                if (omFormLinkField *entry = omFormLinkField::create(type, type))
                    static_cast<omFormLink *>(form)->fields << omFormLinkField::Ptr(entry);
            } else if (kind == Enums::Form_Result) {
                if (omFormResField *entry = omFormResField::create(type, type))
                    static_cast<omFormRes *>(form)->fields << omFormResField::Ptr(entry);
            } else if (kind == Enums::Form_Balance) {
                if (omFormBalField *entry = omFormBalField::create(type, type))
                    static_cast<omFormBal *>(form)->filterFields << omFormBalField::Ptr(entry);
            } else if (kind == Enums::Form_EmailNotify) {
                if (omFormEmailField *entry = omFormEmailField::create(type, type))
                    static_cast<omFormEmailNotify *>(form)->fields << omFormEmailField::Ptr(entry);
            }
        }
        forms << form->toJson();
        delete form;
    }
    // One text for each kind, in the order of "t" from 1 to 6. They hold more than the bare forms,
    // such as filters, totals, linked columns and calculations that refer to each other by name.
    const char *const full[] = {
        R"({"t":1,"id":4,"n":"Orders","oid":9,"lp":false,"pr":"01.","g":"Sales","hrc":1,"btn":"1,3,4",
            "etabs":"2","tabs":"1,2,5","tsd":"orders","view":2,"tt":1,"cfid":5,"rfid":6,"vfid":7,"gv":true,
            "FF":[{"id":3,"t":1,"l":1,"f":2,"ini":"Moscow"},
                  {"id":4,"t":2,"f":1,"fini1_t":2,"fini1_v":10,"c_oid":7,"c_fid":8,"tot":1},
                  {"id":10,"t":10,"l":1,"f":1,"ini":"[~User.Department]","fini":"Sales","goto":12},
                  {"id":16,"t":26,"it":8,"l":1,"f":1,"fini":"No"},{"id":7,"t":5}],
            "CC":[{"n":"Lines","c_oid":20,"rel":1,"ctrl":1,"goto":21,"d_oid":22,"don_coid":23,"df_oid":24},
                  {"n":"Partners","c_oid":30,"rel":2}]})",
        R"({"t":2,"id":5,"n":"Report","oid":3,"pr":"P.","g":"Sales","hrc":1,"btn":"1,3,4","etabs":"2,5",
            "FF":[{"id":1,"t":1,"l":1,"f":3},
                  {"id":2,"t":2,"l":1,"f":1,"fini1_t":2,"fini1_v":10,"fini2_t":4,"fini2_v":20,"tot":2},
                  {"id":4,"t":8,"f":2,"fini":"Yes"},{"id":6,"t":10,"f":1,"fini":"[~User.Manager]","goto":7},
                  {"id":7,"t":21,"l":1,"f":3,"fini":"a;b"},{"id":8,"t":24,"tot":2},
                  {"id":9,"t":26,"it":2,"l":1,"f":1,"fini1_t":1,"fini1_v":5,"tot":1}],
            "RF":{"nrfid":9,"rt":3,"pcf":"[Paid]>=100, [Margin]<[Paid]","RL":[
              {"id":2,"n":"Paid","pr":"1.","dec":2,"tot":1,"cd":4,"cp":3,"CA":[
                {"oid":7,"lfid":8,"sfid":9,"cond":"[Sum]>1","date_f":"[Date]"},
                {"oid":5,"lfid":6,"sfid":4,"plus":1}]},
              {"id":4,"n":"Debt","l":1,"tot":2,"cd":1,"cp":2,"CA":[]}]},
            "PC":[{"id":1,"n":"Margin","pr":"2.","dec":1,"tot":2,"fla":"[1.Paid]-[Debt]"},{"id":2,"n":"Share"}]})",
        R"({"t":3,"id":2,"n":"Account","oid":4,"pr":"p","g":"g","hrc":1,"oh":"Op","dh":"When","ih":"In",
            "eh":"Out","bh":"Left","dsa":1,
            "FF":{"nid":3,"FL":[{"id":1,"t":2,"h":"Quantity"},{"id":2,"t":1,"h":""}]},
            "BOO":[{"oid":5,"col":"#ff0000","lfid":2,"ofid_d":3,"ofid_i":4,"ofid_e":-1,
                    "ofid_ex":[{"fid":1,"oid":7},{"fid":2,"oid":8}]}],
            "FIF":[{"id":3,"t":1,"f":1,"fini":"x"},{"id":4,"t":10,"f":2}]})",
        R"({"t":4,"id":2,"n":"Page","pr":"1. ","g":"Help","v":3,"src":"<a href=\"Clients\">x</a>"})",
        R"({"t":5,"id":3,"n":"Texts","oid":4,"ttf":2,"roid":6,"rpfid":1,"rgfid":2,"textFid":3,
            "dateFid":4,"timeFid":5,"resFid":6})",
        R"({"t":6,"id":2,"n":"Mail","oid":4,"lp":false,"pr":"p","g":"g","btn":"1,3,4","etabs":"2",
            "tabs":"1,2","emailServer":"office","doneValue":"Yes","doneResultValue":"OK","recipientFid":5,
            "emailFid":6,"subjectFid":7,"bodyFid":8,"doneFid":9,"conditionFid":10,"dateFid":11,
            "timeFid":12,"resultFid":13,"FF":[{"id":5,"t":10,"l":1},{"id":7,"t":1,"f":1}]})",
    };
    // The texts are not used as typed: load reads them and toJson writes them again, so a member
    // that load does not know is not passed on. A text with a JSON error reaches load as an empty
    // object, so a slip above may cost a whole form without any message.
    for (const char *text : full) {
        if (omForm *form = omForm::load(QJsonDocument::fromJson(text).object())) {
            forms << form->toJson();
            delete form;
        }
    }
    return forms;
}

// The older XML of a written form: members become attributes, lists child
// elements (but the pairs of "ofid_ex" one attribute); the items of "FL" and "RL" stand directly in their parent, as the
// older format kept them.
static void appendXml(QDomDocument &doc, QDomElement &element, const QJsonObject &json)
{
    // Walks the members and calls itself for objects and for the items of lists, so the depth of
    // the XML follows that of the JSON.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QJsonValue value = it.value();
        // Has to come before the general test for arrays, which would match this member too and
        // turn it into child elements. The pairs {1, 7} and {2, 8} become the one attribute
        // "1:7;2:8".
        if (it.key() == QLatin1String("ofid_ex")) { // "fid:oid;fid:oid"
            QStringList pairs;
            for (const QJsonValue &pair : value.toArray())
                pairs << QStringLiteral("%1:%2").arg(pair[QLatin1String("fid")].toInt())
                             .arg(pair[QLatin1String("oid")].toInt());
            element.setAttribute(it.key(), pairs.join(QLatin1Char(';')));
        } else if (value.isArray()) {
            const bool inParent = it.key() == QLatin1String("FL") || it.key() == QLatin1String("RL");
            // A QDomElement is a handle, and its copy refers to the same node. With "FL" or "RL",
            // `list` therefore is the parent itself, and the items land directly in it:
            // {"FF":{"nid":3,"FL":[a,b]}} becomes an FF element with nid="3" and two i children,
            // with no FL between.
            QDomElement list = inParent ? element : doc.createElement(it.key());
            for (const QJsonValue &item : value.toArray()) {
                QDomElement child = doc.createElement(QStringLiteral("i"));
                // An item that is not an object turns into an empty one here and leaves a bare i
                // element without attributes.
                appendXml(doc, child, item.toObject());
                list.appendChild(child);
            }
            // A list kept in its parent has no element of its own to append; `list` is `element`
            // then, and a node cannot be its own child.
            if (!inParent)
                element.appendChild(list);
        } else if (value.isObject()) {
            QDomElement child = doc.createElement(it.key());
            appendXml(doc, child, value.toObject());
            element.appendChild(child);
        } else if (value.isBool()) {
            // Truth values are stored as digits: "lp":false becomes lp="0".
            element.setAttribute(it.key(), value.toBool() ? 1 : 0);
        } else if (value.isDouble()) {
            // Fits whole numbers in the range of int; toInt gives 0 for others, so a fractional
            // member added to the forms would lose its value on this road.
            element.setAttribute(it.key(), value.toInt());
        } else {
            element.setAttribute(it.key(), value.toString());
        }
    }
}

// Puts each form in a v element below one root. The XML part of fuzz_form.cpp goes through the
// children of the document element, so this extra level is needed for a form to be found at all,
// even when there is just one.
static QByteArray formsXml(const QList<QJsonObject> &forms, const QString &rootName)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(rootName);
    doc.appendChild(root);
    for (const QJsonObject &form : forms) {
        QDomElement element = doc.createElement(QStringLiteral("v"));
        appendXml(doc, element, form);
        root.appendChild(element);
    }
    // No XML declaration is added to the document, which lets olderStructure paste this text into
    // the middle of a larger one.
    return doc.toByteArray(0);
}

// Each form is saved four times: alone and together with the others, as JSON and as XML. The pairs
// share their content, so the two loaders can be compared on the same form.
static void formSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_form"));
    const QList<QJsonObject> forms = writtenForms();
    QJsonArray all;
    for (int i = 0; i < forms.size(); ++i) {
        writeSeed(folder, QStringLiteral("form%1.json").arg(i), QJsonDocument(forms[i]).toJson(QJsonDocument::Compact));
        writeSeed(folder, QStringLiteral("form%1.xml").arg(i), formsXml({forms[i]}, QStringLiteral("VF")));
        // The collected array takes the target's second JSON road, which loads every item of a
        // list, while a single form arrives as an object.
        all.append(forms[i]);
    }
    writeSeed(folder, QStringLiteral("all.json"), QJsonDocument(all).toJson(QJsonDocument::Compact));
    writeSeed(folder, QStringLiteral("all.xml"), formsXml(forms, QStringLiteral("VF")));
    writeSeed(folder, QStringLiteral("nested.json"), "{\"t\":1,\"id\":1,\"FF\":" + nestedJson(60 * 1024 / 2) + "}");
    // The first FF stands where a form keeps its fields, so the 6826 levels are met inside the
    // form and not before it.
    writeSeed(folder, QStringLiteral("nested.xml"), "<VF><v t=\"1\" id=\"1\" n=\"F\">" + plainNested("FF") + "</v></VF>");
    // Found here: result field ids at the largest int overflowed the counter.
    const QByteArray largestId = R"({"t":2,"id":1,"n":"R","RF":{"nrfid":1,"RL":[{"id":2147483647,"n":"a"},)"
                                 R"({"id":2147483647,"n":"b"}]}})";
    // Two entries with the id 2147483647, so the input has a duplicate as well as a value that
    // cannot be counted up further.
    writeSeed(folder, QStringLiteral("largestid.json"), largestId);
    // The id still fits an int, so appendXml carries it over unchanged and the XML loader gets the
    // same number.
    writeSeed(folder, QStringLiteral("largestid.xml"),
              formsXml({QJsonDocument::fromJson(largestId).object()}, QStringLiteral("VF")));
}

// An older structure: objects (the one with id 0 outside the order),
// constants and forms of every kind.
static QByteArray olderStructure()
{
    // The text of the forms is made first and added whole as the VF element at the end of the
    // structure.
    QByteArray forms = formsXml(writtenForms(), QStringLiteral("VF"));
    // The ids of the two ordered objects, followed by those of the forms. The ranges overlap: the
    // bare forms are numbered from 1 by kind, so an id such as 2 is listed for an object and again
    // for a form.
    QList<int> ids {1, 2};
    for (const QJsonObject &form : writtenForms())
        ids << form.value(QStringLiteral("id")).toInt();
    QStringList seq;
    for (int id : ids)
        seq << QString::number(id);
    // Some names are chosen for their escapes: &laquo; and &raquo; are not among the entities XML
    // itself defines, &#13; is a carriage return inside an attribute, and &amp;amp; read once
    // gives &amp; and not a lone ampersand.
    return QByteArray("<DB ver=\"5.1\">\n<OO nid=\"12\" seq=\"") + seq.join(QLatin1Char(',')).toUtf8()
           + "\">\n<o id=\"0\" n=\"Users\"><FF nid=\"2\"><f id=\"1\" t=\"1\" n=\"Login\"/></FF></o>\n"
             "<o id=\"1\" n=\"Clients\"><FF nid=\"4\"><f id=\"1\" t=\"1\" n=\"Name\"/>"
             "<f id=\"2\" t=\"2\" n=\"Debt\" dec=\"2\"/><f id=\"3\" t=\"10\" n=\"Deal\" lo=\"2\"/></FF></o>\n"
             "<o id=\"2\" n=\"Deals &laquo;big&raquo; a&#13;b\"><FF nid=\"2\"><f id=\"1\" t=\"3\" n=\"Date\"/></FF></o>\n"
             "</OO>\n<CC><c n=\"Phone\" v=\"123\"/><c n=\"Firm\" v=\"A &amp;amp; B\"/></CC>\n"
           + forms + "</DB>";
}

// The same older structure goes out plain, compressed, zipped with a password and zipped without
// one, so every way of opening the file leads to a text that can be converted. The others are
// small odd cases or are built to be expensive.
static void importerSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_dbimporter"));
    const QByteArray xml = olderStructure();
    writeSeed(folder, QStringLiteral("plain.xml"), xml);
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once: one zero and the 12 characters after it make 13.
    writeSeed(folder, QStringLiteral("zero.xml"), xml + QByteArray("\0after a zero", 13));
    // Neither an order nor a counter is given, and the one object has the id 0.
    writeSeed(folder, QStringLiteral("noorder.xml"), "<DB ver=\"4.0\"><OO><o id=\"0\" n=\"U\"/></OO></DB>");
    writeSeed(folder, QStringLiteral("later.xml"), "<DB ver=\"7.0\"/>");
    vekoZip::writeCompressedFile(QDir(folder).filePath(QStringLiteral("compressed.vst")), QString::fromUtf8(xml));
    // Few elements and a million attributes, in a seed of the runs' largest input.
    vekoZip::writeCompressedFile(QDir(folder).filePath(QStringLiteral("attributes.vst")),
                                 QString::fromLatin1("<DB ver=\"5.1\"><OO>" + manyAttributes("o", 8 * 1024 * 1024) + "</OO></DB>"));
    // fuzz_dbimporter.cpp gives its importer this same password; with another one here the seed
    // would stop at the decryption and not reach the XML.
    ZipBuilder().add("r4", xml, "pw").write(QDir(folder).filePath(QStringLiteral("zipped.vst")));
    ZipBuilder().add("r4", xml).write(QDir(folder).filePath(QStringLiteral("unencrypted.vst")));
    QByteArray nested = xml;
    // The 4 is the length of "<CC>", so the tags go just inside the list of constants. The forms
    // may have CC elements too, but they come later in the text, and indexOf finds the first.
    nested.insert(nested.indexOf("<CC>") + 4, packedNesting());
    vekoZip::writeCompressedFile(QDir(folder).filePath(QStringLiteral("nested.vst")), QString::fromLatin1(nested));
    // The same nested text behind the zip and its encryption, so both ways of unpacking meet an
    // entry that grows from a small file to about 48 MB.
    ZipBuilder().add("r4", nested, "pw").write(QDir(folder).filePath(QStringLiteral("nestedzipped.vst")));
}

// The "r4" entry written by Info-ZIP's zip -P legacy (deflated, with a trailing
// data descriptor): the one seed from another writer than the test kit's.
static const char infoZipR4[] =
    "UEsDBBQACQAIAM8lj13R56PDVAAAAFgAAAACABwAcjRVVAkAAyXGIGslxiBrdXgLAAEEAAAAAAQAAAAAfk2QdhBt"
    "sqeby9IMsjCgsa39uDrXUFvzQv5gmvs7s4rIW878xvYCrl7ShDAzFokA0vMYoT/tkEvobtGV8JdymmEgdRmovzJY"
    "/js+k7FhlFtHnDdNUEsHCNHno8NUAAAAWAAAAFBLAQIeAxQACQAIAM8lj13R56PDVAAAAFgAAAACABgAAAAAAAEA"
    "AACkgQAAAAByNFVUBQADJcYga3V4CwABBAAAAAAEAAAAAFBLBQYAAAAAAQABAEgAAACgAAAAAAA=";

static void legacyZipSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_legacyzip"));
    // ZipBuilder writes to the path itself and comes before the first writeSeed, so the folder has
    // to be there already.
    QDir().mkpath(folder);
    const QByteArray text = "<DB ver=\"5.1\"><OO nid=\"3\" seq=\"1\"><o id=\"0\" n=\"Users\"/></OO></DB>";
    // "pw" is in the password list of fuzz_legacyzip.cpp, so this entry can be opened by the
    // target.
    ZipBuilder().add("r4", text, "pw").write(QDir(folder).filePath(QStringLiteral("encrypted.zip")));
    ZipBuilder().add("r4", text).write(QDir(folder).filePath(QStringLiteral("plain.zip")));
    // This password is not in that list, so the target has to try what it knows and come away
    // without a text.
    ZipBuilder().add("r4", text, "unknown").write(QDir(folder).filePath(QStringLiteral("otherpassword.zip")));
    // Two cases in one: the wanted entry is not the first in the archive, and it is encrypted but
    // has no content.
    ZipBuilder().add("a", "x").add("r4", QByteArray(), "pw").write(QDir(folder).filePath(QStringLiteral("empty.zip")));
    writeSeed(folder, QStringLiteral("infozip.zip"), QByteArray::fromBase64(infoZipR4));
}

// The first byte picks the reader of fuzz_packets: 0 TCP frame, 1 datagram,
// 2 enciphered text (the target's key).
static void packetSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_packets"));
    // A long payload of changing numbers: the 3000 multiples of 7919 have 22592 digits, and with
    // three separator bytes each the whole is 31592 bytes. The largest, 23749081, is far from
    // overflowing an int.
    QByteArray large;
    for (int i = 0; i < 3000; ++i)
        large += QByteArray::number(i * 7919) + "||:";
    // The list holds bare pointers, which it does not free; each packet is deleted at the end of
    // its pass through the loop below.
    const QList<QPair<QString, packetTcp *>> packets {
        {QStringLiteral("empty"), new packetTcp(Enums::RC_Confirm, 4, QByteArray())},
        {QStringLiteral("answer"),
         new packetTcp(Enums::RC_ManagerToClient, Enums::RC_FormData, 3, 9, "1||;L||;t1||;1||.0")},
        {QStringLiteral("login"), new packetTcp(Enums::RC_Login, 1, R"({"CID":"5","PageSize":"100"})")},
        {QStringLiteral("large"), new packetTcp(Enums::RC_ManagerToClient, Enums::RC_DocList, 7, 2, large)},
    };
    for (const auto &named : packets) {
        QByteArray frame;
        {
            // The braces end the stream's life before `frame` is read, so nothing is still
            // attached to the array when it is copied into the seed.
            QDataStream out(&frame, QIODevice::WriteOnly);
            out << *named.second;
        }
        writeSeed(folder, QStringLiteral("tcp_") + named.first, QByteArray(1, '\0') + frame);
        // The datagrams are made from the very packet written as a TCP frame, so both readers get
        // the same content. The packet must stay alive until this is done.
        const packetUdp udp(*named.second);
        const QList<QByteArray> datagrams = udp.toDatagrams(16, 100, {}, 1000);
        // Keeps three datagrams at most: a long packet may give many, and they differ mainly in
        // the piece of data they carry.
        for (int i = 0; i < datagrams.size() && i < 3; ++i)
            writeSeed(folder, QStringLiteral("udp_%1_%2").arg(named.first).arg(i), QByteArray(1, '\1') + datagrams[i]);
        delete named.second;
    }
    // Must have the same key as the scrambler in fuzz_packets.cpp; with another one the target
    // could not turn these texts back into what was enciphered.
    StringScrambler scrambler(0x0102030405060708ULL);
    // Three compression modes by three protection modes make nine settings, and each is saved raw
    // and as text: 18 seeds. The text form uses the first 2000 bytes of the long payload, so
    // compression has more to work on than in the short name.
    for (int compression = 0; compression < 3; ++compression) {
        for (int protection = 0; protection < 3; ++protection) {
            scrambler.setCompressionMode(StringScrambler::CompressionMode(compression));
            scrambler.setIntegrityProtectionMode(StringScrambler::IntegrityProtectionMode(protection));
            const QString name = QStringLiteral("text_%1_%2").arg(compression).arg(protection);
            writeSeed(folder, name, QByteArray(1, '\2') + scrambler.encryptToBytes("relay-one.example.org"));
            writeSeed(folder, name + QStringLiteral("_base64"),
                      QByteArray(1, '\2') + scrambler.encryptToString(QString::fromLatin1(large.left(2000))).toLatin1());
        }
    }
}

// fuzz_workbook: a workbook of the real producer and a small spreadsheet
// package, each behind the byte that picks its reader.
static void workbookSeeds(const QString &root)
{
    // The first byte selects the reader: 0 for an xlsx package, 1 for an ods package, 2 for the
    // bare XML of a sheet.
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_workbook"));
    QDir().mkpath(folder);
    // The writer needs a real file, which lies in the corpus folder for a moment. It has to be
    // removed after each use, or it would stay behind as a seed without its leading byte.
    const QString bookPath = QDir(folder).filePath(QStringLiteral("book.tmp"));
    {
        XlsxBook book(bookPath);
        book.addSheet(QStringLiteral("One"));
        book.text(1, 1, QStringLiteral("Name"));
        book.text(1, 2, QStringLiteral("Date"));
        book.text(2, 1, QStringLiteral("a;\"b\""));
        book.date(2, 2, QDate(2024, 3, 5));
        // Rows and columns count from 0, so the date at (2, 2) is cell C3, which the formula
        // names. 5 March 2024 is day 45356 in the spreadsheet's count, and twice that is the
        // stored result, 90712; change the date and this number has to change too.
        book.formula(3, 1, QStringLiteral("=C3*2"), 90712);
        book.number(3, 2, 12.5);
        book.close();
    }
    QFile file(bookPath);
    if (file.open(QIODevice::ReadOnly))
        writeSeed(folder, QStringLiteral("xlsx"), QByteArray(1, '\0') + file.readAll());
    file.remove();
    const QByteArray dateCell = "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-05\">"
                                "<text:p>05.03.2024</text:p></table:table-cell>";
    // The smallest useful table: one text and one date, where the date is given both as a value
    // and as the text shown.
    writeSeed(folder, QStringLiteral("ods"), QByteArray(1, '\1') + OdsPackage::bytes(OdsPackage::textCell("Name") + dateCell));
    // Inline strings: the producer's streaming mode, and a sheet by hand with
    // rich runs, cells without references and a value the library drops.
    {
        // Writes to the path that was freed above.
        XlsxBook book(bookPath, true);
        book.addSheet(QStringLiteral("One"));
        book.text(0, 0, QStringLiteral("Name"));
        book.number(0, 1, 4);
        book.text(1, 0, QStringLiteral("x\ny"));
        book.close();
    }
    QFile streamed(bookPath);
    if (streamed.open(QIODevice::ReadOnly))
        writeSeed(folder, QStringLiteral("xlsx_inline"), QByteArray(1, '\0') + streamed.readAll());
    streamed.remove();
    // The second row and its cells carry no "r", so their place follows from their order: the row
    // after row 1, and the columns from A on. In the first row the phonetic text in rPh stands
    // beside the runs and is not part of the cell's own text.
    const QByteArray sheet = XlsxPackage::sheet(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>Bo</t></r><r><t xml:space=\"preserve\">ld &amp;</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>p</t></rPh></is></c><c r=\"B1\" t=\"e\"><v>#N/A</v></c></row>"
        "<row><c t=\"inlineStr\"><is><t>a</t></is></c><c s=\"1\"><v>2.5</v></c><c t=\"str\"><f>\"b\"</f><v>b</v></c></row>");
    // The same sheet is used bare and, in the next seed, inside a package, so a difference between
    // the two comes from the package and not from the content.
    writeSeed(folder, QStringLiteral("sheet_xml"), QByteArray(1, '\2') + sheet);
    writeSeed(folder, QStringLiteral("xlsx_hand"), QByteArray(1, '\0') + XlsxPackage(sheet).bytes());
    // Nesting without end, packed as small as a package goes: every part the
    // readers take, read unbounded, would pass the run's memory limit.
    const QByteArray nested = packedNesting();
    writeSeed(folder, QStringLiteral("xlsx_nested"), QByteArray(1, '\0') + XlsxPackage(XlsxPackage::sheet(nested)).bytes());
    // The sheet stays ordinary and only the styles are nested, so a reader that limits the sheet
    // alone would still run into this part.
    XlsxPackage styled(sheet);
    styled.stylesXml = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + nested
                       + "</styleSheet>";
    writeSeed(folder, QStringLiteral("xlsx_nested_styles"), QByteArray(1, '\0') + styled.bytes());
    writeSeed(folder, QStringLiteral("ods_nested"),
              QByteArray(1, '\1') + OdsPackage::bytes(OdsPackage::textCell(nested) + dateCell));
    // A part whose local header's checksum is wrong, the central directory
    // intact: another zip reader than the check's reads it all the same.
    writeSeed(folder, QStringLiteral("ods_local_crc"),
              QByteArray(1, '\1')
                  + ZipBuilder::withWrongLocalCrc(
                      OdsPackage::bytes(OdsPackage::textCell("x" + XlsxPackage::nested(100)) + dateCell), "content.xml"));
    // Two cells far apart span a used range of billions of cells.
    writeSeed(folder, QStringLiteral("xlsx_far"),
              QByteArray(1, '\0')
                  + XlsxPackage(XlsxPackage::sheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row><row r=\"1048576\">"
                                                   "<c r=\"XFD1048576\"><v>2</v></c></row>"))
                        .bytes());
    // This seed is not packed, so it uses the nesting sized for plain text: 8777 closed levels in
    // 60 KB.
    writeSeed(folder, QStringLiteral("sheet_xml_nested"), QByteArray(1, '\2') + XlsxPackage::sheet(plainNested("a")));
    // A cell repeated across every column of many rows: a few kilobytes the
    // library would build as millions of cells.
    writeSeed(folder, QStringLiteral("ods_repeated_cells"),
              QByteArray(1, '\1')
                  + OdsPackage::withRows(OdsPackage::row(OdsPackage::textCell("Name") + dateCell)
                                         + OdsPackage::row(OdsPackage::numberCell(1, 16384)).repeated(300)));
    // Rows repeated within the sheet and past its end.
    writeSeed(folder, QStringLiteral("ods_repeated_rows"),
              QByteArray(1, '\1')
                  + OdsPackage::withRows(OdsPackage::row("<table:table-cell/>", 1048560)
                                         + OdsPackage::row(OdsPackage::textCell("Name") + dateCell)
                                         + OdsPackage::row(OdsPackage::numberCell(5) + dateCell, 3)
                                         + OdsPackage::row(OdsPackage::numberCell(9, 2), 20)));
    // Central records that all lead to one empty local entry.
    XlsxPackage empty(sheet);
    // The entry must exist in the package under this very name, since the next step looks it up to
    // make 100 copies of its central record.
    empty.firstEntries = {{"xl/media/empty.bin", QByteArray()}};
    writeSeed(folder, QStringLiteral("xlsx_shared_header"),
              QByteArray(1, '\0') + ZipBuilder::withCentralCopies(empty.bytes(), "xl/media/empty.bin", 100));
    // Number formats that make dates, times and date-times, shared strings
    // with runs, and cells of every type.
    XlsxPackage kinds(XlsxPackage::sheet(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>45356.5</v></c><c r=\"C1\" s=\"2\"><v>0.25</v></c>"
        "<c r=\"D1\" s=\"3\"><v>45356</v></c><c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"str\"><f>\"a\"</f><v>a</v></c>"
        "<c r=\"G1\" t=\"e\"><v>#N/A</v></c><c r=\"H1\" t=\"d\"><v>2024-03-05T09:05:00</v></c><c r=\"I1\"><f>1+1</f></c></row>"));
    // A cell's "s" is a position in cellXfs, counted from 0: s="1" leads to format 22, a date with
    // time, s="2" to the custom 164, hh:mm, and s="3" to 14, a date. Hence 0.25 in C1 is a quarter
    // of a day, 06:00.
    kinds.stylesXml = "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<numFmts><numFmt numFmtId=\"164\" formatCode=\"hh:mm\"/><numFmt numFmtId=\"165\" formatCode=\"[h]:mm\"/></numFmts>"
                      "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    // Cell A1 refers to this string by its index 0. Its two runs join to "a b", where xml:space
    // keeps the leading blank of the second.
    kinds.sharedStringsXml = XlsxPackage::sharedStrings("<si><r><t>a</t></r><r><t xml:space=\"preserve\"> b</t></r><rPh><t>x</t></rPh></si>");
    // Moves the start of the day count to 1904, which is 1462 days later: 45356 stands for 6 March
    // 2028 here and not for 5 March 2024.
    kinds.workbookPr = "<workbookPr date1904=\"1\"/>";
    writeSeed(folder, QStringLiteral("xlsx_kinds"), QByteArray(1, '\0') + kinds.bytes());
    // The string cell spans two columns and is followed by the covered cell that fills the second.
    // Its text has a doubled blank, a tab and two paragraphs, and the time of 25 hours is a
    // duration longer than a day.
    writeSeed(folder, QStringLiteral("ods_kinds"),
              QByteArray(1, '\1')
                  + OdsPackage::withRows(OdsPackage::row(
                      "<table:table-cell office:value-type=\"percentage\" office:value=\"0.5\"/>"
                      "<table:table-cell table:number-columns-spanned=\"2\" office:value-type=\"string\"><text:p>a<text:s text:c=\"2\"/>b</text:p>"
                      "<text:p>c<text:tab/>d</text:p></table:table-cell><table:covered-table-cell/>"
                      "<table:table-cell office:value-type=\"time\" office:time-value=\"PT25H00M00S\"/>")));
}

// fuzz_dtls: the state byte, then steps (0 a datagram behind its length, 1 a
// sealed message of the peer, 2 a changed copy, 3 two copies joined).
static QByteArray plainStep(const QByteArray &datagram)
{
    // Two bytes can state a length of 65535 at most, so a longer datagram is cut to that. Length
    // and content then agree, and the next step starts where the target expects it.
    const int size = qMin(datagram.size(), 0xffff);
    // The high byte goes first, as the target's reader puts it together: a datagram of 300 bytes
    // starts with 00 01 2C, where 00 is the step's number.
    return QByteArray(1, '\0') + char(size >> 8) + char(size & 0xff) + datagram.left(size);
}

// Collects the strangers' datagrams into one list of steps and sends that same list into each
// starting state, so a failure in one of them points to the state and not to the input.
static void dtlsSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_dtls"));
    QByteArray strangers;
    for (const strangerRecord &record : strangerRecords())
        strangers += plainStep(record.bytes);
    for (quint8 description : {40, 71, 115, 51})
        strangers += plainStep(clearAlert(description, 7));
    // A datagram without content: the step is three zero bytes, its number and the length 0.
    strangers += plainStep(QByteArray());
    for (const QByteArray &junk : junkDatagrams(16, 5))
        strangers += plainStep(junk);
    // A sealed message, an exact copy of it, the copy with one byte of its
    // body changed, and the last two datagrams in one.
    const QByteArray copies = QByteArray("\x01\x05hello", 7) + QByteArray("\x02\x00\x00\x00\x00", 5)
                              + QByteArray("\x02\x00\x00\x20\x01", 5) + QByteArray("\x03\x00\x01", 3);
    // In the order of the target's state numbers, 0 to 3, because the loop uses the same number
    // for the name and for the lowest two bits of the first byte.
    const char *const states[] = {"handshake", "ready", "renewal", "lasttry"};
    for (int state = 0; state < 4; ++state) {
        for (int block = 0; block < 2; ++block) {
            // How much the held peer reads matters in the two handshake states, 0 and 2, so those
            // get 0 to 3; the other two ignore it and get a single seed. That makes 2 * 2 * 4 + 2
            // * 2 = 20 seeds.
            for (int reads = 0; reads < (state == 0 || state == 2 ? 4 : 1); ++reads) {
                // Packs the byte as the target takes it apart: renewal (2) with a block suite (1)
                // and three datagrams read gives 2 | 4 | 24 = 0x1E.
                const char head = char(state | block << 2 | reads << 3);
                const QString name = QStringLiteral("%1_%2_%3").arg(QLatin1String(states[state]),
                                                                    block ? QStringLiteral("block") : QStringLiteral("aead"))
                                                          .arg(reads);
                writeSeed(folder, name, head + copies + strangers);
            }
        }
    }
    // Each stranger's record alone, to a session and to a handshake.
    int n = 0;
    for (const strangerRecord &record : strangerRecords()) {
        // '\1' is a ready session with an AEAD suite. The '\x08' in the next seed is a handshake
        // whose peer has read one datagram. The counter moves on in the second call, so the two
        // seeds of a record share its number.
        writeSeed(folder, QStringLiteral("ready_record%1").arg(n), '\1' + plainStep(record.bytes));
        writeSeed(folder, QStringLiteral("handshake_record%1").arg(n++), '\x08' + plainStep(record.bytes));
    }
}

// Returns 2 when no folder is named. Otherwise the result is 0, whether or not each seed could be
// written, so a script should look at the folders and not rely on the exit code.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // The argument arrives in the encoding of the system's locale, so it is decoded as such; a
    // folder name with other than ASCII letters could come out wrong otherwise.
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The order of the calls does not matter: each group fills a folder of its own below the root
    // and leaves nothing that another one uses. The folder names have to match those of the fuzz
    // targets.
    structureSeeds(root);
    xmlSeeds(root);
    formulaSeeds(root);
    templateSeeds(root);
    archiveSeeds(root);
    requestSeeds(root);
    importSeeds(root);
    formSeeds(root);
    importerSeeds(root);
    legacyZipSeeds(root);
    packetSeeds(root);
    workbookSeeds(root);
    dtlsSeeds(root);
    return 0;
}
