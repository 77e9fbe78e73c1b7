#pragma once

#include "ui/game/game_card.h"

#include <QStringList>

namespace velandoria {

// The numbered items of a "How to Play" card: a grid of number tiles with a sentence each.
struct HowToLook {
    int columns = 3;
    qreal columnGap = 8;
    qreal rowGap = 8;
    bool stacked = false; // the tile above a centred sentence, else the tile at its left
    qreal tileGap = 8;    // between the tile and its sentence
    qreal tileSize = 28;
    BoxLook tile;
    TextStyle number;
    TextStyle text; // wrapped between words
};

// A "How to Play" card: the card's header over the items numbered from 1, in rows of the
// look's columns. Its height follows its width, as the sentences wrap.
class HowToCard : public GameCard
{
    Q_OBJECT
public:
    HowToCard(const GameCardLook &card, const HowToLook &items, const QString &title, const VectorIcon *icon,
              QStringList sentences, QWidget *parent = nullptr);

    void setItemsLook(const HowToLook &look);
    const HowToLook &itemsLook() const;
    const QStringList &sentences() const;

    // Where item `index` lies, in the card's coordinates: its tile and its sentence.
    QRectF tileRect(int index) const;
    QRectF sentenceRect(int index) const;

private:
    class Items;
    Items *m_items;
};

} // namespace velandoria
