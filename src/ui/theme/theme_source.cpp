/*
 * Ties a theme to a widget tree by hanging a hidden link object among the root's children. A
 * lookup climbs from a widget through its parents until it meets such a link, and a theme change
 * repaints the root.
 */
#include "ui/theme/theme_source.h"

#include <QPointer>
#include <QWidget>

namespace velandoria {

namespace {

// Marks the widget it belongs to as the root of a theme source.
class ThemeLink : public QObject
{
    Q_OBJECT
public:
    ThemeLink(ThemeSource *source, QWidget *root) : QObject(root), source(source) {}
    // Guarded, because the root may outlive the source; a link whose source is gone still ends the
    // search, with null.
    QPointer<ThemeSource> source;
};

} // namespace

ThemeSource::ThemeSource(Theme theme, bool desktopPrefersDark, QObject *parent)
    : QObject(parent), m_theme(theme), m_desktopDark(desktopPrefersDark)
{
}

void ThemeSource::setTheme(Theme theme)
{
    if (theme == m_theme)
        return;
    m_theme = theme;
    emit changed(theme);
}

void ThemeSource::installOn(QWidget *root)
{
    for (QObject *child : root->children())
        if (auto *link = qobject_cast<ThemeLink *>(child))
            delete link;
    // The link is also the connection's context, so deleting it or the root ends the repainting.
    auto *link = new ThemeLink(this, root);
    // Repainting the root repaints every widget inside it.
    connect(this, &ThemeSource::changed, link, [root] { root->update(); });
}

ThemeSource *ThemeSource::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        for (QObject *child : w->children())
            if (auto *link = qobject_cast<ThemeLink *>(child))
                return link->source;
    return nullptr;
}

Theme themeOf(const QWidget *widget)
{
    const ThemeSource *source = ThemeSource::of(widget);
    return source ? source->theme() : Theme::Light;
}

} // namespace velandoria

#include "theme_source.moc"
