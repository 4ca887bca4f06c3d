#include "widgets/lineadvance.h"

#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qharfbuzzng_p.h>

#include <harfbuzz/hb.h>

#include <climits>
#include <vector>

// The face of one script's runs: Qt's shaping font of the engine, and a font
// over it answering glyph and advance questions from what it asked the Qt
// font once (asking Qt costs more than the shaping itself).
struct LineAdvance::Face
{
    ~Face()
    {
        if (plan)
            hb_shape_plan_destroy(plan);
        if (cached)
            hb_font_destroy(cached);
        if (qt)
            hb_font_destroy(qt);
    }
    void reset(hb_font_t *font);
    // The face's plan for the buffer's properties and the features.
    hb_shape_plan_t *planFor(const hb_buffer_t *buffer, const hb_feature_t &kerning);
    glyph_t glyphOf(ushort u)
    {
        uint32_t &known = glyphs[u];
        if (known == 0) {
            hb_codepoint_t glyph = 0;
            if (!hb_font_get_nominal_glyph(qt, u, &glyph))
                glyph = 0;
            known = glyph + 1;
        }
        return known - 1;
    }
    int overhangOf(glyph_t glyph);

    hb_font_t *qt = nullptr;
    hb_font_t *cached = nullptr;
    // Glyph + 1 of each character below 0x530, 0 when not asked yet.
    std::vector<uint32_t> glyphs;
    std::vector<hb_position_t> advances;
    // What a last glyph overhangs its advance, in 26.6 fixed point.
    QHash<glyph_t, int> overhangs;
    QFontEngine *engine = nullptr;
    int script = QChar::Script_Common;
    hb_shape_plan_t *plan = nullptr;
    hb_segment_properties_t planProperties = HB_SEGMENT_PROPERTIES_DEFAULT;
    unsigned int planKerning = 0;
};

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
// no control, soft hyphen or combining mark, nothing from Armenian on. Each
// character below 0x530 has its kind: 0 not plain, 1 of no script of its own
// (common or inherited), else its script.
const quint8 *runKinds()
{
    static const std::vector<quint8> kinds = [] {
        std::vector<quint8> made(heldBelow, 0);
        for (ushort u = 0x20; u < heldBelow; ++u) {
            if ((u >= 0x7f && u < 0xa0) || u == 0xad || (u >= 0x300 && u < 0x370) || (u >= 0x483 && u < 0x48a))
                continue;
            const int script = QChar::script(uint(u));
            made[u] = script <= QChar::Script_Common ? 1 : quint8(script);
        }
        return made;
    }();
    return kinds.data();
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

hb_bool_t cachedGlyph(hb_font_t *, void *data, hb_codepoint_t unicode, hb_codepoint_t *glyph, void *)
{
    auto *face = static_cast<LineAdvance::Face *>(data);
    if (unicode < heldBelow)
        *glyph = face->glyphOf(ushort(unicode));
    else if (!hb_font_get_nominal_glyph(face->qt, unicode, glyph))
        *glyph = 0;
    return *glyph != 0;
}

void cachedAdvances(hb_font_t *, void *data, unsigned int count, const hb_codepoint_t *glyph, unsigned int glyphStride,
                    hb_position_t *advance, unsigned int advanceStride, void *)
{
    auto *face = static_cast<LineAdvance::Face *>(data);
    for (unsigned int i = 0; i < count; ++i) {
        if (*glyph >= face->advances.size())
            face->advances.resize(*glyph + 1, INT_MIN);
        hb_position_t &known = face->advances[*glyph];
        if (known == INT_MIN)
            known = hb_font_get_glyph_h_advance(face->qt, *glyph);
        *advance = known;
        glyph = reinterpret_cast<const hb_codepoint_t *>(reinterpret_cast<const char *>(glyph) + glyphStride);
        advance = reinterpret_cast<hb_position_t *>(reinterpret_cast<char *>(advance) + advanceStride);
    }
}

hb_font_funcs_t *cachedFuncs()
{
    static hb_font_funcs_t *funcs = [] {
        hb_font_funcs_t *made = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(made, cachedGlyph, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advances_func(made, cachedAdvances, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

} // namespace

// Everything else (kerning, extents, variations) the cached font leaves to
// Qt's font, its parent.
void LineAdvance::Face::reset(hb_font_t *font)
{
    if (plan)
        hb_shape_plan_destroy(plan);
    plan = nullptr;
    if (cached)
        hb_font_destroy(cached);
    if (qt)
        hb_font_destroy(qt);
    // Held so that a font Qt dropped is never mistaken for a new one.
    qt = hb_font_reference(font);
    cached = hb_font_create_sub_font(qt);
    hb_font_set_funcs(cached, cachedFuncs(), this, nullptr);
    glyphs.assign(heldBelow, 0);
    advances.clear();
    overhangs.clear();
}

hb_shape_plan_t *LineAdvance::Face::planFor(const hb_buffer_t *buffer, const hb_feature_t &kerning)
{
    hb_segment_properties_t properties;
    hb_buffer_get_segment_properties(buffer, &properties);
    if (!plan || planKerning != kerning.value || !hb_segment_properties_equal(&properties, &planProperties)) {
        if (plan)
            hb_shape_plan_destroy(plan);
        // The face's own cache would give the same plan at every text.
        plan = hb_shape_plan_create_cached(hb_font_get_face(cached), &properties, &kerning, 1, nullptr);
        planProperties = properties;
        planKerning = kerning.value;
    }
    return plan;
}

int LineAdvance::Face::overhangOf(glyph_t glyph)
{
    auto known = overhangs.constFind(glyph);
    if (known == overhangs.constEnd()) {
        qreal right = 0;
        engine->getGlyphBearings(glyph, nullptr, &right);
        known = overhangs.insert(glyph, -qMin(QFixed::fromReal(right), QFixed(0)).value());
    }
    return *known;
}

LineAdvance::LineAdvance(const QFont &measured) : font(measured), metrics(measured)
{
    const QFontPrivate *d = QFontPrivate::get(font);
    plainFont = engineUsesHarfbuzz() && d->letterSpacing == 0 && d->wordSpacing == 0
                && font.capitalization() == QFont::MixedCase && !(font.styleStrategy() & QFont::PreferNoShaping);
}

LineAdvance::~LineAdvance()
{
    faces.clear();
    if (buffer)
        hb_buffer_destroy(buffer);
}

qreal LineAdvance::of(const QString &text)
{
    qint64 advance = 0;
    uint last = 0;
    return shape(text, &advance, &last) ? advance / 64.0 : metrics.horizontalAdvance(text);
}

int LineAdvance::lineWidth(const QString &text, int *script)
{
    qint64 advance = 0;
    uint last = 0;
    // Trailing white space is left out of a laid-out line's width.
    Face *face = text.isEmpty() || text.back().isSpace() ? nullptr : shape(text, &advance, &last);
    if (!face)
        return -1;
    if (script)
        *script = face->script;
    // A laid-out line also holds what its last glyph overhangs on the right.
    return int((advance + face->overhangOf(last) + 63) / 64);
}

bool LineAdvance::shapesDirectly(const QString &text)
{
    qint64 advance = 0;
    uint last = 0;
    return shape(text, &advance, &last);
}

int LineAdvance::runScript(const QString &text) const
{
    if (!plainFont || text.isEmpty() || text.size() > maxRun)
        return -1;
    const quint8 *kinds = runKinds();
    int script = QChar::Script_Common;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const int kind = u < heldBelow ? kinds[u] : 0;
        if (kind == 0)
            return -1;
        // Common and inherited characters join the run's script.
        if (kind == 1)
            continue;
        if (script == QChar::Script_Common)
            script = kind;
        else if (kind != script)
            return -1;
    }
    return script;
}

LineAdvance::Face *LineAdvance::faceFor(int script, const QString &text)
{
    QFontEngine *engine = faceEngine(font, script);
    hb_font_t *qt = engine ? hb_qt_font_get_for_engine(engine) : nullptr;
    if (!qt)
        return nullptr;
    std::unique_ptr<Face> &face = faces[script];
    if (!face) {
        face = std::make_unique<Face>();
        face->script = script;
    }
    // The font cache may have made the engine anew.
    if (face->qt != qt)
        face->reset(qt);
    face->engine = engine;
    for (const QChar c : text) {
        if (face->glyphOf(c.unicode()) == 0)
            return nullptr;
    }
    return face.get();
}

// As the text engine shapes one item of one face: the same buffer settings
// and features, each advance rounded where the face has no sub-pixel
// positions, the advances added up in 26.6 fixed point.
LineAdvance::Face *LineAdvance::shape(const QString &text, qint64 *advance, uint *lastGlyph)
{
    const int script = runScript(text);
    Face *face = script >= 0 ? faceFor(script, text) : nullptr;
    if (!face)
        return nullptr;
    QFontEngine *engine = face->engine;
    if (!buffer) {
        buffer = hb_buffer_create();
        // Clearing the contents keeps them.
        hb_buffer_set_unicode_funcs(buffer, hb_qt_get_unicode_funcs());
    }
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), text.size(), 0, text.size());
    hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
    props.direction = HB_DIRECTION_LTR;
    props.script = hb_qt_script_to_script(QChar::Script(script));
    hb_buffer_set_segment_properties(buffer, &props);
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_flags(buffer, engine->symbol ? HB_BUFFER_FLAG_PRESERVE_DEFAULT_IGNORABLES : HB_BUFFER_FLAG_DEFAULT);
    // Qt's font gives the advances the cached font keeps: plain ones.
    hb_qt_font_set_use_design_metrics(face->qt, 0);
    const hb_feature_t kerning = {HB_TAG('k', 'e', 'r', 'n'), font.kerning() ? 1u : 0u, 0, uint(-1)};
    if (!hb_shape_plan_execute(face->planFor(buffer, kerning), face->cached, buffer, &kerning, 1))
        return nullptr;
    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    if (count == 0)
        return nullptr;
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
    return face;
}
