#!/usr/bin/env python3
"""The browser build's figures in headless Chromium with software WebGL, on a phone of 390 x 844 CSS
pixels at pixel ratio 3: time from navigation to the first interactive frame over a 4G line
(9 Mbit/s, 85 ms latency), with the precompressed files `make web-serve` sends and without them;
the median and 99th-percentile frame time over 600 frames of autoplay; and the size of the page's
files as they go over the line. Each figure is the min, median and max over a few fresh page loads.

usage: web_bench.py SITE_DIR [LOADS]"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser, StaticServer  # noqa: E402

FRAMES = 600
PHONE = dict(width=390, height=844, mobile=True, scale=3)
LINE = {"offline": False, "latency": 85, "downloadThroughput": 9e6 / 8, "uploadThroughput": 1.5e6 / 8}


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(len(s) * p))]


def first_frame(site, plain):
    """Navigation to the first interactive frame over the 4G line, ms."""
    browser, server = Browser(**PHONE), StaticServer(site, plain=plain)
    try:
        browser.send("Network.enable")
        browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
        browser.send("Network.emulateNetworkConditions", LINE)
        browser.navigate(server.url("index.html"))
        browser.wait_for("window.towerhop && towerhop.frames > 0", timeout=120)
        return browser.evaluate("towerhop.firstFrameMs")
    finally:
        browser.close()
        server.close()


def one_load(site):
    browser, server = Browser(**PHONE), StaticServer(site)
    try:
        browser.navigate(server.url("index.html?autoplay=1"))
        browser.wait_for("window.towerhop && towerhop.frames > 0", timeout=120)
        first = browser.evaluate("towerhop.firstFrameMs")
        start = browser.evaluate("towerhop.frames")
        browser.wait_for(f"towerhop.frames >= {start + FRAMES}", timeout=300, interval=0.5)
        work = browser.evaluate(f"towerhop.frameTimes.slice(-{FRAMES})")
        intervals = browser.evaluate(f"towerhop.frameIntervals ? towerhop.frameIntervals.slice(-{FRAMES}) : []")
        climbed = browser.evaluate("towerhop.record")
        buffer = browser.evaluate("Module.canvas.width + ' x ' + Module.canvas.height")
        return first, work, intervals, climbed, buffer
    finally:
        browser.close()
        server.close()


def summary(name, values, unit="ms"):
    print(f"{name}: min {min(values):.2f} {unit}, median {statistics.median(values):.2f} {unit}, "
          f"max {max(values):.2f} {unit}")


def main():
    site = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    files = {f: os.path.join(site, f) for f in sorted(os.listdir(site)) if not f.endswith(".gz")}
    total = 0
    for name, path in files.items():
        with open(path, "rb") as f:
            raw = f.read()
        packed = len(gzip.compress(raw, 9))
        total += packed
        print(f"file {name}: {len(raw) / 1024:.0f} KiB, {packed / 1024:.0f} KiB gzip-compressed")
    print(f"page files: {total / 1024:.0f} KiB gzip-compressed in all")
    packed_firsts, plain_firsts = [], []
    for i in range(loads):
        packed_firsts.append(first_frame(site, plain=False))
        plain_firsts.append(first_frame(site, plain=True))
        print(f"load {i + 1} over 4G: first interactive frame {packed_firsts[-1]:.0f} ms compressed, "
              f"{plain_firsts[-1]:.0f} ms uncompressed")
    firsts, medians, p99s = [], [], []
    for i in range(loads):
        first, work, intervals, climbed, buffer = one_load(site)
        firsts.append(first)
        medians.append(statistics.median(work))
        p99s.append(percentile(work, 0.99))
        extra = ""
        if intervals:
            extra = f", display interval median {statistics.median(intervals):.2f} ms p99 {percentile(intervals, 0.99):.2f} ms"
        print(f"load {i + 1}: first interactive frame {first:.0f} ms after navigation; {FRAMES} autoplay frames: "
              f"median {statistics.median(work):.2f} ms, p99 {percentile(work, 0.99):.2f} ms of work{extra}; "
              f"record {climbed}; drawing buffer {buffer}")
        time.sleep(0.5)
    summary("first interactive frame over 4G, compressed", packed_firsts)
    summary("first interactive frame over 4G, uncompressed", plain_firsts)
    summary("first interactive frame, local", firsts)
    summary("frame median", medians)
    summary("frame p99", p99s)
    print(f"machine load: {os.getloadavg()[0]:.2f} (1-minute average), {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
