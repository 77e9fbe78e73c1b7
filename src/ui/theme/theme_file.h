#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace velandoria {

// The file that keeps the theme between runs: an INI file holding the one setting and
// nothing else. Every write replaces the whole file, so a file that failed to parse or
// held other keys comes out with at most the one key; a write reports success only once
// the new content is on disk. Nothing here fails loudly: a file that cannot be read
// reads as empty, one that cannot be written says so and the run goes on.
class ThemeFile
{
public:
    // Replaces the file at `path` with `content`; true only when it is on disk.
    using Writer = std::function<bool(const QString &path, const QByteArray &content)>;

    explicit ThemeFile(QString path, Writer writer = saveWholeFile);

    struct Contents {
        std::optional<QString> value; // the setting, when the file parsed and holds it
        bool clean = true;            // parsed, and holds no other key (or no file at all)
    };
    Contents read() const;
    // The file then holds the setting with `value` and nothing else.
    bool write(const QString &value) const;
    // The file then holds no setting at all.
    bool clear() const;

    const QString &path() const { return m_path; }

    // The program's writer: the folder is made if missing, and the content goes to a
    // temporary file that replaces the old one only once it is complete (QSaveFile).
    static bool saveWholeFile(const QString &path, const QByteArray &content);
    // What a file holding only the setting with `value` contains.
    static QByteArray contentFor(const QString &value);

private:
    QString m_path;
    Writer m_writer;
};

} // namespace velandoria
