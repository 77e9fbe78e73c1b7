/*
 * Passes messages to assistive technology through an invisible widget whose accessible name is the
 * message. A factory gives the widget its notification role, and each announcement renames it and
 * then sends the events.
 */
#include "ui/widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velandoria {

namespace {

QAccessibleInterface *announcerAccessible(const QString &, QObject *object)
{
    if (auto *announcer = qobject_cast<Announcer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    // A static initialiser runs once, so further announcers do not install the factory again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(announcerAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Nothing to see: the node only carries the message to assistive technology.
    setGeometry(0, 0, 0, 0);
}

void Announcer::announce(const QString &message)
{
    // The name comes first, since a reader answering the events asks for it. The events are sent
    // even when the same message is repeated.
    setAccessibleName(message);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    emit announced(message);
}

} // namespace velandoria
