#!/usr/bin/python3
"""Draws a level designer's report from the game's event outbox.

Reads DATA_DIR/analytics.sqlite3 (the events the game recorded, whether delivered yet or not), or
those of several data directories together (several players' devices, several bot runs), and
writes DIR/report.html with four PNG charts beside it:

- funnel.png:   per level, the runs started, failed and completed
- failures.png: where along the road the runs failed (the "progress" of each failure, in percent)
- time.png:     seconds per level, for completed and for failed runs
- ads.png:      per placement, the rewarded videos asked for, available, started and watched

Each event is recorded once per service; the report reads the analytics service's copy (another
service's when an outbox has none). Matplotlib comes from Debian (python3-matplotlib), so run it
with Debian's Python:

    /usr/bin/python3 tools/analytics_report.py ~/.local/share/sightrun --out report
"""

import argparse
import html
import json
import os
import sqlite3
import sys
from collections import Counter, defaultdict

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    sys.exit("analytics_report: needs matplotlib (Debian: python3-matplotlib, with /usr/bin/python3)")

OUTBOX = "analytics.sqlite3"
SERVICES = ("analytics", "attribution", "social")
# Outcome words of "video_ads_watch" that mean the video played to its reward.
WATCHED_RESULTS = ("watched", "clicked")
COLORS = {"started": "#8fa9c9", "failed": "#d9534f", "completed": "#5cb85c"}


def read_events(data_dir):
    """The outbox's events of one service, oldest first, as (name, params dict, session), where a
    session is (data directory, the run's number in it)."""
    path = os.path.join(data_dir, OUTBOX)
    if not os.path.isfile(path):
        sys.exit("analytics_report: no outbox at %s" % path)
    # Read-only, so a running game's outbox is left as it is.
    with sqlite3.connect("file:%s?mode=ro" % path, uri=True) as db:
        rows = db.execute("SELECT service, name, params, session FROM events ORDER BY id").fetchall()
    present = {service for service, _, _, _ in rows}
    chosen = next((s for s in SERVICES if s in present), None)
    events = []
    for service, name, params, session in rows:
        if service != chosen:
            continue
        try:
            values = json.loads(params)
        except ValueError:
            values = {}
        events.append((name, values if isinstance(values, dict) else {}, (data_dir, session)))
    return events


def as_int(text):
    try:
        return int(text)
    except (TypeError, ValueError):
        return None


class Summary:
    """What the charts show, counted from the events."""

    def __init__(self, events):
        self.starts = Counter()
        self.failures = Counter()
        self.completions = Counter()
        self.failure_progress = defaultdict(list)  # level -> percentages
        self.completion_times = defaultdict(list)  # level -> seconds
        self.failure_times = defaultdict(list)
        self.ads = defaultdict(Counter)  # placement -> stage -> count
        self.sessions = set()
        self.count = len(events)
        for name, params, session in events:
            self.sessions.add(session)
            level = as_int(params.get("level"))
            if name == "level_start" and level is not None:
                self.starts[level] += 1
            elif name == "level_finish" and level is not None:
                seconds = as_int(params.get("time"))
                if params.get("result") == "true":
                    self.completions[level] += 1
                    if seconds is not None:
                        self.completion_times[level].append(seconds)
                else:
                    self.failures[level] += 1
                    progress = as_int(params.get("progress"))
                    if progress is not None:
                        self.failure_progress[level].append(progress)
                    if seconds is not None:
                        self.failure_times[level].append(seconds)
            elif name in ("video_ads_available", "video_ads_started", "video_ads_watch"):
                placement = params.get("placement", "undefined")
                result = params.get("result")
                stages = self.ads[placement]
                if name == "video_ads_available":
                    stages["asked"] += 1
                    stages["available"] += result == "success"
                elif name == "video_ads_started":
                    stages["started"] += 1
                elif result in WATCHED_RESULTS:
                    stages["watched"] += 1
        self.levels = sorted(set(self.starts) | set(self.failures) | set(self.completions))


def empty_chart(axes, message):
    axes.text(0.5, 0.5, message, ha="center", va="center", transform=axes.transAxes, color="#777777")
    axes.set_xticks([])
    axes.set_yticks([])


def save(figure, out_dir, name):
    figure.tight_layout()
    figure.savefig(os.path.join(out_dir, name), dpi=100)
    plt.close(figure)
    return name


def funnel_chart(summary, out_dir):
    figure, axes = plt.subplots(figsize=(max(6, 0.6 * len(summary.levels) + 2), 4))
    if summary.levels:
        width = 0.27
        for offset, (label, counts) in enumerate((("started", summary.starts), ("failed", summary.failures),
                                                  ("completed", summary.completions))):
            xs = [i + (offset - 1) * width for i in range(len(summary.levels))]
            axes.bar(xs, [counts[level] for level in summary.levels], width, label=label, color=COLORS[label])
        axes.set_xticks(range(len(summary.levels)), [str(level) for level in summary.levels])
        axes.set_xlabel("level")
        axes.set_ylabel("runs")
        axes.legend()
    else:
        empty_chart(axes, "no level events")
    axes.set_title("Starts, failures and completions per level")
    return save(figure, out_dir, "funnel.png")


