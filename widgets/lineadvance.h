#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <map>
#include <memory>

struct hb_buffer_t;

// The advance of one-line texts in one font, always the one
// QFontMetricsF::horizontalAdvance gives. A text of one run (Latin, Greek or
// Cyrillic letters of one script, with digits, spaces and punctuation) whose
// glyphs are all in the font's own face is shaped here, through the face's
// shaper as Qt's text engine would shape it, without the engine's work for
// each text; any other text, or any font with spacing, case or shaping
// settings of its own, is measured by Qt.
class LineAdvance
{
public:
    explicit LineAdvance(const QFont &font);
    ~LineAdvance();
    LineAdvance(const LineAdvance &) = delete;
    LineAdvance &operator=(const LineAdvance &) = delete;

    qreal of(const QString &text);
    // The whole pixels a laid-out line of the text takes: its advance and
    // what its last glyph overhangs it, as QTextLine::naturalTextWidth gives
    // it; -1 for a text not shaped here or ending in white space. The script
    // of the text's run goes to `script`.
    int lineWidth(const QString &text, int *script = nullptr);
    // Whether the text is shaped here rather than by Qt's text engine.
    bool shapesDirectly(const QString &text);

    // What is kept of the face that shapes one script's runs.
    struct Face;

private:
    // The script Qt's text engine gives the text's one item, or -1 when the
    // engine would cut it into several items or measure it another way.
    int runScript(const QString &text) const;
    // The face of the script's runs while it holds every glyph of the text.
    Face *faceFor(int script, const QString &text);
    // The face that shaped the text, its advance in 26.6 fixed point and the
    // first glyph of its last character's cluster; null when the text is left
    // to Qt.
    Face *shape(const QString &text, qint64 *advance, uint *lastGlyph);

    QFont font;
    QFontMetricsF metrics;
    bool plainFont = false;
    hb_buffer_t *buffer = nullptr;
    std::map<int, std::unique_ptr<Face>> faces;
};
