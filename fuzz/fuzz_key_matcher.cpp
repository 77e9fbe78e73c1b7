// The normal game's key matcher fed any key values, text-box edits, composition and
// Clear, with a clock that only moves forwards. A key the matcher handles itself keeps a
// correct typed text a prefix of the target; only a key it applies as the text box would
// (or the box's own edits) may leave that. The highlighted runs always match the typed
// text, a pending key sequence stays inside its table row, the figures stay in range and
// a completion is reported once.
#include "fuzz_input.h"

#include "games/normal/key_matcher.h"
#include "games/normal/normal_game.h"
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

using namespace velandoria;

namespace {

// Puts one KeyMatcher through a series of key presses, text-box edits, composition switches and
// clears decoded from the input bytes. The entry point checks what a key press itself changed,
// then hands the matcher to checkMatcher, which tests the rules that must hold in any state. The
// clock value lives in the entry point and goes into each timed call, so the speed figures are
// read at the same instant as the action before them.
QString describe(const KeyMatcher &matcher)
{
    return QStringLiteral("target \"%1\", typed \"%2\"").arg(matcher.target(), matcher.typed());
}

void checkMatcher(const KeyMatcher &matcher, qint64 nowMs)
{
    const QString &target = matcher.target();
    const QString &typed = matcher.typed();
    const QList<TypedRun> runs = matcher.typedRuns();
    // Typed text may be longer than the target, so only the shared length is compared: 5 typed
    // units against a target of 3 give 3.
    const qsizetype shown = std::min(typed.size(), target.size());
    qsizetype at = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const TypedRun &run = runs[i];
        FUZZ_CHECK(!run.target.isEmpty(), describe(matcher) + QStringLiteral(": an empty run"));
        // mid stops at the end of the target, so a run that reaches past it comes out unequal
        // here.
        FUZZ_CHECK(run.target == QStringView(target).mid(at, run.target.size()),
                   describe(matcher) + QStringLiteral(": run %1 is not the target's text").arg(i));
        // Neighbouring runs with the same flag belong in one run. The i == 0 test must come first,
        // or the first run would read runs[-1].
        FUZZ_CHECK(i == 0 || run.correct != runs[i - 1].correct,
                   describe(matcher) + QStringLiteral(": runs %1 and %2 share a colour").arg(i - 1).arg(i));
        // Target "abcd" with typed "abxd" gives the runs "ab" correct, "c" wrong and "d" correct,
        // and at ends at 4.
        for (qsizetype k = at; k < at + run.target.size(); ++k)
            FUZZ_CHECK((typed[k] == target[k]) == run.correct,
                       describe(matcher) + QStringLiteral(": run %1 wrongly coloured at %2").arg(i).arg(k));
        at += run.target.size();
    }
    // Runs that stop too early would pass the loop, so the total is compared as well. With nothing
    // typed there can be no runs.
    FUZZ_CHECK(at == shown, describe(matcher) + QStringLiteral(": runs cover %1 of %2").arg(at).arg(shown));

    if (const std::optional<PendingSequence> &pending = matcher.pending()) {
        const CompositeUnit *row = compositeTableRow(pending->expect);
        FUZZ_CHECK(row, describe(matcher) + QStringLiteral(": pending \"%1\" is no table unit").arg(pending->expect));
        // With 2 parts, the indices 0 and 1 pass and 2 fails, so an index past the last part
        // cannot stay stored.
        FUZZ_CHECK(pending->index >= 0 && pending->index < pending->seq.size(),
                   describe(matcher) + QStringLiteral(": pending at %1 of %2").arg(pending->index).arg(pending->seq.size()));
        FUZZ_CHECK(pending->seq.join(QString()) == pending->expect,
                   describe(matcher) + QStringLiteral(": sequence \"%1\" for \"%2\"").arg(pending->seq.join(u'|'), pending->expect));
    }

