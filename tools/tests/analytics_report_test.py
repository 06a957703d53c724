#!/usr/bin/python3
"""The analytics report over a small outbox written as the game writes it: the funnel, failure,
time and ad figures it counts, its page and charts, and the copy of the events it reads."""

import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)

import analytics_report  # noqa: E402

SCHEMA = ("CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, name TEXT NOT NULL, "
          "params TEXT NOT NULL, value REAL, time TEXT NOT NULL, session INTEGER NOT NULL)")


def finish(result, level, progress, seconds):
    return ("level_finish", {"result": result, "time": str(seconds), "skin_name": "Tourist", "level": str(level),
                             "progress": str(progress)})


def ad(name, placement, result):
    return (name, {"placement": placement, "result": result, "network": "1", "ad_type": "rewarded"})


# Two sessions: level 1 failed twice, continued and completed; level 2 failed once.
EVENTS = [
    ("level_start", {"level": "1"}), finish("false", 1, 10, 4), ("level_start", {"level": "1"}),
    finish("false", 1, 43, 9), ad("video_ads_available", "revive", "success"), ad("video_ads_started", "revive", "start"),
    ad("video_ads_watch", "revive", "watched"), finish("true", 1, 100, 21),
    ad("video_ads_available", "reward_gems", "success"), ad("video_ads_started", "reward_gems", "start"),
    ad("video_ads_watch", "reward_gems", "canceled"),
    ("level_start", {"level": "2"}), finish("false", 2, 97, 30), ad("video_ads_available", "revive", "not_available"),
    ("level_start", {"level": "1"}), ("level_finish", "not json"),
]


def write_outbox(directory, services, events=EVENTS):
    with sqlite3.connect(os.path.join(directory, "analytics.sqlite3")) as db:
        db.execute(SCHEMA)
        for index, (name, params) in enumerate(events):
            text = params if isinstance(params, str) else json.dumps(params, separators=(",", ":"))
            for service in services:
                db.execute("INSERT INTO events(service, name, params, value, time, session) VALUES (?,?,?,?,?,?)",
                           (service, name, text, None, "2026-12-26T01:00:00.000Z", 1 if index < 11 else 2))


def drawn(per_level):
    """The levels of a per-level table that have values."""
    return {level: values for level, values in per_level.items() if values}


class AnalyticsReportTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.scratch.name, "data")
        self.out = os.path.join(self.scratch.name, "report")
        os.makedirs(self.data)

    def tearDown(self):
        self.scratch.cleanup()

    def test_counts_each_event_once_whichever_services_recorded_it(self):
        for services in (["analytics", "attribution", "social"], ["social"]):
            with self.subTest(services=services):
                data = os.path.join(self.scratch.name, "-".join(services))
                os.makedirs(data)
                write_outbox(data, services)
                _, summary = analytics_report.write_report(data, self.out)
                self.assertEqual(summary.levels, [1, 2])
                self.assertEqual((summary.starts[1], summary.failures[1], summary.completions[1]), (3, 2, 1))
                self.assertEqual((summary.starts[2], summary.failures[2], summary.completions[2]), (1, 1, 0))
                self.assertEqual(drawn(summary.failure_progress), {1: [10, 43], 2: [97]})
                self.assertEqual(drawn(summary.completion_times), {1: [21]})
                self.assertEqual(drawn(summary.failure_times), {1: [4, 9], 2: [30]})
                stages = {p: [summary.ads[p][stage] for stage in analytics_report.AD_STAGES] for p in summary.ads}
                self.assertEqual(stages, {"revive": [2, 1, 1, 1], "reward_gems": [1, 1, 1, 0]})
                self.assertEqual(summary.sessions, {(data, 1), (data, 2)})

    def test_page_shows_the_level_table_and_four_charts_drawn_beside_it(self):
        write_outbox(self.data, ["analytics", "social"])
        path, _ = analytics_report.write_report(self.data, self.out)
        with open(path, encoding="utf-8") as handle:
            page = handle.read()
        self.assertIn("<tr><td>1</td><td>3</td><td>2</td><td>1</td><td>33 %</td></tr>", page)
        self.assertIn("<tr><td>2</td><td>1</td><td>1</td><td>0</td><td>0 %</td></tr>", page)
        for chart in ("funnel.png", "failures.png", "time.png", "ads.png"):
            self.assertIn('src="%s"' % chart, page)
            with open(os.path.join(self.out, chart), "rb") as image:
                self.assertEqual(image.read(8), b"\x89PNG\r\n\x1a\n", chart)

    def test_several_data_directories_are_counted_together(self):
        other = os.path.join(self.scratch.name, "other")
        os.makedirs(other)
        write_outbox(self.data, ["analytics"])
        write_outbox(other, ["analytics"], [("level_start", {"level": "2"}), finish("true", 2, 100, 40)])
        _, summary = analytics_report.write_report([self.data, other], self.out)
        self.assertEqual((summary.starts[2], summary.failures[2], summary.completions[2]), (2, 1, 1))
        self.assertEqual(len(summary.sessions), 3)

    def test_an_outbox_without_level_or_ad_events_still_gives_a_page(self):
        write_outbox(self.data, ["analytics"], [("rate_us", {"show_reason": "periodic", "rate_result": "3"})])
        path, summary = analytics_report.write_report(self.data, self.out)
        self.assertEqual(summary.levels, [])
        self.assertTrue(os.path.isfile(path))

    def test_a_directory_without_an_outbox_is_refused(self):
        run = subprocess.run([sys.executable, os.path.join(TOOLS, "analytics_report.py"), self.data, "--out", self.out],
                             capture_output=True, text=True)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("no outbox", run.stderr)
        self.assertFalse(os.path.exists(self.out))


if __name__ == "__main__":
    unittest.main()
