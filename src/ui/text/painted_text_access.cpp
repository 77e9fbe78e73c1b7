/*
 * Gives text that a widget paints itself a place in the accessibility tree. exposePaintedText()
 * files the widget's callback in a table, where the installed factory finds it when Qt asks for
 * the widget's node. That node creates its children on demand, and both kinds of node run the
 * callback again for each count, text or rectangle, so they follow what the widget currently
 * reports.
 */
#include "ui/text/painted_text_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace velandoria {

namespace {

using Pieces = std::function<QList<PaintedText>()>;

QHash<QObject *, Pieces> &exposed()
{
    static QHash<QObject *, Pieces> widgets;
    return widgets;
}

class PieceAccessible : public QAccessibleInterface
{
public:
    PieceAccessible(QWidget *widget, Pieces pieces, int index)
        : m_widget(widget), m_pieces(std::move(pieces)), m_index(index)
    {
    }

    bool isValid() const override { return m_widget && m_index < m_pieces().size(); }
    // A piece has no QObject of its own, so Qt cannot find its node through one; child() registers
    // it by id instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_widget.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_pieces().at(m_index).text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_pieces().at(m_index).rect;
        return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !m_widget || !m_widget->isVisible();
        return state;
    }

private:
    // Becomes null when the widget is destroyed, which turns isValid() false for a node that a
    // client still holds.
    QPointer<QWidget> m_widget;
    Pieces m_pieces;
    int m_index;
};

class PaintedTextAccessible : public QAccessibleWidget
{
public:
    PaintedTextAccessible(QWidget *widget, Pieces pieces) : QAccessibleWidget(widget), m_pieces(std::move(pieces)) {}
    ~PaintedTextAccessible() override
    {
        // child() registered these nodes, so this class has to unregister and delete them.
        for (QAccessible::Id id : std::as_const(m_nodes))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(m_pieces().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Nodes are made in order up to the one asked for, so that position in m_nodes equals
        // piece index: asking for child 3 first makes 0 to 3. The list never shrinks; if pieces
        // disappear, the surplus nodes report themselves invalid and serve again when the pieces
        // return.
        while (m_nodes.size() <= index)
            m_nodes.append(QAccessible::registerAccessibleInterface(
                new PieceAccessible(widget(), m_pieces, int(m_nodes.size()))));
        return QAccessible::accessibleInterface(m_nodes.at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < m_nodes.size(); ++i)
            if (QAccessible::accessibleInterface(m_nodes.at(i)) == child)
                return i;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Coordinates are on the screen, as rect() returns them; where pieces overlap, the first
        // one wins.
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }

private:
    Pieces m_pieces;
    mutable QList<QAccessible::Id> m_nodes;
};

QAccessibleInterface *paintedTextAccessible(const QString &, QObject *object)
{
    const auto found = exposed().constFind(object);
    // Null for a widget that was not exposed lets Qt go on to its other ways of making a node.
    if (found == exposed().cend())
        return nullptr;
    return new PaintedTextAccessible(static_cast<QWidget *>(object), *found);
}

} // namespace

void exposePaintedText(QWidget *widget, std::function<QList<PaintedText>()> pieces)
{
    static const bool installed = [] {
        QAccessible::installFactory(paintedTextAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // Exposing a widget again replaces the callback here, but a node already made keeps its own
    // copy of the earlier one.
    exposed().insert(widget, std::move(pieces));
    // The pointer serves only as a key here. Without the removal, a later object at the same
    // address would be taken for this widget.
    QObject::connect(widget, &QObject::destroyed, [widget] { exposed().remove(widget); });
}

} // namespace velandoria
