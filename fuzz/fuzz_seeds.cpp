// Writes the seed corpora of the fuzz targets with the program's own writers:
//   fuzz_seeds <folder>   makes <folder>/<target>/...
#include "archive/vekozip.h"
#include "core/enums.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "model/operations/omoperation.h"
#include "tests/support/zipbuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextCodec>

static void writeSeed(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

static const int fieldTypes[] = {1, 2, 3, 4, 5, 8, 9, 10, 20, 21, 22, 23,
                                 24, 25, 26, 27, 28, 29, 30, 31};
static const int macroTypes[] = {1, 2, 3, 4, 5, 6, 10};

static void structureSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_structure"));
    omStructure structure;
    auto *object = new omObject(1, QStringLiteral("Clients"), 1);
    for (int type : fieldTypes) {
        if (omField *field = omField::create(type, object->nextFieldId, QStringLiteral("F%1").arg(type)))
            object->fields << field;
        ++object->nextFieldId;
    }
    structure.objects << object;
    structure.objects << new omObject(2, QStringLiteral("Orders"), 1);
    for (int type : macroTypes) {
        if (omOperation *op = omOperation::create(type))
            structure.operations << op;
    }
    QJsonObject document;
    if (structure.writeStructure(document)) {
        const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Compact);
        writeSeed(folder, QStringLiteral("document.json"), json);
        const QString file = QDir(folder).filePath(QStringLiteral("structure.vst"));
        vekoZip::writeCompressedFile(file, QString::fromUtf8(json));
    }
    writeSeed(folder, QStringLiteral("empty.json"), "{\"OO\":{\"OL\":[]},\"MM\":{\"ML\":[]}}");
}

static void xmlSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_xml"));
    writeSeed(folder, QStringLiteral("object.xml"),
              "<s><obj id=\"1\" n=\"Clients\" nid=\"3\"><FL><f t=\"1\" id=\"1\" n=\"Name\"/>"
              "<f t=\"2\" id=\"2\" n=\"Sum\" dec=\"2\"/><f t=\"10\" id=\"3\" n=\"Link\" lo=\"2\"/>"
              "</FL></obj><m t=\"1\" id=\"1\" n=\"Set\" cond=\"W1N1bT4x\"/><m t=\"3\" id=\"2\" "
              "tmpl=\"a.dot\"/></s>");
}

static void formulaSeeds(const QString &root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_formula"));
    const char *formulas[] = {"2+3*-1", "(1/0)+2", "SQRT(16)+ROUND(2.567;2)", "10/4",
                              "ADDDAY(01.01.2020;5)", "15.03.2020-15.01.2020", "LN(-1)",
                              "((2+3)*(4-1))/5", "FRAC(3.14159;3)", "-(-2)"};
    int n = 0;
    for (const char *f : formulas)
        writeSeed(folder, QStringLiteral("f%1.txt").arg(n++), QByteArray(f));
}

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
    QDir().mkpath(folder);
    QTemporaryDir project;
    writeSeed(project.filePath(QStringLiteral("p")), QStringLiteral("Veko6_0.vst"), "structure");
    writeSeed(project.filePath(QStringLiteral("p/_resource")), QStringLiteral("a.png"), "png");
    writeSeed(project.filePath(QStringLiteral("p/tmpl")), QStringLiteral("t.dot"), "template");
    vekoZip zip;
    zip.pack(project.filePath(QStringLiteral("p")), QDir(folder).filePath(QStringLiteral("own.vbase")),
             QStringLiteral("{\"pname\":\"p\",\"ver\":\"6.0\"}"));
    ZipBuilder().add("Veko6_0.vst", "structure").add("sub/t.dot", "template")
        .write(QDir(folder).filePath(QStringLiteral("older.vpr")));
}

// One seed per code: the code's index byte, then a request in its grammar.
static void requestSeeds(const QString &root)
{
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
    const QString folder = QDir(root).filePath(QStringLiteral("fuzz_import"));
    const QByteArray orders = "F1;F2;F3;F4;F5\r\npen;2,5;01.02.2024;n;Ann\r\ncup;x;31.02.2024;m;Bob\r\n";
    const QByteArray quoted = "F1;F4;F5\n\"a;b\";\"line1\nline2\";Ann\n\"say \"\"hi\"\"\";x;\nonly\n";
    const QString cyrillic = QStringLiteral("F1;F5\r\n\u0427\u0430\u0439;\u041f\u0451\u0442\u0440\r\n");
    writeSeed(folder, QStringLiteral("crlf.csv"), QByteArray(1, '\x00') + orders);
    writeSeed(folder, QStringLiteral("replace.csv"), QByteArray(1, '\x02') + orders);
    writeSeed(folder, QStringLiteral("nocheck.csv"), QByteArray(1, '\x04') + quoted);
    writeSeed(folder, QStringLiteral("onecolumn.csv"), QByteArray(1, '\x04') + "F4\r\na\r\n\r\nb\r\n");
    writeSeed(folder, QStringLiteral("comma.csv"), QByteArray(1, '\x20') + "F1,F2\n\"a,b\",3\n");
    writeSeed(folder, QStringLiteral("cp1251.csv"),
              QByteArray(1, '\x08') + QTextCodec::codecForName("windows-1251")->fromUnicode(cyrillic));
    writeSeed(folder, QStringLiteral("utf16.csv"),
              QByteArray(1, '\x10') + QTextCodec::codecForName("UTF-16")->fromUnicode(cyrillic));
    writeSeed(folder, QStringLiteral("utf32.csv"),
              QByteArray(1, '\x18') + QTextCodec::codecForName("UTF-32LE")->fromUnicode(cyrillic));
    writeSeed(folder, QStringLiteral("twobyte.csv"),
              QByteArray(1, '\x60') + QStringLiteral("F1\u00a6F4\n\"a\u00a6\"\u00a6\"x\ny\"\n").toUtf8());
    writeSeed(folder, QStringLiteral("link.csv"), QByteArray(1, '\x01') + "F1;F2;F3\npen;Ann;again\ncup;Bob;new\n");
    writeSeed(folder, QStringLiteral("linkreplace.csv"), QByteArray(1, '\x03') + "F3;F2;F1\nx;Ann;pen\ny;Ann;pen\n");
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    structureSeeds(root);
    xmlSeeds(root);
    formulaSeeds(root);
    templateSeeds(root);
    archiveSeeds(root);
    requestSeeds(root);
    importSeeds(root);
    return 0;
}
