#include "widgets/lineadvance.h"

#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qharfbuzzng_p.h>

#include <harfbuzz/hb.h>

namespace {

// Qt's text engine cuts longer runs into items shaped apart.
const int maxRun = 4000;
const ushort heldBelow = 0x530;

bool engineUsesHarfbuzz()
{
    static const bool used = qgetenv("QT_HARFBUZZ") != "old";
    return used;
}

// Characters the text engine measures as they are in one left-to-right run:
// no control, soft hyphen or combining mark, nothing from Armenian on.
bool plainCharacter(ushort u)
{
    return u >= 0x20 && !(u >= 0x7f && u < 0xa0) && u != 0xad && !(u >= 0x300 && u < 0x370)
           && !(u >= 0x483 && u < 0x48a) && u < heldBelow;
}

QFontEngine *faceEngine(const QFont &font, int script)
{
    QFontEngine *engine = QFontPrivate::get(font)->engineForScript(script);
    if (engine && engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti *>(engine)->engine(0);
    if (!engine || engine->type() == QFontEngine::Box)
        return nullptr;
    return engine;
}

} // namespace

LineAdvance::LineAdvance(const QFont &measured) : font(measured), metrics(measured)
{
    const QFontPrivate *d = QFontPrivate::get(font);
    plainFont = engineUsesHarfbuzz() && d->letterSpacing == 0 && d->wordSpacing == 0
                && font.capitalization() == QFont::MixedCase && !(font.styleStrategy() & QFont::PreferNoShaping);
}

LineAdvance::~LineAdvance()
{
    if (buffer)
        hb_buffer_destroy(buffer);
}

qreal LineAdvance::of(const QString &text)
{
    int script = 0;
    qint64 advance = 0;
    uint last = 0;
    return shape(text, &script, &advance, &last) ? advance / 64.0 : metrics.horizontalAdvance(text);
}

int LineAdvance::lineWidth(const QString &text, int *runScript)
{
    int script = 0;
    qint64 advance = 0;
    uint last = 0;
    // Trailing white space is left out of a laid-out line's width.
    if (text.isEmpty() || text.back().isSpace() || !shape(text, &script, &advance, &last))
        return -1;
    if (runScript)
        *runScript = script;
    // A laid-out line also holds what its last glyph overhangs on the right.
    const quint64 key = (quint64(script) << 32) | last;
    auto overhang = overhangs.constFind(key);
    if (overhang == overhangs.constEnd()) {
        qreal right = 0;
        faceEngine(font, script)->getGlyphBearings(last, nullptr, &right);
        overhang = overhangs.insert(key, -qMin(QFixed::fromReal(right), QFixed(0)).value());
    }
    return int((advance + *overhang + 63) / 64);
}

bool LineAdvance::shapesDirectly(const QString &text)
{
    int script = 0;
    qint64 advance = 0;
    uint last = 0;
    return shape(text, &script, &advance, &last);
}

int LineAdvance::runScript(const QString &text) const
{
    if (!plainFont || text.isEmpty() || text.size() > maxRun)
        return -1;
    int script = QChar::Script_Common;
    for (const QChar c : text) {
        if (!plainCharacter(c.unicode()))
            return -1;
        // Common and inherited characters join the run's script.
        const int own = c.script();
        if (own <= QChar::Script_Common)
            continue;
        if (script == QChar::Script_Common)
            script = own;
        else if (own != script)
            return -1;
    }
    return script;
}

bool LineAdvance::faceHolds(int script, const QString &text)
{
    QVector<quint8> &known = held[script];
    if (known.isEmpty())
        known.fill(0, heldBelow);
    QFontEngine *engine = nullptr;
    for (const QChar c : text) {
        quint8 &state = known[c.unicode()];
        if (state == 0) {
            if (!engine)
                engine = faceEngine(font, script);
            if (!engine)
                return false;
            state = engine->glyphIndex(c.unicode()) != 0 ? 1 : 2;
        }
        if (state != 1)
            return false;
    }
    return true;
}

// As the text engine shapes one item of one face: the same buffer settings
// and features, each advance rounded where the face has no sub-pixel
// positions, the advances added up in 26.6 fixed point.
bool LineAdvance::shape(const QString &text, int *script, qint64 *advance, uint *lastGlyph)
{
    *script = runScript(text);
    if (*script < 0 || !faceHolds(*script, text))
        return false;
    QFontEngine *engine = faceEngine(font, *script);
    hb_font_t *face = engine ? hb_qt_font_get_for_engine(engine) : nullptr;
    if (!face)
        return false;
    if (!buffer)
        buffer = hb_buffer_create();
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_unicode_funcs(buffer, hb_qt_get_unicode_funcs());
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), text.size(), 0, text.size());
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = HB_DIRECTION_LTR;
    props.script = hb_qt_script_to_script(QChar::Script(*script));
    hb_buffer_set_segment_properties(buffer, &props);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_flags(buffer, engine->symbol ? HB_BUFFER_FLAG_PRESERVE_DEFAULT_IGNORABLES : HB_BUFFER_FLAG_DEFAULT);
    hb_qt_font_set_use_design_metrics(face, 0);
    const hb_feature_t kerning = {HB_TAG('k', 'e', 'r', 'n'), font.kerning() ? 1u : 0u, 0, uint(-1)};
    if (!hb_shape_full(face, buffer, &kerning, 1, nullptr))
        return false;
    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    if (count == 0)
        return false;
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    const bool whole = !engine->supportsSubPixelPositions() || (engine->fontDef.styleStrategy & QFont::ForceIntegerMetrics);
QT_WARNING_POP
    qint64 sum = 0;
    for (unsigned int i = 0; i < count; ++i)
        sum += whole ? QFixed::fromFixed(positions[i].x_advance).round().value() : positions[i].x_advance;
    unsigned int last = count - 1;
    while (last > 0 && infos[last - 1].cluster == infos[count - 1].cluster)
        --last;
    *advance = sum;
    *lastGlyph = infos[last].codepoint;
    return true;
}
