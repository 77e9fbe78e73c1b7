#pragma once

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>

struct hb_font_t;

namespace velandoria {

// HarfBuzz over the tables of a raw font, so that the glyphs it gives are the glyphs that
// QRawFont draws. One left-to-right run per call, clusters kept per character.
class GlyphShaper
{
public:
    struct Glyph {
        quint32 id = 0;
        QPointF offset; // from the pen position, y down
        qreal advance = 0;
        qsizetype cluster = 0; // first UTF-16 index of the characters the glyph came from
    };

    explicit GlyphShaper(const QRawFont &font);
    ~GlyphShaper();
    GlyphShaper(const GlyphShaper &) = delete;
    GlyphShaper &operator=(const GlyphShaper &) = delete;

    const QRawFont &font() const { return m_font; }
    bool isValid() const { return m_hbFont != nullptr; }

    // Glyphs in visual order with positions in pixels; their clusters never decrease.
    QList<Glyph> shape(QStringView text) const;

    // HarfBuzz merges the clusters of a syllable, so which character a glyph shows has to be
    // found: for each glyph of `glyphs` (the ids that `cluster` gave in its text), how many
    // characters of the cluster have to be typed before the glyph is typed. A prefix of the
    // cluster, shaped on its own, types the glyphs it produces too, matched by form (see
    // formOf()) in order, provided every longer prefix types them as well; the rest wait for
    // the whole cluster (a ligature of a typed and an untyped character stays untyped).
    // Cached per cluster.
    QList<int> typedAfter(QStringView cluster, const QList<quint32> &glyphs) const;

    // The glyph of a character by the font's character map; 0 when the font lacks it.
    quint32 glyphFor(char32_t codePoint) const;
    QString glyphName(quint32 glyph) const;
    // A glyph and its contextual forms: a letter or a mark can take another shape from the
    // marks that follow it in its syllable (a narrower "န" over "ူ", a wider "ြ" beside "ဲ"),
    // which the font names after the plain glyph with a suffix ("u1014.alt"). The name up to
    // its first dot; a glyph without a name stands for itself.
    QString formOf(quint32 glyph) const;

private:
    QList<quint32> glyphIds(QStringView text) const;

    QRawFont m_font;
    hb_font_t *m_hbFont = nullptr;
    qreal m_scale = 1; // pixels per font unit
    mutable QHash<QString, QList<int>> m_typedAfter;
    mutable QHash<quint32, QString> m_forms;
};

} // namespace velandoria
