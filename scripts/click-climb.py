#!/usr/bin/python3
"""Plays level 1 in the game window as a new player does: it looks at the window and clicks.

It sees nothing but the window's pixels, about 200 ms late, and clicks at most five times a second
through real X events (xdotool). Its rule is the one a beginner learns first: when a gap of the ring
above is coming over the ball, click so that the ball jumps up through it and comes down beyond it.
A gap is judged by contrast within the frame: where the ring above has a segment, its front edge
shows as a band darker than the segment's own top just behind it; where it has a gap, both places
show the ring below alike. So the light and colour cycles, which tint and dim the whole frame, do
not blind it.

It starts its own X server (1080x1920x24), opens the game as a player gets it (a 540x960 window,
Mesa's software renderer, two cores, a throwaway data folder), clicks Play, climbs, and after a
failure clicks the gold control to play again. After a win it clicks the win panel's next level
and saves what that opens. It prints a line per run (the level's progress bar, in layers, is read
from the top of the screen) and the game's own record, and saves screenshots in --shots.

    scripts/click-climb.py [--game build/towerhop] [--seconds 300] [--shots DIR] [--verbose]
"""

import argparse
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from PIL import ImageGrab

# The picture a player learns to read: the camera hangs at a fixed place behind and above the ball
# and follows its height, so the ball and the rings around it sit at fixed places on the screen
# while the ball rests. Units are the world's; the window is 540 x 960 at scale 1.
CAMERA_UP, CAMERA_BACK = 2.025, 4.876  # camera above and behind the tower's axis, from the ball
TILT = math.radians(27.0)  # the camera looks down this much
FOCAL = 480.0 / math.tan(math.radians(36.0))  # pixels per unit at unit depth (72° tall view)
BALL_X, BALL_Z = -0.585, -1.435  # where the ball sits, seen from above
BALL_SEEN = 34  # pixels: the ball's drawn radius
RIM, TOP_BEHIND = 1.94, 1.82  # radii: a ring's front edge, a point of its top behind it
ABOVE_EDGE, ABOVE_TOP = 0.39, 0.42  # heights over the resting ball: the edge band, the top
BELOW_EDGE, BELOW_TOP = -0.13, -0.10  # the same for the ring the ball rests on
ANGLES = range(-36, 71, 2)  # degrees from the ball the eye scans: the ring in view
CONTRAST = 0.93  # an edge band is darker than its top by this ratio at least

# What the beginner knows of a jump (seen many times): it is through the ring above this soon after
# the click, and comes down on that ring this much later.
LEAVE, LAND = 0.19, 0.61  # seconds after the release
BALL_HALF = 4.0  # degrees the ball needs clear on the side of the gap's far edge
LAND_MARGIN = 1.5  # degrees of plate beyond the ball's middle to land on
AIM_REACH = 2.0  # degrees either side of its aim a player still clicks
SIGHT_DELAY = 0.2  # seconds from what it saw to its click
PRESS = 0.08  # seconds a click holds the button; the release jumps
MIN_CLICK_GAP = 0.2  # at most five clicks a second
FLIGHT = 0.75  # seconds it watches a jump before judging again
BAR_PIXELS = 238  # the progress bar's length: the whole level


def project(x, y, z, scale):
    """Screen pixel of a world point given relative to the ball's height."""
    dx, dy, dz = x, y - CAMERA_UP, z + CAMERA_BACK
    depth = -dy * math.sin(TILT) + dz * math.cos(TILT)
    up = dy * math.cos(TILT) + dz * math.sin(TILT)
    return (round((270 + dx / depth * FOCAL) * scale), round((480 - up / depth * FOCAL) * scale))


def ring_points(scale, edge_h, top_h):
    """For each scanned angle: the pixel of a ring's front edge band and of its top just behind."""
    heading = math.atan2(BALL_Z, BALL_X)
    points = []
    for a in ANGLES:
        c, s = math.cos(heading + math.radians(a)), math.sin(heading + math.radians(a))
        points.append((a, project(RIM * c, edge_h, RIM * s, scale),
                       project(TOP_BEHIND * c, top_h, TOP_BEHIND * s, scale)))
    return points


def ball_spot(scale):
    """The ball's middle on the screen, and its drawn radius there (the camera keeps it in place)."""
    x, y = project(BALL_X, 0, BALL_Z, scale)
    return x, y, BALL_SEEN * scale


def luminance(px):
    r, g, b = px[:3]
    return 0.3 * r + 0.59 * g + 0.11 * b + 1.0


