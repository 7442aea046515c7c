#!/usr/bin/python3
"""Plays level 1 in the game window as a new player does: it looks at the window and clicks.

It sees nothing but the window's pixels, about 200 ms late, and clicks at most five times a second
through real X events (xdotool). Its rule is the one a beginner learns first: when a gap of the ring
above is coming over the ball, click so that the ball jumps up through it. A gap is judged by
contrast within the frame: where the ring above has a segment, its front edge shows as a band darker
than the segment's own top just behind it; where it has a gap, both places show the ring below
alike. So the light and colour cycles, which tint and dim the whole frame, do not blind it.

It starts its own X server (1080x1920x24), opens the game as a player gets it (a 540x960 window,
Mesa's software renderer, two cores, a throwaway data folder), clicks Play, climbs, and after a
failure clicks the gold control to play again. After a win it clicks the win panel's next level
and saves what that opens. It prints what it saw and the game's own record of each run (the
scores the game stored), and saves screenshots in --shots.

    scripts/click-climb.py [--game build/towerhop] [--seconds 300] [--shots DIR] [--seed S]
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
TILT = math.radians(27.0)              # the camera looks down this much
FOCAL = 480.0 / math.tan(math.radians(36.0))  # pixels per unit at unit depth (72° tall view)
BALL_X, BALL_Z = -0.585, -1.435        # where the ball sits, seen from above
BALL_SEEN = 34                         # pixels: the ball's drawn radius (its look is larger than its body)
RIM, TOP_BEHIND = 1.94, 1.82           # radii: a ring's front edge, a point of its top behind it
ABOVE_EDGE, ABOVE_TOP = 0.39, 0.42     # heights over the resting ball: the edge band, the top
BELOW_EDGE, BELOW_TOP = -0.13, -0.10   # the same for the ring the ball rests on
ANGLES = range(-36, 71, 2)             # degrees from the ball the eye scans: the ring in view
CONTRAST = 0.93                        # an edge band is darker than its top by this ratio at least

# What the beginner knows of a jump (seen many times): it enters the gap above this soon after the
# click, is through it a little later, and comes down on the ring above later still.
ENTER, LEAVE, LAND = 0.08, 0.19, 0.61  # seconds after the click
GAP_HALF = 15.0                        # degrees either side of a gap's middle
BALL_HALF = 4.0                        # degrees the ball needs either side to pass a gap
LAND_MARGIN = 1.5                      # degrees of plate under the ball's middle to land on
SIGHT_DELAY = 0.2                      # seconds from what it saw to its click
CLICK_LAG = 0.1                        # seconds from the click to its release, which jumps (xdotool's press)
MIN_CLICK_GAP = 0.2                    # at most five clicks a second
FLIGHT = 0.75                          # seconds it watches a jump before judging again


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
        h = heading + math.radians(a)
        c, s = math.cos(h), math.sin(h)
        points.append((a, project(RIM * c, edge_h, RIM * s, scale), project(TOP_BEHIND * c, top_h, TOP_BEHIND * s, scale)))
    return points


def luminance(px):
    r, g, b = px[:3]
    return 0.3 * r + 0.59 * g + 0.11 * b + 1.0


def band(img, p):
    """The darkest of the pixel and its vertical neighbours: the band is a few pixels tall."""
    x, y = p
    return min(luminance(img.getpixel((x, y + d))) for d in (-2, 0, 2))


def ball_spot(scale):
    """The ball's middle on the screen, and its radius there (the camera keeps it in place)."""
    x, y = project(BALL_X, 0, BALL_Z, scale)
    return x, y, BALL_SEEN * scale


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
            out.append((a, False))
        else:
            out.append((a, band(img, e) < CONTRAST * luminance(img.getpixel(t))))
    return out


def gaps(seen, hidden):
    """Middles of the runs of gap about a gap wide, in degrees from the ball. A run that reaches into
    the angles where the ball stands behind the ring is left out: the ball's stripes blur its ends."""
    out, run = [], []
    for a, s in seen + [(None, True)]:
        if not s:
            run.append(a)
            continue
        if (run and 14 <= run[-1] - run[0] + 2 <= 44 and run[0] != ANGLES[0] and run[-1] != ANGLES[-1]
                and not any(h in run for h in hidden)):
            out.append((run[0] + run[-1]) / 2)
        run = []
    return out


def at_rest(above, below):
    """Both rings show their bands where a resting ball sees them: the picture is not moving up or down."""
    share = lambda seen: sum(s for _, s in seen) / len(seen)
    return share(above) > 0.45 and share(below) > 0.45


def good_moment(u, speed):
    """Whether a click landing when the gap's middle is u degrees short of the ball (u < 0: still coming)
    lets the ball through and down on the ring's far side."""
    reach = GAP_HALF - BALL_HALF
    return (u + speed * ENTER >= -reach and u + speed * LEAVE <= reach and
            u + speed * LAND >= GAP_HALF + LAND_MARGIN)


