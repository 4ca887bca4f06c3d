// The text shown for stored values: structureLookups::displayValue over
// 1,000,000 values of each kind beside the bare Qt conversion of the same
// values (QLocale::toString for numbers, QDate::fromJulianDay(...).toString
// for dates, QTime(hours, minutes).toString for times, QString replace and
// remove for multiple choices). QTime::fromString with the "HHmm" format is
// left out of the reference: it alone takes some 14 s per million values.
// Runs under a locale with blank grouping and comma decimals.

#include "core/enums.h"
#include "core/uiprefs.h"
#include "designer/structure/structurelookups.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Checks and times the conversion of stored values into shown texts. Each generator makes a list
// of raw values of one kind, and runCase() sends it through displayValue() and through a plain Qt
// conversion in alternating passes. The two result lists have to be equal before a time is
// printed, so a change in formatting makes the program fail. fill() supplies the objects and
// fields that the lookups work on.
const int Count = 1000000;
const int Repeats = 5;

// Goods (1): 1 Price (number, 2 decimals). Stock (2): 1 Amount (number, 2
// decimals), 2 Day, 3 Opens, 4 Colours (multiple choice), 5 Item -> Goods.
void fill(omStructure &structure)
{
    auto *goods = new omObject(1, QStringLiteral("Goods"), 1);
    auto *price = static_cast<omNumberField *>(omField::create(Enums::FT_Number, 1, QStringLiteral("Price")));
    price->decimals = 2;
    goods->fields << price;
    structure.objects << goods;

    auto *stock = new omObject(2, QStringLiteral("Stock"), 1);
    auto *amount = static_cast<omNumberField *>(omField::create(Enums::FT_Number, 1, QStringLiteral("Amount")));
    amount->decimals = 2;
    stock->fields << amount << omField::create(Enums::FT_Date, 2, QStringLiteral("Day"))
                  << omField::create(Enums::FT_Time, 3, QStringLiteral("Opens"))
                  << omField::create(Enums::FT_Combi, 4, QStringLiteral("Colours"));
    // Goods has a single field, a number with 2 decimals, so main() expects a value of this link
    // to be shown like a plain number.
    auto *item = static_cast<omObjLinkField *>(omField::create(Enums::FT_Object, 5, QStringLiteral("Item")));
    item->linkedObjectId = 1;
    stock->fields << item;
    structure.objects << stock;
}

QStringList numbers()
{
    QStringList values;
    values.reserve(Count);
    // The product stays below 37 million and fits an int. The fraction is not padded: i = 5 gives
    // "185.5", which is shown with two decimals as 185,50.
    for (int i = 0; i < Count; ++i)
        values << QStringLiteral("%1.%2").arg(i * 37 % 10000000).arg(i % 100);
    return values;
}

QStringList dates()
{
    QStringList values;
    values.reserve(Count);
    // The days run from May 1968 to July 2050 and repeat after 30,000 values.
    for (int i = 0; i < Count; ++i)
        values << QString::number(2440000 + i % 30000);
    return values;
}

QStringList times()
{
    QStringList values;
    values.reserve(Count);
    // Both parts are padded to two digits, because the reference cuts the text by position: i = 65
    // gives "1705", read as 17 and 05.
    for (int i = 0; i < Count; ++i)
        values << QStringLiteral("%1%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
    return values;
}

QStringList choices()
{
    const QStringList words = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue"),
                               QStringLiteral("white")};
    QStringList values;
    values.reserve(Count);
    // Each choice stands between its own pair of # signs, and i % 3 adds up to two more: i = 0
    // gives "#red#", i = 1 gives "#green##blue#".
    for (int i = 0; i < Count; ++i) {
        QString value = QLatin1Char('#') + words.at(i % 4) + QLatin1Char('#');
        for (int more = 0; more < i % 3; ++more)
            value += QLatin1Char('#') + words.at((i + more + 1) % 4) + QLatin1Char('#');
        values << value;
    }
    return values;
}

using Convert = std::function<QString(const QString &)>;

// Milliseconds for one pass; the texts are kept so the work is not dropped.
double timed(const QStringList &values, const Convert &convert, QStringList &out)
{
    // Dropping the texts of the previous pass and reserving room happen before the clock starts,
    // so neither counts as conversion.
    out.clear();
    out.reserve(values.size());
    QElapsedTimer timer;
    timer.start();
    for (const QString &value : values)
        out << convert(value);
    return timer.nsecsElapsed() / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. Five times give the third smallest;
// the list must not be empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

bool runCase(const char *name, const QStringList &values, const Convert &ours, const Convert &reference)
{
    QList<double> oursMs;
    QList<double> referenceMs;
    QStringList oursOut;
    QStringList referenceOut;
    for (int r = 0; r < Repeats; ++r) {
        oursMs << timed(values, ours, oursOut);
        referenceMs << timed(values, reference, referenceOut);
    }
    // Each pass replaces the texts of the one before, so this compares the last round. Only the
    // first difference is reported, and the case then prints no times.
    if (oursOut != referenceOut) {
        for (int i = 0; i < values.size(); ++i)
            if (oursOut.at(i) != referenceOut.at(i)) {
                std::fprintf(stderr, "%s: \"%s\" shows \"%s\", the reference \"%s\"\n", name,
                             qPrintable(values.at(i)), qPrintable(oursOut.at(i)),
                             qPrintable(referenceOut.at(i)));
                break;
            }
        return false;
    }
    const double mine = median(oursMs);
    const double theirs = median(referenceMs);
    std::printf("%-18s %10.1f %14.1f %7.2f\n", name, mine, theirs, theirs > 0 ? mine / theirs : 0.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Has to precede the default-constructed QLocale below, which takes over the default that is
    // set at that moment.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy");
    omStructure structure;
    fill(structure);
    const structureLookups lookups(structure);
    omObject *stock = lookups.objById(2);
    const auto shown = [&](int fieldId) {
        omField *field = omObject::fieldById(stock, fieldId);
        // The field pointer is captured by value because it is a local of the outer lambda and the
        // returned function outlives that call. The lookups are captured by reference and live
        // until main() ends.
        return Convert([&lookups, stock, field](const QString &value) {
            return lookups.displayValue(value, stock, field, false, false);
        });
    };
    const QLocale locale;
    const QString dateFormat = uiPrefs::dateFormat;
    const Convert number = [&locale](const QString &value) {
        return locale.toString(value.toDouble(), 'f', 2);
    };

    std::printf("%-18s %10s %14s %7s\n", "case", "ours_ms", "reference_ms", "ratio");
    bool ok = runCase("number", numbers(), shown(1), number);
    // The call stands before "&& ok", so a case still runs after an earlier one has failed, and
    // the exit code reports a failure of any of them.
    ok = runCase("date", dates(), shown(2), [&dateFormat](const QString &value) {
             return QDate::fromJulianDay(value.toLongLong()).toString(dateFormat);
         }) && ok;
    ok = runCase("time", times(), shown(3), [](const QString &value) {
             return QTime(value.leftRef(2).toInt(), value.midRef(2).toInt()).toString(QStringLiteral("HH:mm"));
         }) && ok;
    ok = runCase("object_link", numbers(), shown(5), number) && ok;
    // Replacing "##" has to come first: "#green##blue#" becomes "#green, blue#" and then "green,
    // blue". Removing the single signs first would run the words together. The copy is needed
    // because replace() changes its string.
    ok = runCase("multiple_choice", choices(), shown(4), [](const QString &value) {
             return QString(value).replace(QLatin1String("##"), QLatin1String(", ")).remove(QLatin1Char('#'));
         }) && ok;
    return ok ? 0 : 1;
}
