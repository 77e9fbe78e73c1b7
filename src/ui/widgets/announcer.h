#pragma once

#include <QWidget>

namespace velandoria {

// Has a screen reader speak a message that appears without taking the focus ("Wrong key -
// try again", a completion). It is an empty node of the notification role named after the
// message; each announcement reports it shown, which screen readers speak for that role,
// and raises an alert for bridges that speak alerts.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &message);

signals:
    void announced(const QString &message);
};

} // namespace velandoria
