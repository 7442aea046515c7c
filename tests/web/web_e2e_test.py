#!/usr/bin/env python3
"""The browser build end to end, as a phone player meets it: headless Chromium with software WebGL
opens the page from a local server, waits for the first frame, taps the play control, taps to jump,
checks the screen's pixels, then reloads and finds the progress still there.

usage: web_e2e_test.py SITE_DIR   (exit 77 when the site or the browser is missing)"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SKIP = 77


def control(browser, name):
    """The page point of a visible control, or None."""
    return browser.evaluate(f"""(() => {{
        const c = Module.ccall('towerhop_control_centre', 'string', ['string', 'number'],
                               [{name!r}, window.devicePixelRatio || 1]);
        if (!c) return null;
        const [x, y] = c.split(',').map(Number), r = Module.canvas.getBoundingClientRect();
        return [r.left + x, r.top + y];
    }})()""")


def state(browser):
    return browser.evaluate("({running: towerhop.running, score: towerhop.score, record: towerhop.record,"
                            " coins: towerhop.coins, energy: towerhop.energy, frames: towerhop.frames})")


def colourful_share(img, box):
    """The share of pixels in box that are neither greyish nor dark: the ball, plates, HUD colours."""
    region = img.crop(box)
    pixels = list(region.getdata())
    lively = sum(1 for r, g, b in pixels if max(r, g, b) - min(r, g, b) > 60 and max(r, g, b) > 90)
    return lively / len(pixels)


def tower_and_ball(img, box):
    """The tower's light plates stand out against the dark backdrop (a wide spread of brightness),
    and the ball's red shows among them."""
    pixels = list(img.crop(box).getdata())
    light = sorted((r * 299 + g * 587 + b * 114) // 1000 for r, g, b in pixels)
    spread = light[len(light) * 9 // 10] - light[len(light) // 10]
    red = sum(1 for r, g, b in pixels if r > 150 and r > g + 60 and r > b + 60) / len(pixels)
    return spread, red


def distinct_colours(img):
    return len(set(img.resize((135, 240)).getdata()))


def main():
    site = sys.argv[1]
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"skipped: no web build in {site} (make web)")
        return SKIP
    from devtools import Browser, StaticServer
    try:
        browser = Browser()
    except FileNotFoundError as e:
        print(f"skipped: {e}")
        return SKIP
    server = StaticServer(site)
    failures, passed = [], []

    def check(ok, what):
        print(("ok: " if ok else "FAIL: ") + what)
        (passed if ok else failures).append(what)

    try:
        # A returning player whose gift is due: the page's storage already holds a claim long ago.
        browser.navigate(server.url(""))
        browser.wait_for("document.readyState == 'complete'", timeout=10)
        browser.evaluate("localStorage.clear(); localStorage.setItem('towerhop.settings',"
                         " 's\\t上次周期领奖时间\\t2026-01-01 08:00:00\\n'); true")
        browser.navigate(server.url("index.html"))
        browser.wait_for("window.towerhop && towerhop.frames > 2", timeout=90)
        check(browser.evaluate("document.getElementById('loading').style.display") == "none",
              "the loading bar is gone once the game draws")
        menu = browser.screenshot()
        check(distinct_colours(menu) > 200, "the menu is drawn (many colours)")

        # The gift chest pays its coins at a tap, so there is progress to keep across the reload.
        chest = control(browser, "宝箱")
        check(chest is not None, "the menu shows the gift chest")
        if chest:
            coins = state(browser)["coins"]
            browser.tap(*chest)
            time.sleep(0.5)
            check(state(browser)["coins"] > coins, "a tap on the chest pays coins")

        play = control(browser, "开始游戏按钮")
        check(play is not None, "the menu shows the play control")
        if play:
            browser.tap(*play)
            browser.wait_for("towerhop.running == 1", timeout=10)
        check(state(browser)["running"] == 1, "a tap on play starts a run")

        # Quick taps in the lower middle of the screen, away from every control: the ball climbs.
        w, h = browser.evaluate("[innerWidth, innerHeight]")
        energy = state(browser)["energy"]
        for _ in range(8):
            browser.tap(w * 0.5, h * 0.62, hold=0.08)
            time.sleep(0.4)
            run = state(browser)
            if run["energy"] <= energy - 0.5:
                break
        check(run["energy"] <= energy - 0.5, f"taps make the ball jump (energy {energy:.2f} -> {run['energy']:.2f})")
        shot = browser.screenshot()
        shot.save(os.environ.get("TOWERHOP_WEB_SHOT", "/tmp/towerhop-web-run.png"))
        spread, red = tower_and_ball(shot, (0, int(h * 0.25), w, int(h * 0.85)))
        check(spread > 60 and red > 0.003,
              f"the tower and the ball are drawn in the middle of the screen (spread {spread}, red {red:.3f})")
        check(colourful_share(shot, (0, 0, w, int(h * 0.12))) > 0.01, "the HUD is drawn at the top")

        # Progress survives a reload: the coins and the record read back from the page's storage.
        before = state(browser)
        browser.reload()
        browser.wait_for("window.towerhop && towerhop.frames > 2", timeout=90)
        after = state(browser)
        check(after["coins"] == before["coins"] and after["coins"] > 0,
              f"the coins survive a reload ({before['coins']} -> {after['coins']})")
        check(after["record"] == before["record"], f"the record survives a reload ({before['record']} -> {after['record']})")
    finally:
        browser.close()
        server.close()
    print(f"web: {len(passed)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