def band(img, p):
    """The darkest of the pixel and its vertical neighbours: the band is a few pixels tall."""
    x, y = p
    return min(luminance(img.getpixel((x, y + d))) for d in (-2, 0, 2))


def close(p, q):
    return sum(abs(int(a) - int(b)) for a, b in zip(p[:3], q[:3])) < 60


def solid(img, points, scale):
    """Per angle: True where the ring shows a segment, False where it shows a gap. Where the ball
    stands behind the ring's edge, seeing the ball there is seeing it through a gap."""
    bx, by, br = ball_spot(scale)
    ball = img.getpixel((bx, by + round(0.3 * br)))
    out = []
    for a, e, t in points:
        behind = (e[0] - bx) ** 2 + (e[1] - by) ** 2 < br * br
        if behind and close(img.getpixel(e), ball):
            out.append(False)
        else:
            out.append(band(img, e) < CONTRAST * luminance(img.getpixel(t)))
    return out


def far_edges(seen, hidden, sign):
    """The far edges (the edge that reaches the ball last, as the rings turn the way of sign) of the
    ring's gaps, in degrees from the ball along the turn: negative while the edge is still coming.
    An edge is read only where it shows clearly: not at the end of the scan, nor next to the ball."""
    runs, run = [], []
    for a, s in zip(ANGLES, seen + [True]):
        if not s:
            run.append(a)
        elif run:
            runs.append(run)
            run = []
    if run:
        runs.append(run)
    edges = []
    for run in runs:
        if run[-1] - run[0] + ANGLES.step < 10:
            continue  # a speck, not a gap
        edge, outside = (run[0], run[0] - ANGLES.step) if sign > 0 else (run[-1], run[-1] + ANGLES.step)
        if outside in ANGLES and outside not in hidden and edge not in hidden:
            edges.append(sign * (edge - ANGLES.step / 2 * sign))
    return edges


def good_moment(e, speed):
    """Whether a release when the gap's far edge is e degrees from the ball takes the ball up through
    the gap before that edge reaches it, and down on the ring beyond it."""
    return e + speed * LEAVE <= -BALL_HALF and e + speed * LAND >= LAND_MARGIN


def best_moment(speed):
    """The middle of the good moments: the far edge's place at the release a player aims for."""
    return (-BALL_HALF - speed * LEAVE + LAND_MARGIN - speed * LAND) / 2


def line_up(old, new, hidden, reach=16):
    """How well two looks' patterns of segment and gap line up at the best turn between them (both
    rings turn together): (share of angles that agree, turn in samples), best first."""
    best = []
    for k in range(-reach, reach + 1):
        agree = total = 0
        for ring_old, ring_new in zip(old, new):
            for i in range(len(ring_new)):
                j = i - k
                if 0 <= j < len(ring_old) and ANGLES[i] not in hidden and ANGLES[j] not in hidden:
                    agree += ring_new[i] == ring_old[j]
                    total += 1
        if total > 20:
            best.append((agree / total, k))
    return max(best, default=(0.0, 0))


class Eye:
    """How fast and which way the rings turn, judged over the frames the ball rested in: the median
    of the last second's judgements, so a stray one does not count and a reversal soon does."""

    SPAN = 0.3  # seconds between the two looks of one judgement

    def __init__(self, hidden):
        self.hidden = hidden
        self.frames = []  # (time, patterns of both rings) while the ball rests, oldest first
        self.judged = []  # (time, degrees per second)

    def forget(self):
        self.frames = []

    def look(self, t, pattern):
        self.frames = [f for f in self.frames if t - f[0] < 2 * self.SPAN] + [(t, pattern)]
        old = [f for f in self.frames if t - f[0] >= self.SPAN]
        if old:
            score, k = line_up(old[-1][1], pattern, self.hidden)
            if score >= 0.9:
                self.judged.append((t, k * ANGLES.step / (t - old[-1][0])))
        self.judged = [j for j in self.judged if t - j[0] < 1.0]

    @property
    def speed(self):
        """Degrees per second, signed; None until judged."""
        if len(self.judged) < 5:
            return None
        v = sorted(j[1] for j in self.judged)
        return v[len(v) // 2]


class Window:
    def __init__(self, display, wid):
        self.display, self.wid = display, wid
        out = self.xdotool("getwindowgeometry", "--shell", wid)
        g = dict(line.split("=") for line in out.split())
        self.x, self.y, self.w, self.h = int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
        self.scale = self.h / 960.0

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.display},
                              capture_output=True, text=True, check=True).stdout

    def grab(self):
        return ImageGrab.grab(xdisplay=self.display, bbox=(self.x, self.y, self.x + self.w, self.y + self.h))

    def point(self, x, y):
        self.xdotool("mousemove", "--window", self.wid, str(round(x * self.scale)), str(round(y * self.scale)))

    def click(self, x, y):
        self.point(x, y)
        self.xdotool("click", "1")

    def tap_releasing_at(self, when):
        """A click whose release falls at the given time (the game jumps on the release)."""
        time.sleep(max(0.0, when - PRESS - time.monotonic()))
        self.xdotool("mousedown", "1")
        time.sleep(max(0.0, when - time.monotonic()))
        self.xdotool("mouseup", "1")


