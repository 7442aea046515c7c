#!/usr/bin/env python3
"""The browser build end to end, in headless Chromium with software WebGL, from the local server
that `make web-serve` runs:

- a phone player (390 x 844 at pixel ratio 3, touch) taps the gift chest and play, taps to jump,
  sees the tower and the HUD drawn, hides the tab (the run pauses, the sound stops), loses the
  WebGL context and gets it back, turns the phone sideways, and reloads to find the progress kept;
- a phone too slow for its screen draws fewer pixels, and its controls still answer taps;
- a desktop player (1280 x 800, the canvas centred) plays with the mouse, and a drag off a control
  is no click;
- a gamepad player (the Gamepad API, standard mapping) starts, jumps, pauses and resumes with its
  buttons, and a pad pulled out presses nothing more;
- a browser that refuses storage shows the notice in the player's language;
- a browser without WebGL 2 or WebAssembly gets a page saying so, and the game never starts;
- the server sends the precompressed files with their encoding.

usage: web_e2e_test.py SITE_DIR   (exit 77 when the site or the browser is missing)"""

import os
import sys
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SKIP = 77
FIRST_FRAMES = "window.towerhop && towerhop.frames > 2"


class Checks:
    def __init__(self):
        self.passed, self.failed = [], []

    def __call__(self, ok, what):
        print(("ok: " if ok else "FAIL: ") + what, flush=True)
        (self.passed if ok else self.failed).append(what)
        return ok


def control(browser, name):
    """The page point of a visible control, or None."""
    return browser.evaluate(f"""(() => {{
        const c = Module.ccall('towerhop_control_centre', 'string', ['string'], [{name!r}]);
        if (!c) return null;
        const [x, y] = c.split(',').map(Number), r = Module.canvas.getBoundingClientRect();
        return [r.left + x, r.top + y];
    }})()""")


def state(browser):
    return browser.evaluate("({running: towerhop.running, score: towerhop.score, record: towerhop.record,"
                            " coins: towerhop.coins, energy: towerhop.energy, frames: towerhop.frames})")


def canvas_box(browser):
    return browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")


def colourful_share(img, box):
    """The share of pixels in box that are neither greyish nor dark: the ball, plates, HUD colours."""
    pixels = list(img.crop(box).getdata())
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


def shown(browser, element_id):
    return browser.evaluate(f"getComputedStyle(document.getElementById({element_id!r})).display != 'none'"
                            f" && getComputedStyle(document.getElementById({element_id!r})).visibility != 'hidden'")


def start_run(browser, check, press):
    play = control(browser, "开始游戏按钮")
    check(play is not None, "the menu shows the play control")
    if play:
        press(*play)
        try:
            browser.wait_for("towerhop.running == 1", timeout=10)
        except TimeoutError:
            pass
    return check(state(browser)["running"] == 1, "a press on play starts a run")


def jumps(browser, check, press, point):
    """Quick presses away from every control make the ball climb (it spends jump energy)."""
    energy = state(browser)["energy"]
    run = state(browser)
    for _ in range(8):
        press(*point)
        time.sleep(0.4)
        run = state(browser)
        if run["energy"] <= energy - 0.5:
            break
    check(run["energy"] <= energy - 0.5, f"presses make the ball jump (energy {energy:.2f} -> {run['energy']:.2f})")


# Hiding the tab as a browser does when the player switches away: the page is told through the
# Page Visibility API.
HIDE = """(() => {{
    Object.defineProperty(document, 'hidden', {{value: {hidden}, configurable: true}});
    Object.defineProperty(document, 'visibilityState', {{value: {state!r}, configurable: true}});
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
}})()"""


def hidden_tab(browser, check):
    check(browser.evaluate("towerhop.running") == 1, "the run is on before the tab hides")
    browser.evaluate(HIDE.format(hidden="true", state="hidden"))
    browser.wait_for("towerhop.audio !== undefined", timeout=5)
    frames = browser.evaluate("towerhop.frames")
    time.sleep(0.5)
    check(browser.evaluate("towerhop.audio") == "suspended", "a hidden tab silences the sound")
    check(browser.evaluate("towerhop.running") == 0, "a hidden tab pauses the run")
    check(browser.evaluate("towerhop.frames") == frames, "a hidden tab draws no frames")
    browser.evaluate("towerhop.audio = undefined; true")
    browser.evaluate(HIDE.format(hidden="false", state="visible"))
    browser.wait_for(f"towerhop.frames > {frames + 5} && towerhop.audio !== undefined", timeout=10)
    check(browser.evaluate("towerhop.audio") == "running", "the sound comes back with the tab")
    check(browser.evaluate("towerhop.running") == 0, "the run waits, paused, for the player")


