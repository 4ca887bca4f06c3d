/*
 * Checks the Unicode lookups for accent stripping, case mapping and comparison keys at code points
 * with known results. Two of the tests are data-driven: a method ending in _data fills a table,
 * and Qt runs the method of the same name once per row. The helper above them turns the pointer
 * and length that the accent lookup answers into a string, so that a row can name its expected
 * base as text.
 */
#include "sqlite/unicodemaps.h"

#include <QtTest>

// Pins the telling rows of the generated Unicode 5.1 tables.
class tst_UnicodeMaps : public QObject
{
    Q_OBJECT

private:
    static QString unaccented(ushort unit)
    {
        int length = 0;
        const quint16 *base = unicodeMaps::unaccent(unit, &length);
        // A null base means that the unit has no entry, and the unit itself is answered. The
        // length has to be passed on, because a base can be longer than one unit. A row that
        // expects its own input therefore passes without an entry.
        return base ? QString(reinterpret_cast<const QChar *>(base), length) : QString(QChar(unit));
    }

private slots:
    void unaccent_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("base");
        QTest::newRow("A grave") << 0x00C0 << "A";
        QTest::newRow("AE") << 0x00C6 << "AE";
        QTest::newRow("OE") << 0x0152 << "OE";
        QTest::newRow("O stroke") << 0x00D8 << "O";
        QTest::newRow("D stroke") << 0x0110 << "D";
        QTest::newRow("L stroke") << 0x0141 << "L";
        // The bases from here to the straight U are Cyrillic, though several look like Latin
        // letters; a Latin lookalike typed here would make the row fail.
        QTest::newRow("IO capital") << 0x0401 << QString::fromUtf8("Е");
        QTest::newRow("io small") << 0x0451 << QString::fromUtf8("е");
        QTest::newRow("short I capital") << 0x0419 << QString::fromUtf8("И");
        QTest::newRow("short i small") << 0x0439 << QString::fromUtf8("и");
        QTest::newRow("YI") << 0x0407 << QString::fromUtf8("І");
        QTest::newRow("short U") << 0x040E << QString::fromUtf8("У");
        QTest::newRow("GHE upturn") << 0x0490 << QString::fromUtf8("Г");
        QTest::newRow("GHE stroke") << 0x0492 << QString::fromUtf8("Г");
        QTest::newRow("KA descender") << 0x049A << QString::fromUtf8("К");
        QTest::newRow("EN descender") << 0x04A2 << QString::fromUtf8("Н");
        QTest::newRow("straight U stroke") << 0x04B0 << QString::fromUtf8("Ү");
        QTest::newRow("fi ligature") << 0xFB01 << "fi";
        QTest::newRow("numero") << 0x2116 << "No";
        // The escape takes exactly four hex digits, so this is "1", the fraction slash U+2044 and
        // "2".
        QTest::newRow("one half") << 0x00BD << QString::fromUtf8("1\u20442");
        QTest::newRow("roman four") << 0x2163 << "IV";
        QTest::newRow("fullwidth A") << 0xFF21 << "A";
        // From here on the rows expect the unit unchanged.
        QTest::newRow("sharp s") << 0x00DF << QString::fromUtf8("ß");
        QTest::newRow("dotless i") << 0x0131 << QString::fromUtf8("ı");
        QTest::newRow("combining acute") << 0x0301 << QString(QChar(0x0301));
        QTest::newRow("ascii") << int('e') << "e";
        QTest::newRow("hangul syllable") << 0xAC00 << QString(QChar(0xAC00));
        QTest::newRow("surrogate") << 0xD800 << QString(QChar(0xD800));
    }
    void unaccent()
    {
        QFETCH(int, unit);
        QFETCH(QString, base);
        QCOMPARE(unaccented(ushort(unit)), base);
    }

    void longestUnaccentEntry()
    {
        int length = 0;
        // Tested before the text below, since the helper would hide a missing entry by answering
        // the unit itself.
        QVERIFY(unicodeMaps::unaccent(0xFDFA, &length));
        QCOMPARE(length, 18);
        // A right length with a wrong start in the table would pass the check above; the first
        // unit catches it.
        QCOMPARE(unaccented(0xFDFA).at(0), QChar(0x0635));
    }

    void caseMappings_data()
    {
        // The mapping travels as int, which Qt's test tables can store without registering the
        // enum as a meta type.
        QTest::addColumn<int>("mapping");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mapped");
        QTest::newRow("upper io") << int(unicodeMaps::Upper) << 0x0451 << 0x0401;
        QTest::newRow("lower IO") << int(unicodeMaps::Lower) << 0x0401 << 0x0451;
        QTest::newRow("upper sharp s unchanged") << int(unicodeMaps::Upper) << 0x00DF << 0x00DF;
        QTest::newRow("lower I dot above") << int(unicodeMaps::Lower) << 0x0130 << 0x0069;
        QTest::newRow("fold capital sharp s") << int(unicodeMaps::Fold) << 0x1E9E << 0x00DF;
        // Here folding parts from lower-casing: the same unit becomes 0x0069 under Lower, so
        // neither mapping can stand in for the other.
        QTest::newRow("fold I dot above unchanged") << int(unicodeMaps::Fold) << 0x0130 << 0x0130;
        QTest::newRow("fold final sigma") << int(unicodeMaps::Fold) << 0x03C2 << 0x03C3;
        QTest::newRow("fold capital sigma") << int(unicodeMaps::Fold) << 0x03A3 << 0x03C3;
        QTest::newRow("title small a") << int(unicodeMaps::Title) << int('a') << int('A');
        // Tells Title from Upper: the small digraph has a title form of its own, 0x01C5, beside
        // the capital 0x01C4. The row for "a" could not show this.
        QTest::newRow("title dz digraph") << int(unicodeMaps::Title) << 0x01C6 << 0x01C5;
        QTest::newRow("upper dz digraph") << int(unicodeMaps::Upper) << 0x01C6 << 0x01C4;
        // Mappings to characters of later Unicode versions are not part of 5.1.
        QTest::newRow("upper turned h, later capital") << int(unicodeMaps::Upper) << 0x0265 << 0x0265;
        QTest::newRow("lower Cherokee, later small") << int(unicodeMaps::Lower) << 0x13A0 << 0x13A0;
        QTest::newRow("upper Georgian, later capital") << int(unicodeMaps::Upper) << 0x10D0 << 0x10D0;
        QTest::newRow("surrogate") << int(unicodeMaps::Upper) << 0xDC00 << 0xDC00;
    }
    void caseMappings()
    {
        QFETCH(int, mapping);
        QFETCH(int, unit);
        QFETCH(int, mapped);
        QCOMPARE(int(unicodeMaps::map(unicodeMaps::Mapping(mapping), quint16(unit))), mapped);
    }

    void cyrillicAlphabetRoundTrips()
    {
        for (quint16 small = 0x0430; small <= 0x045F; ++small) {
            // The capitals lie in two blocks: 0x0430 to 0x044F sit 0x20 above theirs, 0x0450 to
            // 0x045F sit 0x50 above. So 0x0430 gives 0x0410, and 0x0451 gives 0x0401.
            const quint16 capital = small < 0x0450 ? small - 0x20 : small - 0x50;
            QCOMPARE(unicodeMaps::map(unicodeMaps::Upper, small), capital);
            QCOMPARE(unicodeMaps::map(unicodeMaps::Lower, capital), small);
        }
    }

    void keys()
    {
        using unicodeMaps::key;
        QCOMPARE(key(0x0401), key(0x0435)); // Ё and е
        QCOMPARE(key(0x0451), key(0x0415)); // ё and Е
        QCOMPARE(key(0x0419), key(0x0438)); // Й and и
        // The base of this letter is the two units "AE", but the key holds just the first, folded
        // to small.
        QCOMPARE(key(0x00C6), quint32('a')); // Æ
        QVERIFY(key(0x0131) != key('i'));
        // Keys take whole code points beyond 16 bits. Cut to 16 bits, 0x1F600 would become 0xF600,
        // which the next check would notice.
        QCOMPARE(key(0x1F600), quint32(0x1F600));
        QVERIFY(key(0x1F600) != key(0xF600));
    }
};

QTEST_GUILESS_MAIN(tst_UnicodeMaps)
#include "tst_unicodemaps.moc"