def turn_between(old, new, hidden):
    """Degrees the rings turned from one look to the next, from how their patterns of segment and gap
    line up (both rings turn together), or None when they line up nowhere well."""
    step = ANGLES.step
    best = []
    for k in range(-16, 17):
        agree = total = 0
        for ring_old, ring_new in zip(old, new):
            for i in range(len(ring_new)):
                j = i - k
                if 0 <= j < len(ring_old) and ANGLES[i] not in hidden and ANGLES[j] not in hidden:
                    agree += ring_new[i] == ring_old[j]
                    total += 1
        if total > 20:
            best.append((agree / total, k))
    if not best:
        return None
    score, k = max(best)
    if score < 0.9:
        return None
    return k * step


class Eye:
    """What the player reads from successive frames: the gaps of the ring above, how fast the rings
    turn, and so where the gaps are now and soon, also while one passes behind the ball."""

    SPAN = 0.3     # seconds over which the eye judges how the rings turn
    MEMORY = 0.7   # seconds a gap seen is carried on in the mind's eye

    def __init__(self, hidden):
        self.hidden = hidden
        self.frames = []  # (time, pattern of both rings), oldest first
        self.seen = []  # (time, gap middles) of frames that showed gaps clearly
        self.speed = None  # degrees per second the rings turn, signed

    def forget(self):
        self.frames, self.seen = [], []

    def look(self, t, pattern, middles):
        self.frames = [f for f in self.frames if t - f[0] < 2 * self.SPAN] + [(t, pattern)]
        old = [f for f in self.frames if t - f[0] >= self.SPAN]
        if old:
            turned = turn_between(old[-1][1], pattern, self.hidden)
            if turned is not None:
                v = turned / (t - old[-1][0])
                if self.speed is None or abs(v - self.speed) < 25:
                    self.speed = v if self.speed is None else 0.8 * self.speed + 0.2 * v
                elif abs(v) > 10:
                    self.speed = 0.5 * self.speed + 0.5 * v  # the spin turned round
        self.seen = [s for s in self.seen if t - s[0] < self.MEMORY]
        if middles:
            self.seen.append((t, middles))

    def gaps_at(self, t):
        """Where the gaps last seen clearly are at time t, moved on at the speed seen."""
        if not self.seen or self.speed is None:
            return []
        t0, middles = self.seen[-1]
        return [m + self.speed * (t - t0) for m in middles]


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

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.wid, str(round(x * self.scale)), str(round(y * self.scale)),
                     "click", "1")


def gold_control(img, scale, centre_y):
    """Whether a flat gold button covers the middle of the window at this height (540 x 960 units)."""
    for dx in (-80, -40, 40, 80):
        for dy in (-25, 25):
            r, g, b = img.getpixel((round((270 + dx) * scale), round((centre_y + dy) * scale)))[:3]
            if not (r > 200 and g > 150 and b < 120):
                return False
    return True


def progress(img, scale):
    """Pixels of the level's progress bar at the top that are filled: it grows as the run climbs."""
    y = round(124 * scale)
    filled = 0
    for x in range(round(150 * scale), round(390 * scale)):
        r, g, b = img.getpixel((x, y))[:3]
        filled += r < 150 and g > 170 and b > 200
    return filled


def win_badge(img, scale):
    r, g, b = img.getpixel((round(270 * scale), round(335 * scale)))[:3]
    return r > 200 and g > 150 and b < 120


def stored_runs(data_dir):
    """The scores of the runs the game recorded as failed, and its record and opened level."""
    db = sqlite3.connect(f"file:{data_dir}/settings.db?mode=ro", uri=True)
    try:
        scores = [p for (p,) in db.execute("SELECT parameters FROM analytics_outbox WHERE parameters LIKE "
                                           "'%本次得分%' AND client = (SELECT MIN(client) FROM analytics_outbox)")]
        ints = dict(db.execute("SELECT key, value FROM settings_int"))
    finally:
        db.close()
    return scores, ints


