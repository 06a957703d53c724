#!/usr/bin/python3
"""Charts of the level checker's report (`sightrun --check-levels` writes levels-report.json).

    python3 tools/level_report.py levels-report.json --out DIR

writes into DIR:
  difficulty.png          the difficulty score of each level of the list, in list order, with
                          the tightest obstacle window of each; impassable levels marked;
  level-NN-windows.png    for level NN, each obstacle's widest safe window against its distance
                          along the road, up to the finish line.
"""

import argparse
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)

PASS_COLOUR = "#3b7dd8"
FAIL_COLOUR = "#d8453b"
WINDOW_COLOUR = "#6a9f3a"


def load(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    levels = report.get("levels")
    if not isinstance(levels, list):
        raise ValueError("%s: no list of levels" % path)
    return report, levels


def difficulty_chart(levels, seed, out):
    numbers = [level["level"] for level in levels]
    scores = [level.get("difficulty", 0.0) for level in levels]
    colours = [PASS_COLOUR if level.get("passable") else FAIL_COLOUR for level in levels]
    tightest = [level.get("tightestWindowSeconds") for level in levels]

    fig, axis = plt.subplots(figsize=(max(6.0, 0.45 * len(levels) + 2.0), 4.0))
    axis.bar(numbers, scores, color=colours)
    axis.plot(numbers, scores, color="#333333", linewidth=1.0, marker="o", markersize=3)
    axis.set_xlabel("level")
    axis.set_ylabel("difficulty (sum of 1 / widest window, per second)")
    axis.set_xticks(numbers)
    axis.set_title("Difficulty over the level list (obstacle phases from seed %s)" % seed)
    windows = axis.twinx()
    points = [(n, t) for n, t in zip(numbers, tightest) if t is not None]
    if points:
        windows.plot([p[0] for p in points], [p[1] for p in points], color=WINDOW_COLOUR, linestyle="--",
                     marker="s", markersize=3, label="tightest window")
        windows.set_ylim(bottom=0)
        windows.legend(loc="upper left")
    windows.set_ylabel("tightest window (s)", color=WINDOW_COLOUR)
    for n, level in zip(numbers, levels):
        if not level.get("passable"):
            axis.annotate("impassable", (n, 0), textcoords="offset points", xytext=(0, 4), ha="center",
                          rotation=90, color="white", fontsize=7)
    fig.tight_layout()
    path = os.path.join(out, "difficulty.png")
    fig.savefig(path, dpi=110)
    plt.close(fig)
    return path


def windows_chart(level, out):
    obstacles = level.get("obstacles", [])
    fig, axis = plt.subplots(figsize=(8.0, 3.2))
    distances = [o["distance"] for o in obstacles]
    widths = [o["widestWindowSeconds"] for o in obstacles]
    axis.vlines(distances, 0, widths, color=WINDOW_COLOUR, linewidth=3)
    axis.plot(distances, widths, "o", color=WINDOW_COLOUR)
    for o in obstacles:
        axis.annotate(o["name"], (o["distance"], o["widestWindowSeconds"]), textcoords="offset points",
                      xytext=(0, 5), ha="center", fontsize=7)
    finish = level.get("finishDistance")
    if finish:
        axis.axvline(finish, color="#333333", linestyle=":", linewidth=1)
        axis.annotate("finish", (finish, 0), textcoords="offset points", xytext=(-3, 3), ha="right", fontsize=7)
        axis.set_xlim(0, finish * 1.03)
    axis.set_ylim(bottom=0, top=max(widths + [1.0]) * 1.25)
    axis.set_xlabel("distance along the road from the start (road units)")
    axis.set_ylabel("widest safe window (s)")
    verdict = ("passable in %.2f s" % level["fastestSeconds"]) if level.get("passable") else "NOT passable"
    axis.set_title("Level %d (%s): %s" % (level["level"], level.get("id", "?"), verdict),
                   color="#000000" if level.get("passable") else FAIL_COLOUR)
    fig.tight_layout()
    path = os.path.join(out, "level-%02d-windows.png" % level["level"])
    fig.savefig(path, dpi=110)
    plt.close(fig)
    return path


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("report", help="levels-report.json written by sightrun --check-levels")
    parser.add_argument("--out", required=True, help="folder for the PNG charts (created when missing)")
    args = parser.parse_args(argv)
    try:
        report, levels = load(args.report)
    except (OSError, ValueError, KeyError) as error:
        print("level_report: %s" % error, file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    written = [difficulty_chart(levels, report.get("seed"), args.out)]
    written += [windows_chart(level, args.out) for level in levels]
    print("level_report: wrote %d chart(s) into %s" % (len(written), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
