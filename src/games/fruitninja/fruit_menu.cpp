/*
 * Builds the game's menu and translates between its buttons and the game's settings tables. The
 * buttons identify choices by id, while the rest of the game uses table indexes, so a click is
 * turned from id to index before it is signalled. The menu does not store the settings:
 * showSettings sets both selections and their description lines. Until it is first called, those
 * two lines are empty.
 */
#include "games/fruitninja/fruit_menu.h"

#include "games/fruitninja/fruit_looks.h"
#include "games/fruitninja/fruit_ninja.h"
#include "games/fruitninja/fruit_text_line.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_card.h"
#include "ui/game/game_icons.h"
#include "ui/game/how_to_card.h"
#include "ui/game/start_button.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"

#include <QPainter>
#include <QVBoxLayout>

namespace velandoria {

namespace {

constexpr int kGap = 24;

// The 1 px surface-200 rule between the two settings.
class Rule : public QWidget
{
public:
    explicit Rule(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), tokenColor(Token::Surface200, TokenUse::Border, themeOf(this)));
    }
};

// Shared by both description lines so that they look alike.
TextStyle descriptionStyle()
{
    return textStyle(14, 400, fruitMutedText());
}

GameCardLook settingsCardLook()
{
    // Works on a copy, so the How to Play card, which uses fruitMenuCard directly, keeps its own
    // 12 px below the header.
    GameCardLook look = fruitMenuCard;
    look.header.spaceBelow = 16;
    return look;
}

QList<DifficultyChoice> difficultyChoices()
{
    // Paired with fruitDifficulties by position: easy, medium, hard. A new difficulty needs a skin
    // here too, or the loop below reads past the end of this array.
    const ButtonSkin *skins[] = {&fruitDifficultyEasy, &fruitDifficultyMedium, &fruitDifficultyHard};
    QList<DifficultyChoice> choices;
    for (int i = 0; i < fruitDifficultyCount; ++i)
        choices.append({fruitDifficulties[i].id.toString(), fruitDifficulties[i].label.toString(), QString(), skins[i]});
    return choices;
}

QList<DifficultyChoice> speedChoices()
{
    QList<DifficultyChoice> choices;
    for (const FruitSpeed &speed : fruitSpeeds)
        choices.append({speed.id.toString(), speed.label.toString(), QString(), nullptr});
    return choices;
}

int indexOf(const QList<DifficultyChoice> &choices, const QString &id)
{
    // Choices are appended in table order, so the position found here is also the index into the
    // difficulty or speed table. An unknown id gives -1.
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].id == id)
            return i;
    return -1;
}

} // namespace

FruitMenu::FruitMenu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fn-menu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);

    m_settings = new GameCard(settingsCardLook(), QStringLiteral("Select Difficulty"), nullptr, this);
    QVBoxLayout *settings = m_settings->contentLayout();
    m_difficulty = new DifficultyButtons(fruitDifficultyButtons, difficultyChoices(), m_settings);
    settings->addWidget(m_difficulty);
    settings->addSpacing(16);
    m_difficultyText = new FruitTextLine(descriptionStyle(), QString(), m_settings);
    settings->addWidget(m_difficultyText);
    settings->addSpacing(20);
    settings->addWidget(new Rule(m_settings));
    settings->addSpacing(20);
    // The second heading sits inside the same card, so it borrows the card title's style to look
    // like a header of equal rank.
    TextStyle heading = fruitMenuCard.header.title;
    settings->addWidget(new FruitTextLine(heading, QStringLiteral("Fruit Coming Speed"), m_settings));
    settings->addSpacing(12);
    m_speed = new DifficultyButtons(fruitSpeedButtons, speedChoices(), m_settings);
    settings->addWidget(m_speed);
    settings->addSpacing(12);
    m_speedText = new FruitTextLine(descriptionStyle(), QString(), m_settings);
    settings->addWidget(m_speedText);
    column->addWidget(m_settings);

    m_howTo = new HowToCard(fruitMenuCard, fruitHowTo, QStringLiteral("How to Play"), nullptr,
                            {QStringLiteral("Characters fly up from the bottom of the arena like fruits"),
                             QStringLiteral("Type the correct key to \"slice\" a character before it falls"),
                             QStringLiteral("Build combos for bonus points. Miss 5 and the game ends!")},
                            this);
    column->addWidget(m_howTo);

    m_start = new StartButton(fruitStartButton,
                              {{QString(), &icons::playTriangle, 20}, {QStringLiteral("Start Game")}}, this);
    column->addWidget(m_start);
    // The stretch takes up spare height at the bottom, keeping the cards and the button together
    // at the top.
    column->addStretch(1);

    // Only the index is passed on. The description under the buttons changes when the receiver
    // answers with showSettings.
    connect(m_difficulty, &DifficultyButtons::chosen, this,
            [this](const QString &id) { emit difficultyChosen(indexOf(m_difficulty->choices(), id)); });
    connect(m_speed, &DifficultyButtons::chosen, this,
            [this](const QString &id) { emit speedChosen(indexOf(m_speed->choices(), id)); });
    connect(m_start, &QAbstractButton::clicked, this, &FruitMenu::startClicked);
}

// Both indexes must be valid for their tables: they are not checked, and a negative one would
// become a huge std::size_t. Selection and description are set together so that the text belongs
// to the marked button.
void FruitMenu::showSettings(int difficulty, int speed)
{
    m_difficulty->setSelectedId(fruitDifficulties[std::size_t(difficulty)].id.toString());
    m_difficultyText->setText(fruitDifficulties[std::size_t(difficulty)].description.toString());
    m_speed->setSelectedId(fruitSpeeds[std::size_t(speed)].id.toString());
    m_speedText->setText(fruitSpeeds[std::size_t(speed)].description.toString());
}

} // namespace velandoria
