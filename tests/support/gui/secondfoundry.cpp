/*
 * Reads an installed font into memory, overwrites the four-byte maker id in its OS/2 table and
 * registers the altered bytes with Qt. An unreadable file or a missing table gives an empty
 * string.
 */
#include "tests/support/gui/secondfoundry.h"

#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

namespace {

// The font's OS/2 table, where the maker's four-letter id lies at 58.
int os2Table(const QByteArray &font)
{
    if (font.size() < 12)
        return -1;
    const auto *data = reinterpret_cast<const uchar *>(font.constData());
    const int tables = qFromBigEndian<quint16>(data + 4);
    for (int i = 0; i < tables; ++i) {
        // Records of 16 bytes follow a 12-byte header: the third starts at 44 and keeps its
        // table's offset at 52.
        const int record = 12 + 16 * i;
        if (record + 16 > font.size())
            return -1;
        if (font.mid(record, 4) == "OS/2") {
            const quint32 offset = qFromBigEndian<quint32>(data + record + 8);
            return offset + 62 <= quint32(font.size()) ? int(offset) : -1;
        }
    }
    return -1;
}

} // namespace

QString addFamilyOfSecondFoundry()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray font = file.readAll();
    const int os2 = os2Table(font);
    if (os2 < 0)
        return QString();
    // Four bytes replace four, so the table offsets stay valid.
    font.replace(os2 + 58, 4, "Twin");
    const int id = QFontDatabase::addApplicationFontFromData(font);
    // A refused font has id -1, which yields no families.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}