def play(win, args, shots, log):
    above_pts = ring_points(win.scale, ABOVE_EDGE, ABOVE_TOP)
    below_pts = ring_points(win.scale, BELOW_EDGE, BELOW_TOP)
    bx, by, br = ball_spot(win.scale)
    hidden = [a for a, e, _ in above_pts if (e[0] - bx) ** 2 + (e[1] - by) ** 2 < (br + 4) ** 2]
    eye = Eye(hidden)
    start = time.monotonic()
    last_click = -10.0
    busy_until = 0.0
    pending = None  # time of a click decided on
    run, run_start, wins, clicks, last_shot = 1, start, 0, 0, 0
    state = "menu"
    while time.monotonic() - start < args.seconds:
        seen_at = time.monotonic()
        img = win.grab()
        if state == "menu" or state == "panel":
            if win_badge(img, win.scale) and gold_control(img, win.scale, 570):
                wins += 1
                img.save(f"{shots}/win-{wins}.png")
                log(f"run {run}: won level in {seen_at - run_start:.0f} s")
                win.click(270, 570)  # the next level
                time.sleep(2.0)
                win.grab().save(f"{shots}/next-level-{wins}.png")
                if args.stop_after_win:
                    return wins
                run, run_start, state = run + 1, time.monotonic(), "play"
                continue
            for y in (540, 570):
                if gold_control(img, win.scale, y):
                    if state == "panel":
                        log(f"run {run}: ended after {seen_at - run_start:.0f} s, {clicks} clicks")
                        run += 1
                    time.sleep(1.0)  # a person reads the panel
                    win.click(270, y)
                    state, run_start, clicks = "play", time.monotonic(), 0
                    time.sleep(0.8)
                    break
            else:
                time.sleep(0.2)
            continue
        if gold_control(img, win.scale, 570) or gold_control(img, win.scale, 540):
            img.save(f"{shots}/run-{run}-end.png")
            state = "panel"
            continue
        if pending is not None:
            # The decision is made; the hand follows it 200 ms after the look.
            time.sleep(max(0.0, pending - time.monotonic()))
            if args.verbose and clicks < 6:
                img.save(f"{shots}/click-{clicks + 1}-seen.png")
            win.click(270, 860)  # low on the screen, clear of every control
            last_click, busy_until, pending = time.monotonic(), time.monotonic() + FLIGHT, None
            clicks += 1
            continue
        if seen_at < busy_until:
            if args.verbose and clicks <= 6:
                img.save(f"{shots}/click-{clicks}-{busy_until - seen_at:.2f}.png")
            time.sleep(0.06)
            continue
        above, below = solid(img, above_pts, win.scale), solid(img, below_pts, win.scale)
        if not at_rest(above, below):
            eye.forget()
            continue
        eye.look(seen_at, ([x for _, x in above], [x for _, x in below]), gaps(above, hidden))
        if eye.speed is None:
            continue
        speed = abs(eye.speed)
        for m in eye.gaps_at(seen_at + SIGHT_DELAY + CLICK_LAG):
            u = m * math.copysign(1, eye.speed)  # where the click finds it; negative: still coming
            u_next = u + speed * 0.05
            # Click at the best moment of the good ones: the middle of the span, or the last frame
            # before it passes.
            if good_moment(u, speed) and (not good_moment(u_next, speed) or u >= best_middle(speed)):
                if seen_at + SIGHT_DELAY - last_click >= MIN_CLICK_GAP:
                    pending = seen_at + SIGHT_DELAY
                    if args.verbose:
                        log(f"click: gap {u:+.1f} deg at {speed:.0f} deg/s; bar {progress(img, win.scale)}")
                    break
        if time.monotonic() - last_shot > 20:
            img.save(f"{shots}/run-{run}-at-{time.monotonic() - run_start:03.0f}s.png")
            last_shot = time.monotonic()
    win.grab().save(f"{shots}/last.png")
    return wins


def best_middle(speed):
    ok = [u / 2 for u in range(-80, 40) if good_moment(u / 2, speed)]
    return (ok[0] + ok[-1]) / 2 if ok else 0.0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--game", default="build/towerhop")
    p.add_argument("--seconds", type=float, default=300)
    p.add_argument("--shots", default="click-shots")
    p.add_argument("--display", default=":73")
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
        game_log = open(os.path.join(args.shots, "game.log"), "w")
        game = subprocess.Popen(["taskset", "-c", "0,1", args.game, "--data-dir", data], env=env,
                                stdout=game_log, stderr=subprocess.STDOUT)
        wid = None
        for _ in range(100):
            r = subprocess.run(["xdotool", "search", "--pid", str(game.pid)], env=env, capture_output=True, text=True)
            if r.stdout.split():
                wid = r.stdout.split()[-1]
                break
            time.sleep(0.1)
        if wid is None:
            sys.exit("click-climb: the game opened no window")
        time.sleep(2.0)
        win = Window(args.display, wid)
        log(f"window {win.w}x{win.h}; playing for {args.seconds:.0f} s")
        wins = play(win, args, args.shots, log)
        scores, ints = stored_runs(data)
        log(f"wins: {wins}; the game's record: {ints.get('最高得分', 0)}; opened level: "
            f"{ints.get('最高通关关卡', 0) + 1}")
        for s in scores:
            log(f"stored run: {s}")
    finally:
        if game:
            game.terminate()
            game.wait(timeout=10)
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