    // Completion is plain equality, so an empty target counts as complete with nothing typed.
    FUZZ_CHECK(matcher.complete() == (typed == target), describe(matcher));
    FUZZ_CHECK(matcher.progressPercent() >= 0 && matcher.progressPercent() <= 100,
               describe(matcher) + QStringLiteral(": progress %1").arg(matcher.progressPercent()));
    const SpeedFigures figures = matcher.speed(nowMs);
    FUZZ_CHECK(figures.grossWPM >= 0 && figures.accuracy >= 0 && figures.accuracy <= 100 && figures.errors >= 0
                   && figures.elapsedMs >= 0,
               describe(matcher) + QStringLiteral(": %1 WPM, %2 % accuracy, %3 errors, %4 ms")
                                       .arg(figures.grossWPM).arg(figures.accuracy).arg(figures.errors)
                                       .arg(figures.elapsedMs));
    // A typed text that has left the target may have no unit to highlight, so the rule binds only
    // a proper prefix, the empty text included.
    if (!matcher.complete() && target.startsWith(typed))
        FUZZ_CHECK(matcher.highlightedUnit().has_value(), describe(matcher) + QStringLiteral(": nothing highlighted"));
}

// Accepts one UTF-16 unit or a high surrogate followed by a low one. An empty text and names such
// as Enter fail, so callers may read key[0] after this test.
bool isOneCodePoint(const QString &text)
{
    return text.size() == 1 || (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    // The extra choice, equal to normalGameTextCount, takes the target from the input instead of
    // the built-in texts.
    const int textChoice = input.pick(normalGameTextCount + 1);
    KeyMatcher matcher(textChoice < normalGameTextCount ? normalGameTexts[std::size_t(textChoice)].toString()
                                                        : input.utf16(24));
    qint64 nowMs = 0;
    int completions = 0;
    while (!input.exhausted()) {
        // A step adds 0 to 1785 ms, so several actions can share one instant.
        nowMs += input.byte() * 7;
        const int action = input.pick(32);
        if (action < 26) {
            const QString key = input.keyValue();
            const auto textBox = input.byte() & 1 ? KeyMatcher::TextBox::Unfocused : KeyMatcher::TextBox::Focused;
            const QString before = matcher.typed();
            // The prefix rule below binds only a key that starts from a correct text; after a
            // wrong edit, further keys may leave the text wrong.
            const bool wasPrefix = matcher.target().startsWith(before);
            const bool takes = matcher.takesKey(key, textBox);
            const bool consumed = matcher.keyPress(key, textBox, nowMs);
            FUZZ_CHECK(takes == consumed, describe(matcher) + QStringLiteral(": takesKey(\"%1\") disagrees").arg(key));
            if (consumed && wasPrefix && !matcher.target().startsWith(matcher.typed())) {
                // Only the key applied as the unfocused text box would may leave the target.
                FUZZ_CHECK(textBox == KeyMatcher::TextBox::Unfocused && isOneCodePoint(key)
                               && matcher.typed() == transliterate(before + key, keyMap()),
                           describe(matcher) + QStringLiteral(": key \"%1\" after \"%2\"").arg(key, before));
            }
            // Plays the part of the focused text box: a printable character that the matcher
            // declined is inserted by the box and comes back as an edit.
            if (!consumed && textBox == KeyMatcher::TextBox::Focused && isOneCodePoint(key) && key[0].isPrint())
                matcher.textBoxChanged(matcher.typed() + key, nowMs);
        } else if (action < 28) {
            matcher.textBoxChanged(input.utf16(8), nowMs);
        } else if (action < 30) {
            matcher.setComposing(!matcher.composing());
        } else {
            matcher.clear();
            // Clear allows the same text to be completed again, so the count restarts with it.
            completions = 0;
        }
        // Asked after each action, not only after keys, because a text-box edit can complete the
        // text too.
        if (matcher.takeCompletion())
            ++completions;
        FUZZ_CHECK(completions <= 1, describe(matcher) + QStringLiteral(": a second completion"));
        checkMatcher(matcher, nowMs);
    }
    return 0;
}
