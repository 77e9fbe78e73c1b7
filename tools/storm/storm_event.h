#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

namespace velandoria::storm {

// One thing that happens to the program during a storm.
struct StormEvent {
    enum class Kind {
        Key,        // `text` is the key value; `modifiers` are held (Control+letter)
        Preedit,    // an input-method composition shows `text` as pre-edit
        Commit,     // the composition ends, committing `text` (may be empty)
        Click,      // press and release of `button` at `point` (window coordinates)
        Move,       // the pointer moves to `point`
        Wheel,      // a wheel turn of `amount` eighths of a degree at `point`
        Resize,     // the window takes `size`
        Navigate,   // the screen host is asked for the address `text`
        ToggleTheme,
        Frames,     // `amount` ms pass in display frames of 16 ms
        Jump,       // `amount` ms pass in one step
    };

    StormEvent() = default;
    explicit StormEvent(Kind kind) : kind(kind) {}

    Kind kind = Kind::Frames;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButton button = Qt::LeftButton;
    QPoint point;
    QSize size;
    int amount = 0;
    // What the pointer aimed at, for a reader of the event list (the class of the widget).
    QString target;
};

// One line a developer can read: "key Control+v", "click (512,300) on StartButton", ...
QString describe(const StormEvent &event);

} // namespace velandoria::storm
