/*
 * Reads the stored theme out of a small INI file and replaces that file as a whole. Reading goes
 * through QSettings, while writing builds the text by hand and passes it to the injected writer,
 * so both sides must agree on the key and the format.
 */
#include "ui/theme/theme_file.h"

#include "ui/theme/theme_setting.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

namespace velandoria {

ThemeFile::ThemeFile(QString path, Writer writer) : m_path(std::move(path)), m_writer(std::move(writer)) {}

ThemeFile::Contents ThemeFile::read() const
{
    const QFileInfo file(m_path);
    if (!file.exists())
        return {};
    // A folder or a file without read permission counts as not clean, unlike a missing file.
    if (!file.isFile() || !file.isReadable())
        return {std::nullopt, false};
    const QSettings settings(m_path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {std::nullopt, false}; // a half-parsed file is not trusted
    const QString key = kThemeSettingKey.toString();
    const QStringList keys = settings.allKeys();
    Contents contents;
    // Judged apart from the value: a file with an extra key still yields its theme, but with clean
    // false.
    contents.clean = keys.isEmpty() || keys == QStringList{key};
    const QVariant value = settings.value(key);
    if (value.isValid())
        contents.value = value.toString();
    return contents;
}

bool ThemeFile::write(const QString &value) const
{
    return m_writer && m_writer(m_path, contentFor(value));
}

bool ThemeFile::clear() const
{
    return m_writer && m_writer(m_path, QByteArray());
}

bool ThemeFile::saveWholeFile(const QString &path, const QByteArray &content)
{
    // QSaveFile makes no folders, so this must come first.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray ThemeFile::contentFor(const QString &value)
{
    // QSettings reads keys under [General] without a group prefix, so "dark" written here is found
    // again as plain velandoria-theme.
    return "[General]\n" + kThemeSettingKey.toString().toUtf8() + '=' + value.toUtf8() + '\n';
}

} // namespace velandoria
