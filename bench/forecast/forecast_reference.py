#!/usr/bin/env python3
"""A plain Python reading of the MAGIC forecast and its check, for speed comparisons.

Prints what `sortilux-cli --window-texts forecast --method MAGIC --from N --to M
--check` prints for an archive whose fields are all two digits or blanks (an official
archive), byte for byte, with "." as the decimal point:

    forecast_reference.py ARCHIVE [FROM [TO]]

FROM defaults to the latest draw, TO to 1. The definitions are the program's own: the
same number at the same position on two of BARI..VENEZIA gives five lines (the number,
on each wheel, then three lines of its figure); CONTROLLO marks the first of the ten
following draws where a line scores and counts the forecasts won.
"""
import math
import sys

RECORD = 119
LABELS = ["", "BA", "CA", "FI", "GE", "MI", "NA", "PA", "RO", "TO", "VE", "NZ"]


def field(rec, w, j):
    t = rec[9 + 10 * (w - 1) + 2 * (j - 1):11 + 10 * (w - 1) + 2 * (j - 1)].strip()
    return int(t) if t.isdigit() else 0


def read_archive(path):
    data = open(path, "rb").read()
    records = [data[i:i + RECORD] for i in range(0, len(data) - RECORD + 1, RECORD)]
    numbers = [[None] + [[None] + [field(r, w, j) for j in range(1, 6)] for w in range(1, 12)] for r in records]
    dates = [r[:9].decode("latin-1") for r in records]
    return numbers, dates


def figure(h):
    f = h // 10 + h % 10
    return f - 9 if f > 9 else f


def magic(numbers, dates, first, last):
    """The result grid's lines: [date, wheel, n1..n9, "", draw] as texts, and typed."""
    lines = []
    step = -1 if first > last else 1
    for g in range(first, last + step, step):
        if g < 1 or g > len(numbers):
            continue
        n = numbers[g - 1]
        for x in range(1, 10):
            for k in range(1, 6):
                for y in range(x + 1, 11):
                    q = n[x][k]
                    if n[y][k] != q:
                        continue
                    h = 90 - q if q < 11 else q * q // 90
                    lines.append((dates[g - 1], LABELS[x], [" %d" % h], g, [h]))
                    lines.append(("", LABELS[y], [" %d" % h], g, [h]))
                    a = figure(h)
                    for _ in range(3):
                        three = []
                        for _ in range(3):
                            if a > 90:
                                a -= 90
                            if a == 0:
                                a = 90
                            if a == h:
                                a += 9
                            three.append(a)
                            a += 9
                        lines.append(("", LABELS[y], [str(v) for v in [h] + three], g, [h] + three))
    return lines


def check(lines, numbers, dates):
    """The marks (columns 13..18) of each line and the forecasts played and won."""
    marks = []
    for date, label, texts, base, values in lines:
        wheel = LABELS.index(label)
        count = len([v for v in values if v != 0])
        mark = ["", "/", "", "", "", ""]
        for k in range(1, 11):
            d = base + k
            if d > len(numbers):
                continue
            cells = numbers[d - 1][wheel][1:]
            m = sum(cells.count(v) for v in values[:count])
            if (count == 1 and m == 1) or (count > 1 and m > 1):
                entries = [v for v in values[:count] for c in cells if c == v][:3]
                mark = [label, str(k), dates[d - 1]] + [str(e) for e in entries] + [""] * (3 - len(entries))
                break
        marks.append(mark)
    played = won = 0
    pending = False
    for (date, *_), mark in zip(lines, marks):
        hit = mark[1] != "/"
        if date:
            played += 1
            won += hit
            pending = not hit
        elif hit and pending:
            won += 1
            pending = False
    return marks, played, won


def percent(value):
    whole, _, decimals = ("%.2f" % value).partition(".")
    return ("" if whole == "0" else whole) + "." + decimals.rstrip("0") + " %"


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    numbers, dates = read_archive(sys.argv[1])
    count = len(numbers)
    first = int(sys.argv[2]) if len(sys.argv) > 2 else count
    last = max(int(sys.argv[3]) if len(sys.argv) > 3 else 1, 1)
    lines = magic(numbers, dates, first, last)
    marks, played, won = check(lines, numbers, dates)
    rows = max(100, (len(lines) + 2 + 9) // 10 * 10)
    out = ["{\n", '  "DrawCount": %d,\n  "RangeFrom": %d,\n  "RangeTo": %d,\n' % (count, first, last),
           '  "MethodCode": 7,\n  "ForecastRowCount": %d,\n  "SelectedWheel": null,\n' % len(lines),
           '  "work_rows": %d,\n  "result_rows": %d,\n  "lines": [' % (rows, rows)]
    for i, ((date, label, texts, base, _), mark) in enumerate(zip(lines, marks)):
        cells = [date, label] + texts + [""] * (10 - len(texts)) + [str(base)] + mark
        out.append(("\n    [" if i == 0 else ",\n    [") + ", ".join(quoted(c) for c in cells) + "]")
    out.append("\n  ]" if lines else "]")
    played_text = max(played, 1)
    out.append(',\n  "check": {\n    "Label10": " %d",\n    "Label8": " %d",\n    "Label11": %s\n  }\n}\n'
               % (played_text, won, quoted(percent(won * 100 / played_text))))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