def lost_context(browser, check):
    """The browser takes the WebGL context away and gives it back: the game draws again."""
    browser.evaluate("window.loseGl = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');"
                     " loseGl.loseContext(); true")
    browser.wait_for("towerhop.contextLost == 1", timeout=5)
    browser.evaluate("loseGl.restoreContext(); true")
    browser.wait_for("towerhop.contextRestores == 1", timeout=20)
    frames = browser.evaluate("towerhop.frames")
    browser.wait_for(f"towerhop.frames > {frames + 5}", timeout=20)
    check(distinct_colours(browser.screenshot()) > 200, "a restored context draws the game again")


def phone(site, server, check):
    from devtools import Browser
    browser = Browser(390, 844, mobile=True, scale=3)
    try:
        # A returning player whose gift is due: the page's storage already holds a claim long ago.
        browser.navigate(server.url(""))
        browser.wait_for("document.readyState == 'complete'", timeout=10)
        browser.evaluate("localStorage.clear(); localStorage.setItem('towerhop.settings',"
                         " 's\\t上次周期领奖时间\\t2026-01-01 08:00:00\\n'); true")
        browser.navigate(server.url("index.html"))
        browser.wait_for(FIRST_FRAMES, timeout=90)
        check(not shown(browser, "loading"), "the loading bar is gone once the game draws")
        left, top, width, height = canvas_box(browser)
        check((left, top, width, height) == (0, 0, 390, 844), f"the canvas fills a 19.5:9 phone ({width} x {height})")
        buffer = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        check(buffer[0] <= 1170 and abs(buffer[0] / buffer[1] - 390 / 844) < 0.01,
              f"the drawing buffer keeps the screen's shape within its pixels ({buffer[0]} x {buffer[1]})")
        check(browser.evaluate("document.documentElement.lang") == "en", "the page says it is in English")
        check(distinct_colours(browser.screenshot()) > 200, "the menu is drawn (many colours)")

        # The gift chest pays its coins at a tap, so there is progress to keep across the reload.
        chest = control(browser, "宝箱")
        if check(chest is not None, "the menu shows the gift chest"):
            coins = state(browser)["coins"]
            browser.tap(*chest)
            time.sleep(0.5)
            check(state(browser)["coins"] > coins, "a tap on the chest pays coins")

        if start_run(browser, check, browser.tap):
            jumps(browser, check, lambda x, y: browser.tap(x, y, hold=0.08), (195, 844 * 0.62))
            shot = browser.screenshot()
            shot.save(os.environ.get("TOWERHOP_WEB_SHOT", "/tmp/towerhop-web-run.png"))
            spread, red = tower_and_ball(shot, (0, int(844 * 0.25), 390, int(844 * 0.85)))
            check(spread > 60 and red > 0.003,
                  f"the tower and the ball are drawn in the middle of the screen (spread {spread}, red {red:.3f})")
            check(colourful_share(shot, (0, 0, 390, int(844 * 0.16))) > 0.01, "the HUD is drawn at the top")
            hidden_tab(browser, check)

        # Sideways, the page asks for the phone upright and the run waits; upright again, the game is back.
        if press_control(browser, browser.tap, "暂停继续按钮"):
            browser.wait_for("towerhop.running == 1", timeout=10)
        running = browser.evaluate("towerhop.running")
        browser.resize(844, 390)
        time.sleep(0.3)
        check(shown(browser, "turn") and not shown(browser, "stage"), "a phone held sideways is asked to turn")
        if running:
            check(browser.evaluate("towerhop.running") == 0, "a phone held sideways pauses the run")
        browser.resize(390, 844)
        time.sleep(0.3)
        check(not shown(browser, "turn") and shown(browser, "stage"), "upright, the game shows again")
        lost_context(browser, check)
        lower_resolution(browser, check)

        # Progress survives a reload: the coins and the record read back from the page's storage.
        before = state(browser)
        browser.reload()
        browser.wait_for(FIRST_FRAMES, timeout=90)
        after = state(browser)
        check(after["coins"] == before["coins"] and after["coins"] > 0,
              f"the coins survive a reload ({before['coins']} -> {after['coins']})")
        check(after["record"] == before["record"], f"the record survives a reload ({before['record']} -> {after['record']})")
    finally:
        browser.close()


