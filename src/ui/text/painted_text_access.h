#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace velandoria {

// A piece of text a widget paints itself, where it is drawn in the widget.
struct PaintedText {
    QString text;
    QRect rect;
};

// Lets assistive technology read text that `widget` paints: each piece becomes a child node
// of the static-text role, named after its text. Call it before anything asks for the
// widget's node (before setAccessibleName), since the node is made once.
void exposePaintedText(QWidget *widget, std::function<QList<PaintedText>()> pieces);

} // namespace velandoria