def failures_chart(summary, out_dir):
    figure, axes = plt.subplots(figsize=(7, 4))
    levels = [level for level in summary.levels if summary.failure_progress[level]]
    if levels:
        bins = list(range(0, 105, 5))
        axes.hist([summary.failure_progress[level] for level in levels], bins=bins, stacked=True,
                  label=["level %d" % level for level in levels])
        axes.set_xlim(0, 100)
        axes.set_xlabel("progress along the road at the failure (%)")
        axes.set_ylabel("failures")
        axes.legend(fontsize="small", ncol=2 if len(levels) > 8 else 1)
    else:
        empty_chart(axes, "no failures")
    axes.set_title("Where along the road runs fail")
    return save(figure, out_dir, "failures.png")


def time_chart(summary, out_dir):
    figure, axes = plt.subplots(figsize=(max(6, 0.6 * len(summary.levels) + 2), 4))
    levels = [level for level in summary.levels if summary.completion_times[level] or summary.failure_times[level]]
    if levels:
        for offset, (label, times) in enumerate((("completed", summary.completion_times),
                                                 ("failed", summary.failure_times))):
            positions = [i + (offset - 0.5) * 0.35 for i, level in enumerate(levels) if times[level]]
            data = [times[level] for level in levels if times[level]]
            if data:
                parts = axes.boxplot(data, positions=positions, widths=0.3, patch_artist=True, manage_ticks=False)
                for box in parts["boxes"]:
                    box.set_facecolor(COLORS[label])
                axes.plot([], [], color=COLORS[label], linewidth=8, label=label)
        axes.set_xticks(range(len(levels)), [str(level) for level in levels])
        axes.set_xlabel("level")
        axes.set_ylabel("seconds since the run started")
        axes.legend()
    else:
        empty_chart(axes, "no finished runs")
    axes.set_title("Time per level")
    return save(figure, out_dir, "time.png")


AD_STAGES = ("asked", "available", "started", "watched")


def ads_chart(summary, out_dir):
    placements = sorted(summary.ads)
    figure, axes = plt.subplots(figsize=(max(6, 1.5 * len(placements) + 2), 4))
    if placements:
        width = 0.2
        for offset, stage in enumerate(AD_STAGES):
            xs = [i + (offset - 1.5) * width for i in range(len(placements))]
            axes.bar(xs, [summary.ads[p][stage] for p in placements], width, label=stage)
        axes.set_xticks(range(len(placements)), placements)
        axes.set_xlabel("placement")
        axes.set_ylabel("videos")
        axes.legend()
    else:
        empty_chart(axes, "no rewarded video events")
    axes.set_title("Rewarded videos by placement")
    return save(figure, out_dir, "ads.png")


def level_table(summary):
    rows = []
    for level in summary.levels:
        starts = summary.starts[level]
        done = summary.completions[level]
        rate = "%.0f %%" % (100.0 * done / starts) if starts else "-"
        rows.append("<tr><td>%d</td><td>%d</td><td>%d</td><td>%d</td><td>%s</td></tr>" %
                    (level, starts, summary.failures[level], done, rate))
    return ("<table><tr><th>level</th><th>started</th><th>failed</th><th>completed</th>"
            "<th>completed per start</th></tr>%s</table>" % "".join(rows))


def write_report(data_dirs, out_dir):
    """Writes the report of the outboxes in `data_dirs` (one path or a list) into `out_dir`."""
    data_dirs = [data_dirs] if isinstance(data_dirs, str) else list(data_dirs)
    summary = Summary([event for data_dir in data_dirs for event in read_events(data_dir)])
    os.makedirs(out_dir, exist_ok=True)
    charts = [("Level funnel", funnel_chart(summary, out_dir)),
              ("Failures along the road", failures_chart(summary, out_dir)),
              ("Time per level", time_chart(summary, out_dir)),
              ("Rewarded videos", ads_chart(summary, out_dir))]
    sections = "".join('<h2>%s</h2><img src="%s" alt="%s">' % (title, name, title) for title, name in charts)
    page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sightrun analytics</title>"
            "<style>body{font-family:sans-serif;margin:2em}img{max-width:100%%}"
            "td,th{padding:0.2em 0.8em;text-align:right}</style></head><body>"
            "<h1>Sightrun analytics</h1><p>%d events from %d sessions in %s</p>%s%s</body></html>\n" %
            (summary.count, len(summary.sessions), html.escape(", ".join(os.path.abspath(d) for d in data_dirs)),
             level_table(summary), sections))
    path = os.path.join(out_dir, "report.html")
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(page)
    return path, summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("data_dirs", metavar="DATA_DIR", nargs="+",
                        help="a data directory of the game (holding %s); several are read together" % OUTBOX)
    parser.add_argument("--out", required=True, metavar="DIR", help="where report.html and its charts go")
    args = parser.parse_args()
    path, summary = write_report(args.data_dirs, args.out)
    print("analytics_report: %d events, %d levels: %s" % (summary.count, len(summary.levels), path))


if __name__ == "__main__":
    main()