def gold_control(img, scale, centre_y):
    """Whether a flat gold button covers the middle of the window at this height (540 x 960 units)."""
    for dx in (-80, -40, 40, 80):
        for dy in (-25, 25):
            r, g, b = img.getpixel((round((270 + dx) * scale), round((centre_y + dy) * scale)))[:3]
            if not (r > 200 and g > 150 and b < 120):
                return False
    return True


def find_gold(img, scale, ys):
    """The height of the first flat gold button found down the middle of the window, or None."""
    return next((y for y in ys if gold_control(img, scale, y)), None)


MENU_PLAY = range(440, 620, 6)  # where the menu's Play button may sit, 540 x 960 units
PANEL_GOLD = (570, 540)         # the failure panel's restart, the win panel's next level


def win_badge(img, scale):
    r, g, b = img.getpixel((round(270 * scale), round(335 * scale)))[:3]
    return r > 200 and g > 150 and b < 120


def progress(img, scale):
    """Layers of the level the progress bar at the top shows climbed."""
    y = round(124 * scale)
    filled = 0
    for x in range(round(150 * scale), round(390 * scale)):
        r, g, b = img.getpixel((x, y))[:3]
        filled += r < 150 and g > 170 and b > 200
    return round(filled / scale / BAR_PIXELS * 40)


def stored(data_dir):
    """The game's stored progress: its record and the levels opened."""
    db = sqlite3.connect(f"file:{data_dir}/settings.db?mode=ro", uri=True)
    try:
        return dict(db.execute("SELECT key, value FROM settings_int"))
    finally:
        db.close()


