#include "data/transfer/importedstructure.h"

#include "archive/legacystructurezip.h"
#include "archive/vekozip.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "data/transfer/xmlbounds.h"
#include "model/omstructure.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

const char structureFileName[] = "Veko6_0.vst";

bool parses(const QString &text)
{
    QDomDocument document;
    return XmlBounds::setContent(document, text, XmlBounds::maxStructureNodes);
}

// The five entities of XML itself, kept for the parser: their ampersand is
// hidden behind a character the text does not hold while the rest decodes.
QString decodeNonXmlEntities(QString text)
{
    ushort mark = 0xE000;
    while (text.contains(QChar(mark)) && mark < 0xF8FF)
        ++mark;
    const QStringList xmlEntities {QStringLiteral("amp;"), QStringLiteral("lt;"),
                                   QStringLiteral("gt;"), QStringLiteral("quot;"),
                                   QStringLiteral("apos;")};
    for (const QString &entity : xmlEntities)
        text.replace(QLatin1Char('&') + entity, QChar(mark) + entity);
    text = Enums::decodeHtmlEntities(text);
    text.replace(QChar(mark), QLatin1Char('&'));
    return text;
}

// Decoding every entity can break the XML ("&amp;lt;" becomes "<"); then the
// parser is left to decode the five entities of XML itself.
QByteArray decodedBytes(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    const QByteArray kept = zero < 0 ? bytes : bytes.left(zero);
    // Past the parser's bounds already, as no decoding takes tags away: the
    // parser refuses it without the work of decoding it twice.
    if (!XmlBounds::within(kept, XmlBounds::maxStructureNodes))
        return kept;
    const QString text = QString::fromUtf8(kept);
    const QString decoded = Enums::decodeHtmlEntities(text);
    if (parses(decoded))
        return decoded.toUtf8();
    const QString careful = decodeNonXmlEntities(text);
    return (parses(careful) ? careful : decoded).toUtf8();
}

QByteArray pastBound(QString *error)
{
    if (error)
        *error = vekoZip::pastLimitMessage(omStructure::maxFileText);
    return QByteArray();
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

QByteArray projectSchema::readImportedStructure(const QString &projectName,
                                                const QList<QByteArray> &passwords, QString *error)
{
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
            return decodedBytes(zipped);
    }
    QFile file(path);
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (MainHost *host = MainHost::instance())
            host->messageBox(trText(QStringLiteral("Cannot open file %1"))
                                 .arg(QLatin1String(structureFileName)),
                             0);
        return QByteArray();
    }
    // The text ends at the first zero byte: what lies past the bound is read
    // only as far as it tells whether the text ends in time.
    const QByteArray bytes = file.read(file.size() > 0 ? qMin(file.size(), bound + 1) : bound + 1);
    if (bytes.size() > bound && !bytes.contains('\0'))
        return pastBound(error);
    return decodedBytes(bytes);
}
