#!/usr/bin/env python3
"""Writes the seed corpora of the model fuzzers (fuzz/corpus/<target>/) from the program's
own data: the Karen layout, the lesson texts, the race's prompt pools and the shipped word
list. Each seed is a byte string in the form the target's harness reads (fuzz_input.cpp and
the loop of each fuzz_*.cpp): key presses that type real texts to their end, with clock
ticks and frames, so a search starts from rounds that finish.

Run from the project folder: python3 fuzz/make_seeds.py"""
import json
import os
import re
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'fuzz', 'corpus')


def source(path):
    with open(os.path.join(ROOT, path), encoding='utf-8') as f:
        return f.read()


def literal(text):
    return re.sub(r'\\u([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), text)


LAYOUT = [(literal(m.group(3)), literal(m.group(4)))
          for m in re.finditer(r"\{u'(\\?.)', u'(\\?.)', u\"((?:[^\"\\]|\\.)*)\", u\"((?:[^\"\\]|\\.)*)\", keyWidth\}",
                               source('src/keyboard/karen_layout.cpp'))]
assert len(LAYOUT) == 47, len(LAYOUT)


def exercises():
    block = source('src/lessons/lesson_catalogue.cpp')
    block = block[block.index('kExercises[] = {'):]
    block = block[:block.index('};')]
    texts, current = [], ''
    for m in re.finditer(r'u"((?:[^"\\]|\\.)*)"\s*(,)?', block):
        current += literal(m.group(1))
        if m.group(2):
            texts.append(current)
            current = ''
    return texts


EXERCISES = exercises()
assert len(EXERCISES) == 16, len(EXERCISES)
RACE_POOLS = [[literal(w) for w in re.findall(r'u"((?:[^"\\]|\\.)*)"', m.group(1))]
              for m in re.finditer(r'k\w+Words = \{(.*?)\};', source('src/games/car/race.cpp'), re.S)]
WORDS = [entry['word'] for entry in json.load(open(os.path.join(ROOT, 'resources', 'karentoenglish.json')))]

# Key kinds of FuzzInput::keyValue: 0 unshifted layout key, 5 shifted, 8 space, 10 named.
NAMED = ['Enter', 'Backspace', 'Escape', 'Tab', 'Shift']


def key_bytes(index, shifted):
    return bytes([5 if shifted else 0, index])


def named(name):
    return bytes([10, NAMED.index(name)])


def keys_typing(text):
    """The key presses that type a text strictly, longest layout text first; None when
    some part of it no key types."""
    out = []
    at = 0
    while at < len(text):
        if text[at] == ' ':
            out.append(bytes([8]))
            at += 1
            continue
        best = None
        for i, (lower, upper) in enumerate(LAYOUT):
            for shifted, t in ((False, lower), (True, upper)):
                if i == 0 or not t:
                    continue
                if text.startswith(t, at) and (best is None or len(t) > len(best[2])):
                    best = (i, shifted, t)
        if best is None:
            return None
        out.append(key_bytes(best[0], best[1]))
        at += len(best[2])
    return out


def draw(index, count):
    """The two bytes of a random draw that picks entry `index` of `count`."""
    return struct.pack('<H', int((index + 0.5) * 65536 / count))


def utf16(text, max_length):
    data = bytes([len(text) % (max_length + 1)])
    for c in text:
        if 0x1000 <= ord(c) < 0x1080:
            data += bytes([2 * (ord(c) - 0x1000) + 1])
        else:
            data += bytes([0]) + struct.pack('<H', ord(c))
    return data


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


typable_words = [w.strip() for w in WORDS if w.strip() and keys_typing(w.strip())]
sample_words = typable_words[::len(typable_words) // 6][:6]

# Text operations: op byte, rule byte, then the op's texts.
for i, word in enumerate(sample_words + EXERCISES[:2]):
    write('fuzz_text_units', f'clusters-{i}', bytes([0, i % 2]) + utf16(word[:64], 64))
    write('fuzz_text_units', f'backspace-{i}', bytes([1, i % 2]) + utf16(word[:64], 64))
    write('fuzz_text_units', f'transliterate-{i}', bytes([2, 0]) + utf16(word[:32], 32) + bytes([0]))
    target = word[:24]
    write('fuzz_text_units', f'expected-{i}', bytes([3, 0]) + utf16(target, 24) + bytes([len(target) // 2]) + utf16('', 24))
for i, (unit, key, current, target) in enumerate([
        ('\u1061', '\u101B', '\u1000', '\u1000\u101B\u103E'),
        ('\u1063\u103A', '\u1063', '\u1000', '\u1000\u1063\u103A'),
        ('\u1062\u103A', '\u1062', '', '\u1062\u103A'),
        ('\u1065\u103A', '\u1065', '\u1021', '\u1021\u1065\u103A')]):
    write('fuzz_text_units', f'composite-{i}', bytes([4, 0]) + utf16(unit, 3) + utf16(key, 3)
          + utf16(current, 12) + utf16(target, 16))

# Key matcher: a text choice, then per step a time byte, an action byte, the key and the
# text box's focus (1: unfocused).
NORMAL_TEXTS = EXERCISES[:4] + [' '.join(EXERCISES[4].split(' ')[:5])]
for t in range(5):
    data = bytes([t])
    for key in keys_typing(NORMAL_TEXTS[t]) or []:
        data += bytes([20, 0]) + key + bytes([1])
    write('fuzz_key_matcher', f'text-{t}', data + bytes([20, 0]) + named('Backspace') + bytes([1]))

# Normal game: Start (action 39, time byte, text draw), then each key (action 0, time
# byte, key, focus) and after each completed text the draw of another text.
data = bytes([39, 0]) + draw(0, 5)
for t in range(4):
    for key in keys_typing(NORMAL_TEXTS[t]):
        data += bytes([0, 40]) + key + bytes([1])
    data += draw(t + 1, 5)
data += bytes([32, 0]) * 61
write('fuzz_normal_game', 'four-texts-then-time-up', data)

# Lesson practice: select level and exercise (actions 36, 37 with their byte + 2), type
# the exercise, Enter for the next.
for level in range(4):
    data = bytes([36, level + 2])
    for exercise in range(4):
        for key in keys_typing(EXERCISES[4 * level + exercise]) or []:
            data += bytes([0]) + key
        data += bytes([0]) + named('Enter')
    write('fuzz_lesson_practice', f'level-{level}', data)

# Strict typing: the options byte, a target (0: lesson, 1: shipped word), then keys.
for level in range(4):
    data = bytes([1, 0, level, 0])
    for key in keys_typing(EXERCISES[4 * level]) or []:
        data += bytes([0]) + key
    write('fuzz_strict_typing', f'lesson-{level}', data + bytes([0]) + named('Backspace') + bytes([0]) + named('Enter'))

# Dictionary practice over the whole list: type its first words, Enter to the next.
data = bytes([1])
for word in WORDS[:6]:
    for key in keys_typing(word) or []:
        data += bytes([0]) + key
    data += bytes([0]) + named('Enter')
write('fuzz_dictionary_practice', 'first-words', data + bytes([36]) + draw(5, len(WORDS)))

# Dictionary game: easy, one word of the list, start, type it three times, then time up.
for i, word in enumerate(sample_words[:4]):
    entry = WORDS.index(word) if word in WORDS else 0
    data = bytes([0, 1, 1]) + struct.pack('<H', entry % 65536) + draw(0, 1)
    for _ in range(3):
        for key in keys_typing(WORDS[entry]) or []:
            data += bytes([0]) + key
        data += draw(0, 1) * 21
    write('fuzz_dictionary_game', f'word-{i}', data + bytes([32]) * 60)

# Race: each difficulty, counted down, typing the prompts it draws, the computer moving.
for d, pool in enumerate(RACE_POOLS):
    data = bytes([d, 24, 24, 24]) + draw(0, len(pool))
    current = 0
    for step in range(8):
        for key in keys_typing(pool[current]) or []:
            data += bytes([0]) + key
        current = (current + 1) % len(pool)
        data += draw(current, len(pool))
        data += bytes([32]) + draw(0, 2) + bytes([28])
    write('fuzz_race', f'difficulty-{d}', data + bytes([28]) * 60)

# Moving games: frames and every key of the layout in turn, then the clock runs out.
# Their random draws come from the same bytes, so these only start the search nearby.
for target, key_action, frame_action, tick_action in (('fuzz_bird_game', 0, 16, 34),
                                                       ('fuzz_fruit_ninja', 0, 16, 34)):
    for d in range(3):
        data = bytes([d]) + (bytes([0]) if target == 'fuzz_fruit_ninja' else b'')
        for i in range(1, 47):
            data += bytes([frame_action, 40]) + bytes([key_action]) + key_bytes(i, False)
        write(target, f'difficulty-{d}', data + bytes([tick_action]) * 61)

# Underwater: one typable word (list choice 2, one word, its index), easy, a frame that
# spawns it with its four draws, then the keys of its tokens.
TOKENS = []
for i, (lower, _) in enumerate(LAYOUT):
    key = re.findall(r"\{u'(\\?.)'", source('src/keyboard/karen_layout.cpp'))[i].replace('\\', '')
    if lower != key and lower not in [t for t, _ in TOKENS]:
        TOKENS.append((lower, i))
TOKENS_BY_LENGTH = sorted(TOKENS, key=lambda t: -len(t[0]))


def split_tokens(word):
    out, at = [], 0
    while at < len(word):
        token = next((t for t in TOKENS_BY_LENGTH if word.startswith(t[0], at)), None)
        if token is None:
            return None
        out.append(token)
        at += len(token[0])
    return out


typable, seen = [], set()
for w in WORDS:
    w = w.strip()
    tokens = split_tokens(w) if w and w not in seen else None
    if tokens and 2 <= len(tokens) <= 9:
        seen.add(w)
        typable.append((w, tokens))
for n, at in enumerate(range(0, len(typable), len(typable) // 4)):
    word, tokens = typable[at]
    data = bytes([2, 0]) + struct.pack('<H', at) + bytes([0]) + bytes([16, 10]) + draw(0, 2) * 4
    for _, index in tokens:
        data += bytes([0]) + key_bytes(index, False)
    write('fuzz_underwater_game', f'word-{n}', data + bytes([34]) * 61)