def median_interval(browser, frames=30):
    start = browser.evaluate("towerhop.frames")
    browser.wait_for(f"towerhop.frames > {start + frames + 5}", timeout=30)
    intervals = sorted(browser.evaluate(f"towerhop.frameIntervals.slice(-{frames})"))
    return intervals[len(intervals) // 2]


def press_control(browser, press, name):
    point = control(browser, name)
    if point:
        press(*point)
        time.sleep(0.3)
    return point is not None


def frame_rate_and_full_screen(browser, check):
    """The settings tab's choices as the browser honours them."""
    if not check(press_control(browser, browser.click, "设置标签"), "the settings tab opens"):
        return
    for fps, low, high in ((30, 30.0, 40.0), (60, 12.0, 22.0)):
        press_control(browser, browser.click, f"帧率{fps}")
        interval = median_interval(browser)
        check(low <= interval <= high, f"{fps} fps paces the frames {interval:.1f} ms apart")
    press_control(browser, browser.click, "全屏按钮")
    entered = browser.wait_for("document.fullscreenElement !== null", timeout=5)
    check(entered, "the full-screen control takes the page full screen")
    press_control(browser, browser.click, "全屏按钮")
    check(browser.wait_for("document.fullscreenElement === null", timeout=5), "and back")
    # The page's own texts and its lang follow the game's language both ways.
    for language, lang, link in (("中文", "zh-CN", "第三方许可"), ("英文", "en", "Third-party licences")):
        press_control(browser, browser.click, "设置标签")
        press_control(browser, browser.click, "语言" + language)
        try:
            browser.wait_for(f"document.documentElement.lang == {lang!r}", timeout=10)
        except TimeoutError:
            pass
        shown = browser.evaluate("[document.documentElement.lang, document.getElementById('licences').textContent]")
        check(shown == [lang, link], f"in {language} the page is {shown[0]} and links '{shown[1]}'")
    press_control(browser, browser.click, "开始标签")


def lower_resolution(browser, check):
    """720P narrows a 1080-pixel drawing buffer; the controls stay under the finger."""
    press_control(browser, browser.tap, "暂停菜单按钮")  # from the paused run back to the menu
    time.sleep(0.5)
    press_control(browser, browser.tap, "设置标签")
    if not check(press_control(browser, browser.tap, "分辨率720"), "the settings tab offers 720P"):
        return
    browser.wait_for("Module.canvas.width == 720", timeout=5)
    width, height = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
    check((width, height) == (720, round(720 * 844 / 390)), f"720P draws {width} x {height} pixels")
    check(press_control(browser, browser.tap, "分辨率1080") and
          browser.wait_for("Module.canvas.width == 1080", timeout=5), "a tap on 1080P at 720P brings 1080P back")


def slow_phone(site, server, check):
    """A phone too slow for its 1080-pixel buffer: once the run is on, the frames' cost narrows the
    drawing buffer to 720 pixels or less (as narrow as the chooser finds fits), and the controls
    stay under the finger."""
    from devtools import Browser
    browser = Browser(390, 844, mobile=True, scale=3)
    try:
        browser.navigate(server.url("index.html"))
        browser.wait_for(FIRST_FRAMES, timeout=90)
        browser.send("Emulation.setCPUThrottlingRate", {"rate": 40})
        if start_run(browser, check, browser.tap):
            try:
                browser.wait_for("Module.canvas.width <= 720", timeout=30)
            except TimeoutError:
                pass
            width = browser.evaluate("Module.canvas.width")
            check(width <= 720, f"a slow phone draws 720 pixels wide or less once the run is on ({width})")
            browser.send("Emulation.setCPUThrottlingRate", {"rate": 1})
            check(press_control(browser, browser.tap, "暂停按钮") and
                  browser.wait_for("towerhop.running == 0", timeout=10), "on the narrowed buffer a tap on pause pauses")
    finally:
        browser.close()


def desktop(site, server, check):
    from devtools import Browser
    browser = Browser(1280, 800, mobile=False)
    try:
        browser.navigate(server.url("index.html"))
        browser.wait_for(FIRST_FRAMES, timeout=90)
        left, top, width, height = canvas_box(browser)
        check(left > 400 and abs(left + width / 2 - 640) < 1 and height == 800,
              f"the canvas is a column in the middle of a wide window (from x {left:.0f}, {width:.0f} wide)")
        frame_rate_and_full_screen(browser, check)
        # A press on play dragged far off it is no click; a click on it is.
        play = control(browser, "开始游戏按钮")
        if check(play is not None, "the menu shows the play control"):
            browser.drag(play, (play[0] - 415, play[1]))
            time.sleep(0.4)
            check(state(browser)["running"] == 0, "a press on play released far to its left starts nothing")
        if start_run(browser, check, browser.click):
            jumps(browser, check, lambda x, y: browser.click(x, y, hold=0.08), (640, 800 * 0.62))
        # A drag that leaves the canvas and the window ends where it was let go: the next click still
        # counts as a click.
        browser.drag((640, 500), (1270, 500))
        frames = browser.evaluate("towerhop.frames")
        browser.wait_for(f"towerhop.frames > {frames + 3}", timeout=10)
        pause = control(browser, "暂停按钮")
        if pause:
            browser.click(*pause)
            time.sleep(0.4)
            check(state(browser)["running"] == 0, "after a drag off the canvas, a click on pause pauses the run")
    finally:
        browser.close()


# A gamepad in the standard mapping as the Gamepad API shows it, its buttons and plug set by the test.
FAKE_PAD = """(() => {
    window.testPad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                      axes: [0, 0, 0, 0],
                      buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
    navigator.getGamepads = () => [window.testPad.connected ? window.testPad : null];
    return true;
})()"""


def pad_button(browser, button, down):
    browser.evaluate(f"(() => {{ const b = testPad.buttons[{button}]; b.pressed = b.touched = {str(down).lower()};"
                     f" b.value = {1 if down else 0}; testPad.timestamp += 1; return true; }})()")


def pad_press(browser, button):
    """A button down for a few frames, then up for a few, as a thumb presses it."""
    for down in (True, False):
        pad_button(browser, button, down)
        frames = browser.evaluate("towerhop.frames")
        browser.wait_for(f"towerhop.frames > {frames + 4}", timeout=10)


def gamepad(site, server, check):
    from devtools import Browser
    browser = Browser(540, 960, mobile=False)
    a, start = 0, 9
    try:
        browser.navigate(server.url("index.html"))
        browser.wait_for(FIRST_FRAMES, timeout=90)
        browser.evaluate(FAKE_PAD)
        pad_press(browser, start)
        check(state(browser)["running"] == 1, "Start on the menu plays")
        energy = state(browser)["energy"]
        pad_press(browser, a)
        check(state(browser)["energy"] <= energy - 0.5, f"A jumps (energy {energy:.2f} -> {state(browser)['energy']:.2f})")
        pad_press(browser, start)
        check(state(browser)["running"] == 0, "Start pauses the run")
        pad_press(browser, start)
        check(state(browser)["running"] == 1, "Start again resumes it")
        browser.evaluate("(() => { testPad.connected = false; return true; })()")
        pad_press(browser, start)
        check(state(browser)["running"] == 1, "a pad pulled out presses nothing")
    finally:
        browser.close()


# A browser that keeps nothing: site data blocked throws on any use of the storage, a full quota on
# every write.
REFUSALS = {
    "blocked": "Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('blocked', 'SecurityError'); }});",
    "full": "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };",
}


def storage_refused(site, server, check):
    from devtools import Browser
    for refusal, language, says in (("blocked", "en-GB", "refused to keep"), ("full", "zh-CN", "拒绝保存")):
        browser = Browser(390, 844, mobile=True, language=language)
        try:
            browser.before_each_page(REFUSALS[refusal])
            browser.navigate(server.url("index.html"))
            browser.wait_for(FIRST_FRAMES, timeout=90)
            browser.wait_for("towerhop.storageRefused", timeout=10)
            text = browser.evaluate("document.getElementById('storage').textContent")
            check(shown(browser, "storage") and says in text,
                  f"storage {refusal}: the page says progress will not be kept, in {language} ({text[:30]}…)")
            lang = browser.evaluate("document.documentElement.lang")
            check(lang == ("zh-CN" if language.startswith("zh") else "en"), f"storage {refusal}: <html lang> is {lang}")
            check(start_run(browser, check, browser.tap), f"storage {refusal}: the game plays on")
        finally:
            browser.close()


# What a browser without WebGL 2, or without WebAssembly, looks like to the page.
LACKING = {
    "webgl2": ("const real = HTMLCanvasElement.prototype.getContext;"
               "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
               "  return kind === 'webgl2' ? null : real.call(this, kind, ...rest); };"),
    "wasm": "delete window.WebAssembly;",
}


def unsupported(site, server, check):
    from devtools import Browser
    browser = Browser(390, 844, mobile=True)
    try:
        for lacking, says in (("webgl2", "WebGL 2"), ("wasm", "WebAssembly")):
            browser.before_each_page(LACKING[lacking])
            browser.navigate(server.url("index.html"))
            browser.wait_for("document.readyState == 'complete'", timeout=10)
            time.sleep(1)
            text = browser.evaluate("document.getElementById('unsupported').innerText")
            check(shown(browser, "unsupported") and says in text and not shown(browser, "loading"),
                  f"no {lacking}: the page says what the browser lacks ({text.splitlines()[0] if text else ''})")
            check(browser.evaluate("typeof window.towerhop") == "undefined", f"no {lacking}: the game does not start")
            check(browser.evaluate("!!document.querySelector('#unsupported a[href=\"THIRD-PARTY.txt\"]')"),
                  f"no {lacking}: the page links the licences")
    finally:
        browser.close()


def compressed(site, server, check):
    for name, kind in (("index.wasm", "application/wasm"), ("index.js", "text/javascript"), ("index.html", "text/html")):
        packed = urllib.request.urlopen(urllib.request.Request(server.url(name), headers={"Accept-Encoding": "gzip"}))
        plain = urllib.request.urlopen(urllib.request.Request(server.url(name), headers={"Accept-Encoding": "identity"}))
        size = os.path.getsize(os.path.join(site, name))
        check(packed.headers.get("Content-Encoding") == "gzip" and packed.headers.get_content_type() == kind
              and len(packed.read()) < size * 0.7,
              f"{name} goes gzip-compressed as {kind} to a browser that accepts it")
        check(plain.headers.get("Content-Encoding") is None and len(plain.read()) == size,
              f"{name} goes as it is to a browser that does not")
    icon = urllib.request.urlopen(server.url("favicon.svg"))
    check(icon.status == 200 and icon.headers.get_content_type() == "image/svg+xml", "the page has its icon")
    notice = urllib.request.urlopen(server.url("THIRD-PARTY.txt")).read().decode()
    check(all(n in notice for n in ("Bullet", "Dear ImGui", "WenQuanYi")), "the site carries the third-party notices")


def main():
    site = sys.argv[1]
    if not os.path.exists(os.path.join(site, "index.html")):
        print(f"skipped: no web build in {site} (make web)")
        return SKIP
    from devtools import Browser, StaticServer
    try:
        Browser().close()
    except FileNotFoundError as e:
        print(f"skipped: {e}")
        return SKIP
    server = StaticServer(site)
    check = Checks()
    try:
        for case in (compressed, unsupported, storage_refused, desktop, gamepad, phone, slow_phone):
            print(f"-- {case.__name__}", flush=True)
            try:
                case(site, server, check)
            except (TimeoutError, RuntimeError) as e:
                check(False, f"{case.__name__}: {e}")
    finally:
        server.close()
    print(f"web: {len(check.passed)} passed, {len(check.failed)} failed")
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
