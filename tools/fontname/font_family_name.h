#pragma once

#include <QByteArray>
#include <QString>

namespace velandoria {

struct RenamedFont
{
    QByteArray font;   // empty on failure
    QString error;     // empty on success
};

// Gives a TrueType or OpenType font (not a collection) another family name. In the
// `name` table the family (IDs 1 and 16) becomes `family`, the full name (4) `family`
// followed by the subfamily unless that is "Regular", the PostScript name (6)
// `family`-subfamily without blanks, and the unique identifier (3) the PostScript name
// and the version (5). Records of other IDs and every other table keep their bytes; a
// digital signature, which the change breaks, is left out. The tables are laid out
// again on four-byte boundaries with fresh table checksums and head.checkSumAdjustment.
// `family` must be ASCII, as the PostScript name requires.
RenamedFont renameFontFamily(const QByteArray &font, const QString &family);

} // namespace velandoria
