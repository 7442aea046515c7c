#!/usr/bin/env python3
"""The browser build's figures in headless Chromium with software WebGL: time from navigation to the
first interactive frame, the median and 99th-percentile frame time over 600 frames of autoplay, and
the size of the page's files, gzip-compressed as a web server would send them. Each figure is the
min, median and max over a few fresh page loads.

usage: web_bench.py SITE_DIR [LOADS]"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser, StaticServer  # noqa: E402

FRAMES = 600


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(len(s) * p))]


def one_load(site):
    browser, server = Browser(), StaticServer(site)
    try:
        browser.navigate(server.url("index.html?autoplay=1"))
        browser.wait_for("window.towerhop && towerhop.frames > 0", timeout=120)
        first = browser.evaluate("towerhop.firstFrameMs")
        start = browser.evaluate("towerhop.frames")
        browser.wait_for(f"towerhop.frames >= {start + FRAMES}", timeout=300, interval=0.5)
        work = browser.evaluate(f"towerhop.frameTimes.slice(-{FRAMES})")
        intervals = browser.evaluate(f"towerhop.frameIntervals ? towerhop.frameIntervals.slice(-{FRAMES}) : []")
        climbed = browser.evaluate("towerhop.record")
        return first, work, intervals, climbed
    finally:
        browser.close()
        server.close()


def summary(name, values, unit="ms"):
    print(f"{name}: min {min(values):.2f} {unit}, median {statistics.median(values):.2f} {unit}, "
          f"max {max(values):.2f} {unit}")


def main():
    site = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    files = {f: os.path.join(site, f) for f in sorted(os.listdir(site))}
    total = 0
    for name, path in files.items():
        with open(path, "rb") as f:
            raw = f.read()
        packed = len(gzip.compress(raw, 9))
        total += packed
        print(f"file {name}: {len(raw) / 1024:.0f} KiB, {packed / 1024:.0f} KiB gzip-compressed")
    print(f"page files: {total / 1024:.0f} KiB gzip-compressed in all")
    firsts, medians, p99s = [], [], []
    for i in range(loads):
        first, work, intervals, climbed = one_load(site)
        firsts.append(first)
        medians.append(statistics.median(work))
        p99s.append(percentile(work, 0.99))
        extra = ""
        if intervals:
            extra = f", display interval median {statistics.median(intervals):.2f} ms p99 {percentile(intervals, 0.99):.2f} ms"
        print(f"load {i + 1}: first interactive frame {first:.0f} ms after navigation; {FRAMES} autoplay frames: "
              f"median {statistics.median(work):.2f} ms, p99 {percentile(work, 0.99):.2f} ms of work{extra}; "
              f"record {climbed}")
        time.sleep(0.5)
    summary("first interactive frame", firsts)
    summary("frame median", medians)
    summary("frame p99", p99s)
    print(f"machine load: {os.getloadavg()[0]:.2f} (1-minute average), {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