class Player:
    def __init__(self, win, args, log):
        self.win, self.args, self.log = win, args, log
        self.above_pts = ring_points(win.scale, ABOVE_EDGE, ABOVE_TOP)
        self.below_pts = ring_points(win.scale, BELOW_EDGE, BELOW_TOP)
        bx, by, br = ball_spot(win.scale)
        self.hidden = {a for a, e, _ in self.above_pts if (e[0] - bx) ** 2 + (e[1] - by) ** 2 < (br + 4) ** 2}
        self.eye = Eye(self.hidden)
        self.last_click = -10.0
        self.runs = []  # (result, seconds, clicks, layers)

    def shot(self, img, name):
        img.save(os.path.join(self.args.shots, name))

    def play(self):
        """Plays from the menu for the given seconds; returns the runs it played."""
        start = time.monotonic()
        img, y = self.wait_for_gold(MENU_PLAY)
        self.start_run(img, y)
        while time.monotonic() - start < self.args.seconds:
            result = self.climb(start)
            if result is None:
                break
            img, y = result
            if win_badge(img, self.win.scale):
                self.ended("won", img)
                self.shot(img, f"win-{len(self.runs)}.png")
                self.win.click(270, y)  # the next level
                time.sleep(2.0)
                self.shot(self.win.grab(), f"next-level-{len(self.runs)}.png")
                if self.args.stop_after_win:
                    return self.runs
                self.run_start, self.clicks, self.top = time.monotonic(), 0, 0
            else:
                self.ended("failed", img)
                time.sleep(1.0)  # a person reads the panel
                self.start_run(img, y)
        if time.monotonic() - start >= self.args.seconds:
            img = self.win.grab()
            self.ended("still on", img)
            self.shot(img, "last.png")
        return self.runs

    def ended(self, how, img):
        secs = time.monotonic() - self.run_start
        self.runs.append((how, secs, self.clicks, self.top))
        self.shot(img, f"run-{len(self.runs)}-end.png")
        self.log(f"run {len(self.runs)}: {how} after {secs:.0f} s and {self.clicks} clicks, "
                 f"{self.top} layers climbed")

    def wait_for_gold(self, ys):
        while True:
            img = self.win.grab()
            y = find_gold(img, self.win.scale, ys)
            if y is not None:
                return img, y
            time.sleep(0.2)

    def start_run(self, img, y):
        self.win.click(270, y)
        self.win.point(270, 860)  # taps go low on the screen, clear of every control
        self.run_start, self.clicks, self.top = time.monotonic(), 0, 0
        time.sleep(0.8)

    def climb(self, start):
        """Plays one run until a panel with a gold control shows: returns its frame and height."""
        shot_at = time.monotonic()
        while time.monotonic() - start < self.args.seconds:
            seen_at = time.monotonic()
            img = self.win.grab()
            y = find_gold(img, self.win.scale, PANEL_GOLD)
            if y is not None:
                return img, y
            self.top = max(self.top, progress(img, self.win.scale) - 1)
            if seen_at - shot_at > 20:
                self.shot(img, f"run-{len(self.runs) + 1}-at-{seen_at - self.run_start:03.0f}s.png")
                shot_at = seen_at
            release = self.decide(img, seen_at)
            if release is not None:
                self.win.tap_releasing_at(release)
                self.last_click = release
                self.clicks += 1
                self.eye.forget()
                time.sleep(FLIGHT)
        return None

    def decide(self, img, seen_at):
        """The release time of a click this frame calls for, or None."""
        above = solid(img, self.above_pts, self.win.scale)
        below = solid(img, self.below_pts, self.win.scale)
        if sum(above) < 0.45 * len(above) or sum(below) < 0.45 * len(below):
            self.eye.forget()  # the bands are not where a resting ball sees them: it is moving
            return None
        self.eye.look(seen_at, (above, below))
        v = self.eye.speed
        if v is None or abs(v) < 5:
            return None
        release = seen_at + SIGHT_DELAY
        if release - self.last_click < MIN_CLICK_GAP + FLIGHT:
            return None
        lead = abs(v) * SIGHT_DELAY
        for e in far_edges(above, self.hidden, 1 if v > 0 else -1):
            at_release = e + lead
            # The first frame past the middle of the good moments, or the last one before they end.
            aim = best_moment(abs(v)) if self.args.aim is None else self.args.aim
            # The first frame that shows the edge near the aim; one seen too late waits for the next gap.
            if good_moment(at_release, abs(v)) and aim - AIM_REACH <= at_release <= aim + AIM_REACH:
                if self.args.verbose:
                    self.log(f"click: far edge at {at_release:+.1f} deg at the release, {v:+.0f} deg/s; "
                             f"bar {progress(img, self.win.scale) - 1} layers")
                return release
        return None


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", default="build/towerhop")
    p.add_argument("--seconds", type=float, default=300)
    p.add_argument("--shots", default="click-shots")
    p.add_argument("--display", default=":73", help="the X display it starts for the game")
    p.add_argument("--cpus", default="0,1", help="cores the game may use")
    p.add_argument("--aim", type=float, help="degrees short of the ball the gap's far edge is at the release")
    p.add_argument("--verbose", action="store_true", help="say why each click was made")
    p.add_argument("--stop-after-win", action="store_true", help="end after the first win's next level")
    args = p.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    data = tempfile.mkdtemp(prefix="towerhop-clicks-")
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    t0 = time.monotonic()

    def log(line):
        print(f"[{time.monotonic() - t0:6.1f} s] {line}", flush=True)

    try:
        time.sleep(1.5)
        env = {**os.environ, "DISPLAY": args.display, "LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "llvmpipe"}
        with open(os.path.join(args.shots, "game.log"), "w") as game_log:
            game = subprocess.Popen(["taskset", "-c", args.cpus, args.game, "--data-dir", data], env=env,
                                    stdout=game_log, stderr=subprocess.STDOUT)
        wid = None
        for _ in range(100):
            r = subprocess.run(["xdotool", "search", "--pid", str(game.pid)], env=env, capture_output=True,
                               text=True)
            if r.stdout.split():
                wid = r.stdout.split()[-1]
                break
            time.sleep(0.1)
        if wid is None:
            sys.exit("click-climb: the game opened no window")
        time.sleep(2.0)
        win = Window(args.display, wid)
        log(f"window {win.w}x{win.h}; playing for {args.seconds:.0f} s")
        runs = Player(win, args, log).play()
        ints = stored(data)
        log(f"{len(runs)} runs, {sum(r[0] == 'won' for r in runs)} won, most layers {max(r[3] for r in runs)}; "
            f"the game's record {ints.get('最高得分', 0)}, levels open {ints.get('最高通关关卡', 0) + 1}")
    finally:
        if game:
            game.terminate()
            game.wait(timeout=10)
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
