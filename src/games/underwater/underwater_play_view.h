#pragma once

#include "games/underwater/sea_animal_art.h"

#include <QHash>
#include <QWidget>

namespace velandoria {

class GameScene;
class KeyGrid;
class UnderwaterGame;

// The underwater game while playing: the scene with its decorations and animals over the
// drawn Karen keyboard. It shows what the game holds; each animal is drawn once and then
// only moved, and drawn again only when its label changes.
class UnderwaterPlayView : public QWidget
{
    Q_OBJECT
public:
    explicit UnderwaterPlayView(QWidget *parent = nullptr);
    ~UnderwaterPlayView() override;

    GameScene *scene() const { return m_scene; }
    KeyGrid *keyGrid() const { return m_keys; }
    const SeaAnimalArt &art() const { return m_art; }
    // How often an animal's figure was made, in all: once when it comes, once per change
    // of its label.
    int figuresMade() const { return m_figuresMade; }

    // The screen's size: the scene's height, the keyboard's and the figures' sizes.
    void setWindowSize(QSize size);
    // Shows the game's animals where they are and lights the keyboard.
    void follow(const UnderwaterGame &game);
    void clear();

private:
    struct Drawn
    {
        int progress = 0;
        bool target = false;
        bool large = false;
        bool operator==(const Drawn &) const = default;
    };

    SeaAnimalArt m_art;
    GameScene *m_scene;
    KeyGrid *m_keys;
    QHash<int, Drawn> m_drawn;
    bool m_large = false;
    int m_figuresMade = 0;
};

// The scene's decorations in a scene of this inner size: the light bands, blobs and plants.
void paintSeaDecorations(QPainter &painter, const QRectF &inner);

} // namespace velandoria
