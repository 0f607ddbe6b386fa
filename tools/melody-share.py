#!/usr/bin/env python3
"""How much of its melody two random throws of a form share, exactly: every pair of dice sums
of every bar, weighted by how often the dice throw them, counting melody notes (channel 0) of
the same onset and key, as a part of the melody notes of one throw.

usage: melody-share.py SET_FOLDER [ZAMRIT_DICE]
"""
import json
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PARTS = {"MN": (16, 2), "TR": (16, 1), "DA": (8, 2), "DB": (8, 2)}  # bars, dice
NOTE_EVENT = 16


def melody(tool, path):
    dump = json.loads(subprocess.run([tool, "dump", path], capture_output=True, text=True, check=True).stdout)
    now, notes = 0, set()
    for event in dump["tracks"][0]["events"]:
        now += event["delta"]
        if event["kind"] == NOTE_EVENT and event["channel"] == 0:
            notes.add((now, event["key"]))
    return notes


def main():
    folder = sys.argv[1]
    tool = sys.argv[2] if len(sys.argv) > 2 else "zamrit-dice"
    figures = {}
    with ThreadPoolExecutor(8) as pool:
        for part, (bars, dice) in PARTS.items():
            sums = range(dice, 6 * dice + 1)
            weight = {s: (6 - abs(s - 7)) / 36 if dice == 2 else 1 / 6 for s in sums}
            files = {}
            for bar in range(1, bars + 1):
                named = bar + 16 if part == "TR" else bar
                for s in sums:
                    files[bar, s] = pool.submit(melody, tool, f"{folder}/{part}_{s:02d}_{named:02d}.dat")
            shared = notes = 0.0
            for bar in range(1, bars + 1):
                for a in sums:
                    notes += weight[a] * len(files[bar, a].result())
                    for b in sums:
                        shared += weight[a] * weight[b] * len(files[bar, a].result() & files[bar, b].result())
            figures[part] = (shared, notes)
            print(f"{part}: {100 * shared / notes:.1f} % of {notes / bars:.2f} melody notes a bar")
    # The dance plays its first part twice on the same dice.
    minuet = [sum(figures[p][i] for p in ("MN", "TR")) for i in (0, 1)]
    dance = [2 * figures["DA"][i] + figures["DB"][i] for i in (0, 1)]
    print(f"minuet form: {100 * minuet[0] / minuet[1]:.1f} %, dance form: {100 * dance[0] / dance[1]:.1f} %")


if __name__ == "__main__":
    main()
