#include "ui/text/glyph_shaper.h"

#include <QMutex>

#include <hb.h>

#include <map>
#include <memory>

namespace velandoria {

namespace {

// HarfBuzz asks for one table at a time; QRawFont hands out copies of them.
hb_blob_t *referenceTable(hb_face_t *, hb_tag_t tag, void *userData)
{
    const auto *font = static_cast<const QRawFont *>(userData);
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto *bytes = new QByteArray(font->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), unsigned(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                          [](void *data) { delete static_cast<QByteArray *>(data); });
}

struct Buffer {
    hb_buffer_t *buffer = hb_buffer_create();
    ~Buffer() { hb_buffer_destroy(buffer); }
};

void shapeInto(hb_font_t *font, hb_buffer_t *buffer, QStringView text)
{
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    // A mark that the shaper or the font finds out of order ("ၤ" then "ၣ်" in a lesson) is
    // drawn as written, not after a dotted circle standing in for a base. The Karen font
    // inserts such circles itself unless its feature "dotc" is off.
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    static const hb_feature_t noDottedCircles = {HB_TAG('d', 'o', 't', 'c'), 0, HB_FEATURE_GLOBAL_START,
                                                 HB_FEATURE_GLOBAL_END};
    hb_shape(font, buffer, &noDottedCircles, 1);
}

} // namespace

GlyphShaper::GlyphShaper(const QRawFont &font) : m_font(font)
{
    if (!m_font.isValid())
        return;
    // HarfBuzz shapes in font units here, so one face and font serve every size of a font:
    // its tables (and the Graphite face made from them, about 1.5 MB for the Karen font) are
    // read once, not again for each size a screen draws in. Kept until the program ends
    // (a program uses a handful of faces), each shaper holding a reference of its own.
    struct Release {
        void operator()(hb_font_t *font) const { hb_font_destroy(font); }
    };
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<hb_font_t, Release>> fonts;
    // A face is known by its header and name tables (the header holds its checksum).
    const QString key = QString::number(qHash(m_font.fontTable("head"))) + QLatin1Char('/')
                        + QString::number(qHash(m_font.fontTable("name")));
    QMutexLocker lock(&mutex);
    auto &shared = fonts[key];
    if (!shared) {
        hb_face_t *face = hb_face_create_for_tables(referenceTable, new QRawFont(m_font),
                                                    [](void *data) { delete static_cast<QRawFont *>(data); });
        const unsigned upem = hb_face_get_upem(face);
        shared.reset(hb_font_create(face));
        hb_font_set_scale(shared.get(), int(upem), int(upem));
        hb_face_destroy(face); // the font holds it
    }
    m_hbFont = hb_font_reference(shared.get());
    m_scale = m_font.pixelSize() / qreal(hb_face_get_upem(hb_font_get_face(m_hbFont)));
}

GlyphShaper::~GlyphShaper()
{
    hb_font_destroy(m_hbFont);
}

QList<GlyphShaper::Glyph> GlyphShaper::shape(QStringView text) const
{
    QList<Glyph> glyphs;
    if (!m_hbFont || text.isEmpty())
        return glyphs;
    Buffer b;
    shapeInto(m_hbFont, b.buffer, text);
    unsigned count = 0;
    const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(b.buffer, &count);
    const hb_glyph_position_t *position = hb_buffer_get_glyph_positions(b.buffer, nullptr);
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.append({info[i].codepoint, QPointF(position[i].x_offset * m_scale, -position[i].y_offset * m_scale),
                       position[i].x_advance * m_scale, qsizetype(info[i].cluster)});
    return glyphs;
}

QList<quint32> GlyphShaper::glyphIds(QStringView text) const
{
    QList<quint32> ids;
    for (const Glyph &glyph : shape(text))
        ids.append(glyph.id);
    return ids;
}

QList<int> GlyphShaper::typedAfter(QStringView cluster, const QList<quint32> &glyphs) const
{
    const int length = int(cluster.size());
    if (length <= 1)
        return QList<int>(glyphs.size(), length);
    QString key = cluster.toString();
    key.append(QChar(0));
    for (quint32 id : glyphs)
        key.append(QChar(char16_t(id & 0xffff))).append(QChar(char16_t(id >> 16)));
    if (const auto found = m_typedAfter.constFind(key); found != m_typedAfter.cend())
        return *found;

    QList<int> after(glyphs.size(), length);
    QList<bool> matched(glyphs.size());
    for (int prefix = length - 1; prefix >= 1; --prefix) {
        if (cluster[prefix].isLowSurrogate()) {
            // No typed text ends inside a surrogate pair: typed here is typed one further.
            for (int &a : after)
                a = a == prefix + 1 ? prefix : a;
            continue;
        }
        // Match the prefix's glyphs into the cluster's, by form and in order; glyphs of the
        // prefix that the cluster lacks (a dotted circle before a lone mark) are passed over.
        matched.fill(false);
        qsizetype next = 0;
        for (quint32 id : glyphIds(cluster.first(prefix))) {
            const QString form = formOf(id);
            for (qsizetype j = next; j < glyphs.size(); ++j) {
                if (glyphs[j] == id || formOf(glyphs[j]) == form) {
                    matched[j] = true;
                    next = j + 1;
                    break;
                }
            }
        }
        for (qsizetype j = 0; j < glyphs.size(); ++j)
            if (matched[j] && after[j] == prefix + 1)
                after[j] = prefix;
    }
    m_typedAfter.insert(key, after);
    return after;
}

quint32 GlyphShaper::glyphFor(char32_t codePoint) const
{
    hb_codepoint_t glyph = 0;
    if (m_hbFont && hb_font_get_nominal_glyph(m_hbFont, codePoint, &glyph))
        return glyph;
    return 0;
}

QString GlyphShaper::formOf(quint32 glyph) const
{
    if (const auto found = m_forms.constFind(glyph); found != m_forms.cend())
        return *found;
    const QString name = glyphName(glyph);
    const QString form = name.startsWith(u"gid") ? name : name.section(u'.', 0, 0);
    m_forms.insert(glyph, form);
    return form;
}

QString GlyphShaper::glyphName(quint32 glyph) const
{
    char name[64] = {};
    if (m_hbFont && hb_font_get_glyph_name(m_hbFont, glyph, name, sizeof name))
        return QString::fromLatin1(name);
    return QStringLiteral("gid%1").arg(glyph);
}

} // namespace velandoria
