#include "data/transfer/importedstructure.h"

#include "archive/legacystructurezip.h"
#include "archive/vekozip.h"
#include "data/schema/projectschema.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/transfer/xmlbounds.h"
#include "model/omstructure.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

const char structureFileName[] = "Veko6_0.vst";

// Parses the text into `document`, which stays null when it does not parse.
bool parses(QDomDocument &document, const QString &text)
{
    if (XmlBounds::setContent(document, text, XmlBounds::maxStructureNodes))
        return true;
    document = QDomDocument();
    return false;
}

// A private-use character the text does not hold, looked for in one pass
// over the text; -1 when it holds every one.
int freeMark(const QString &text)
{
    const ushort first = 0xE000;
    const ushort last = 0xF8FF;
    std::vector<bool> used(last - first + 1, false);
    for (const QChar c : text) {
        if (c.unicode() >= first && c.unicode() <= last)
            used[c.unicode() - first] = true;
    }
    const auto free = std::find(used.cbegin(), used.cend(), false);
    return free == used.cend() ? -1 : first + int(free - used.cbegin());
}

// The five entities of XML itself, kept for the parser: their ampersand is
// hidden behind a character the text does not hold while the rest decodes.
// Null when no such character is left.
QString decodeNonXmlEntities(QString text)
{
    const int free = freeMark(text);
    if (free < 0)
        return QString();
    const QChar mark(free);
    const QStringList xmlEntities {QStringLiteral("amp;"), QStringLiteral("lt;"),
                                   QStringLiteral("gt;"), QStringLiteral("quot;"),
                                   QStringLiteral("apos;")};
    for (const QString &entity : xmlEntities)
        text.replace(QLatin1Char('&') + entity, mark + entity);
    text = Enums::decodeHtmlEntities(text);
    text.replace(mark, QLatin1Char('&'));
    return text;
}

// Decoding every entity can break the XML ("&amp;lt;" becomes "<"); then the
// parser is left to decode the five entities of XML itself. A text that
// parses neither way is handed back decoded.
projectSchema::importedStructure decoded(const QByteArray &bytes)
{
    projectSchema::importedStructure structure;
    const int zero = bytes.indexOf('\0');
    const QByteArray kept = zero < 0 ? bytes : bytes.left(zero);
    // Past the parser's bounds already, as no decoding takes tags away: the
    // parser would refuse it, so it is neither decoded nor parsed.
    if (!XmlBounds::within(kept, XmlBounds::maxStructureNodes)) {
        structure.text = kept;
        return structure;
    }
    const QString text = QString::fromUtf8(kept);
    const QString all = Enums::decodeHtmlEntities(text);
    if (parses(structure.document, all))
        return structure;
    const QString careful = decodeNonXmlEntities(text);
    if (!careful.isNull() && parses(structure.document, careful))
        return structure;
    structure.text = all.toUtf8();
    return structure;
}

// Whether the text opens a JSON object (past blanks), as a current
// structure does: such a text is never handed to the XML parser.
bool opensObject(const QByteArray &text)
{
    int at = 0;
    while (at < text.size() && QByteArrayLiteral(" \t\r\n").contains(text.at(at)))
        ++at;
    return at < text.size() && text.at(at) == '{';
}

// The compressed structure file's text, parsed as it is written when it is
// XML (its encoding declaration counts).
projectSchema::importedStructure asWritten(const QByteArray &text)
{
    projectSchema::importedStructure structure;
    if (!opensObject(text) && XmlBounds::setContent(structure.document, text, XmlBounds::maxStructureNodes))
        return structure;
    structure.document = QDomDocument();
    structure.text = text;
    return structure;
}

projectSchema::importedStructure pastBound(QString *error)
{
    if (error)
        *error = vekoZip::pastLimitMessage(omStructure::maxFileText);
    return projectSchema::importedStructure();
}

} // namespace

QString projectSchema::importFolder(const QString &projectName)
{
    MainHost *host = MainHost::instance();
    if (!host || projectName.isEmpty() || projectName == QLatin1String(".")
        || projectName == QLatin1String(".."))
        return QString();
    // A missing project gives the "Project" folder itself: never that one.
    const QString folder = host->projectDir(projectName, false);
    const QFileInfo info(folder);
    return info.isDir() && info.fileName() == projectName ? folder : QString();
}

projectSchema::importedStructure projectSchema::readImportedStructure(const QString &projectName,
                                                                     const QList<QByteArray> &passwords,
                                                                     QString *error)
{
    const QByteArray written = readStructureFile(projectName);
    if (!written.isEmpty())
        return asWritten(written);
    const qint64 bound = omStructure::maxFileText;
    const QString folder = importFolder(projectName);
    const QString path = folder + QLatin1Char('/') + QLatin1String(structureFileName);
    if (!folder.isEmpty()) {
        // A compressed structure past the bound, which the compressed read
        // refused: its bytes are no older structure either.
        if (vekoZip::announcesMoreThan(path, bound))
            return pastBound(error);
        QString zipError;
        const QByteArray zipped = readLegacyStructureZip(path, passwords, &zipError);
        if (!zipError.isEmpty())
            return pastBound(error);
        if (!zipped.isEmpty())
            return decoded(zipped);
    }
    QFile file(path);
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (MainHost *host = MainHost::instance())
            host->messageBox(trText(QStringLiteral("Cannot open file %1"))
                                 .arg(QLatin1String(structureFileName)),
                             0);
        return importedStructure();
    }
    // The text ends at the first zero byte: what lies past the bound is read
    // only as far as it tells whether the text ends in time.
    const QByteArray bytes = file.read(file.size() > 0 ? qMin(file.size(), bound + 1) : bound + 1);
    if (bytes.size() > bound && !bytes.contains('\0'))
        return pastBound(error);
    return decoded(bytes);
}
