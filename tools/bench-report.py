#!/usr/bin/env python3
"""The benchmark suite's table, from the JSON files that bench/run writes.

    tools/bench-report.py build/bench linux linux-lua51
    tools/bench-report.py build/bench linux linux-jit-off linux-lua51

With linux-jit-off (bench/run --jit-off) a last section pairs each LuaJIT
figure with the same figure measured with the compiler off: on / off.

Each row: a figure, the floor it is measured against in the same run, their
ratio, the goal and whether it is met. A bench whose file is missing or
failed shows as such; nothing here runs a benchmark.
"""

import json
import os
import re
import statistics
import sys

RUNTIME = {"linux": "LuaJIT", "linux-jit-off": "LuaJIT, compiler off", "linux-lua51": "PUC 5.1"}
JIT_ON, JIT_OFF = "linux", "linux-jit-off"


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def runs(data):
    """name -> list of its iteration runs (repetitions), errors left out."""
    out = {}
    for b in (data or {}).get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        out.setdefault(b["run_name"] if "run_name" in b else b["name"], []).append(b)
    return out


def ns(run, field="cpu_time"):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[run.get("time_unit", "ns")]
    return run[field] * scale


def find(rs, prefix):
    for name, r in rs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return r
    return None


def fmt_ns(v):
    if v is None:
        return "-"
    if v >= 1e6:
        return "%.2f ms" % (v / 1e6)
    if v >= 1e3:
        return "%.2f us" % (v / 1e3)
    return "%.1f ns" % v


class Table:
    def __init__(self):
        self.rows = []
        # The preset whose figures are being added; each row keeps it.
        self.preset = None
        self.raw = []

    def section(self, title):
        self.rows.append(("#", title))

    def add(self, figure, value, floor, goal=None, show=fmt_ns, note=""):
        """goal: (text, test of the value and the ratio) or None."""
        ratio = value / floor if value is not None and floor else None
        met = "-"
        if goal and value is not None:
            met = "met" if goal[1](value, ratio) else "NOT MET"
        self.rows.append((figure, show(value), show(floor) if floor is not None else "-",
                          "%.2f" % ratio if ratio is not None else "-", goal[0] if goal else "-", met, note))
        self.raw.append((self.preset, figure, value, show))

    def jit_ratios(self):
        """Each LuaJIT figure against the same one with the compiler off, in order of appearance."""
        on = [r for r in self.raw if r[0] == JIT_ON]
        off = [r for r in self.raw if r[0] == JIT_OFF]
        label_on, label_off = "(%s)" % RUNTIME[JIT_ON], "(%s)" % RUNTIME[JIT_OFF]
        seen = {}
        last = None
        for preset, figure, value, show in on:
            key = figure.replace(label_on, label_off)
            n = seen.get(key, 0)
            seen[key] = n + 1
            match = [r for r in off if r[1] == key]
            # A sub-row that divides its parent's figure by another floor
            # has the same pair again.
            if n < len(match) and (value, match[n][2]) != last:
                last = (value, match[n][2])
                self.add(figure.replace(" " + label_on, ""), value, match[n][2], show=show,
                         note="floor: the same with the compiler off")

    def missing(self, figure, why):
        self.rows.append((figure, why, "", "", "", "", ""))

    def print(self):
        head = ("figure", "value", "floor", "ratio", "goal", "met")
        body = [r for r in self.rows if r[0] != "#"]
        widths = [max(len(head[i]), *(len(r[i]) for r in body)) if body else len(head[i]) for i in range(6)]
        line = lambda cells: "  ".join(c.ljust(w) if i == 0 else c.rjust(w)
                                       for i, (c, w) in enumerate(zip(cells, widths)))
        print(line(head))
        for r in self.rows:
            if r[0] == "#":
                print("-- " + r[1])
            else:
                print(line(r[:6]) + ("  " + r[6] if r[6] else ""))


def median_counters(rs, name):
    r = find(rs, name)
    if not r:
        return None
    keys = set().union(*(x.keys() for x in r))
    out = {}
    for k in keys:
        vals = [x[k] for x in r if isinstance(x.get(k), (int, float)) and not isinstance(x.get(k), bool)]
        if vals:
            out[k] = statistics.median(vals)
    return out


def startup(t, d, rt):
    rs = runs(d)
    whole = median_counters(rs, "BM_init")
    split = median_counters(rs, "BM_steps")
    if not whole or not split:
        t.missing("start-up (%s)" % rt, "no result")
        return
    ms = lambda v: "%.2f ms" % v if v is not None else "-"
    kib = lambda v: "%.0f KiB" % v if v is not None else "-"
    t.add("start-up, init() (%s)" % rt, whole["total"], whole["host"], ("< 25 ms", lambda v, r: v < 25),
          show=ms, note="image %.2f MiB" % (whole["image_bytes"] / 1048576))
    t.add("  init's steps, summed", split["total"], whole["total"], show=ms, note="floor: init() itself")
    order = ["scan", "bind", "lua_state", "vesk-env.lua", "vesk-env-safe.lua", "register_luacall", "vesk-env.cs",
             "std.lua", "vector.lua", "libts.lua", "libts-support.cs", "libgrix.lua", "libgrix-types.lua",
             "libgrix-support.cs", "loadaddons.cs", "activate"]
    for k in order:
        if k in split:
            t.add("  " + k, split[k], split["host"], show=ms)
    t.add("Lua state after start-up (%s)" % rt, whole.get("lua_kib"), split.get("lua_floor_kib"),
          ("< 2048 KiB", lambda v, r: v < 2048), show=kib, note="floor: the state before the first script")
    t.add("  the same after a full collection", whole.get("lua_live_kib"), split.get("lua_floor_kib"), show=kib)


def bridge(t, d, rt):
    rs = runs(d)
    if not rs:
        t.missing("crossings (%s)" % rt, "no result")
        return
    best = lambda name: min(ns(x) for x in rs[name]) if name in rs else None
    for n in ("0", "3", "19"):
        t.add("_vesk_ts.call, %s args (%s)" % (n, rt), best("BM_a_TsCall/" + n), best("BM_a_Floor/" + n),
              ("<= 1.10", lambda v, r: r <= 1.10), note="best CPU time of the repetitions")
    t.add("vesk_ts_luacall, 3 args (%s)" % rt, best("BM_b_LuaCall"), best("BM_b_Floor"),
          ("<= 1.10", lambda v, r: r <= 1.10))


def grix(t, d, txt, rt):
    rs = runs(d)
    per_op = lambda name: (1e9 / statistics.median(x["items_per_second"] for x in rs[name])
                           if name in rs and "items_per_second" in rs[name][0] else None)
    if not rs:
        t.missing("grix (%s)" % rt, "no result")
    names = {"lookup": "grix[id], a cached proxy", "method": "proxy method call", "field": "proxy field read",
             "hooked": "hooked call, Lua 'before'", "after": "hooked call, Lua 'after'",
             "instead": "hooked call, Lua 'instead'", "command": "server command in Lua",
             "schedule": "schedule fired, Lua"}
    floors = {"after": "BM_hooked_base", "instead": "BM_hooked_base"}
    puc = rt.startswith("PUC")
    # The ratios the add-on paths are held to; PUC Lua's interpreter gets more room where
    # a goal names it, and none where the goal is LuaJIT's alone.
    limit = {"hooked": 10 if puc else 6, "after": 10 if puc else 6, "instead": 10 if puc else 6,
             "command": 10 if puc else 6, "lookup": 6 if puc else 3, "schedule": 4, "schedule_file": 4,
             "method": None if puc else 4, "field": None if puc else 4}
    goal = lambda k: (("<= %g" % limit[k], lambda v, r, n=limit[k]: r <= n) if limit.get(k) else None)
    for k, label in names.items():
        if "BM_" + k in rs:
            t.add("%s (%s)" % (label, rt), per_op("BM_" + k), per_op(floors.get(k, "BM_%s_base" % k)), goal(k),
                  note="floor: " + ("a plain Lua table" if k == "lookup" else
                                    "the same function unhooked" if k in floors or k == "hooked"
                                    else "the same in TS alone"))
    # What the host alone spends of the two: the part of the goal the library cannot cut.
    for k, label, floor in (("hooked_host", "  the host's share of the hooked call", "BM_hooked_base"),
                            ("command_host", "  the host's share of the command", "BM_command_base")):
        if "BM_" + k in rs:
            t.add("%s (%s)" % (label, rt), per_op("BM_" + k), per_op(floor),
                  note="the generated TS with a console function answering at once for the bridge")
    if "BM_schedule_file" in rs:
        t.add("schedule fired, from an add-on's file (%s)" % rt, per_op("BM_schedule_file"),
              per_op("BM_schedule_base"), goal("schedule_file"), note="floor: the same in TS alone")
    counter = lambda name, key: (statistics.median(x[key] for x in rs[name])
                                 if name in rs and key in rs[name][0] else None)
    flat = ("flat: <= 1.25", lambda v, r: r <= 1.25)
    small, big = "BM_scale_lookup/10000", "BM_scale_lookup/100000"
    if big in rs:
        t.add("grix[id] among 100,000 proxies (%s)" % rt, per_op(big), per_op(small), flat,
              note="floor: the same among 10,000")
        t.add("  plain Lua table, 100,000 ids", per_op("BM_scale_lookup_base/100000"),
              per_op("BM_scale_lookup_base/10000"), note="floor: the same with 10,000")
        t.add("  grix[id] among 100,000 / plain table", per_op(big), per_op("BM_scale_lookup_base/100000"))
        b = lambda v: "%.0f B" % v if v is not None else "-"
        t.add("memory per proxy at 100,000 (%s)" % rt, counter(big, "bytes_per_proxy"),
              counter(small, "bytes_per_proxy"), flat, show=b, note="floor: the same at 10,000")
    if "BM_schedule_pending" in rs:
        t.add("schedule fired, 10,000 pending (%s)" % rt, per_op("BM_schedule_pending"), per_op("BM_schedule"),
              flat, note="floor: none pending")
        t.add("  Lua memory per pending schedule", counter("BM_schedule_pending", "bytes_per_schedule"), None,
              show=lambda v: "%.0f B" % v if v is not None else "-")
    if "BM_many_hook" in rs:
        t.add("grix.hook, one of 1,000 functions (%s)" % rt, per_op("BM_many_hook"), per_op("BM_many_hook_base"),
              note="floor: TS defining the same package function")
        t.add("hooked call among 1,000 hooked (%s)" % rt, per_op("BM_many_call"), per_op("BM_hooked"), flat,
              note="floor: the only hooked function")
    rep = {}
    for line in (txt or "").splitlines():
        m = re.match(r"\s+(.+?)\s{2,}(-?[0-9.]+)", line)
        if m:
            rep[m.group(1).strip()] = float(m.group(2))
    bare = rep.get("host before the library is loaded")
    for key, label in (("library loaded, no proxies", "removal, library loaded, no proxies"),
                       ("library loaded, a proxy each", "removal, a proxy each"),
                       ("library unloaded again", "removal, library unloaded again")):
        if key in rep:
            t.add("%s (%s)" % (label, rt), rep[key], bare, note="floor: the host before the library")
    if "library's share (vesk_ts_luacall)" in rep:
        share = rep["library's share (vesk_ts_luacall)"]
        t.add("removal, library's share (%s)" % rt, share, bare,
              ("< 500 ns", lambda v, r: v < 500), note="vesk_ts_luacall per id without a proxy")
        if "the same, an empty Lua function" in rep:
            t.add("  the share / the same call of an empty function", share, rep["the same, an empty Lua function"],
                  note="floor: the bridge's own part")


def ts_ops(t, d):
    rs = runs(d)
    for op in ("empty", "incr", "global", "concat", "call3", "method"):
        a, b = rs.get("ts/" + op), rs.get("lua/" + op)
        if a and b:
            per = lambda r: 1e9 / statistics.median(x["items_per_second"] for x in r)
            t.add("TS %s, per loop step" % op, per(a), per(b), ("<= 10", lambda v, r: r <= 10),
                  note="floor: PUC Lua 5.1")


def scan(t, d):
    rs = runs(d)
    if "memchr" not in rs:
        t.missing("scan", "no result")
        return
    mem = statistics.median(ns(x, "real_time") for x in rs["memchr"])
    rows = [(r, statistics.median(ns(x, "real_time") for x in rs["scan/%d" % r]),
             statistics.median(ns(x, "real_time") for x in rs["plain/%d" % r]))
            for r in range(19) if "scan/%d" % r in rs and "plain/%d" % r in rs]
    if rows:
        r, s, _ = max(rows, key=lambda x: x[1])
        t.add("slowest row's scan (row %d)" % r, s, mem, ("<= 3.33 (30% of memchr)", lambda v, q: q <= 1 / 0.3),
              note="floor: one memchr pass")
        r, s, p = min(rows, key=lambda x: x[2] / x[1])
        t.add("plain loop, least gain (row %d)" % r, p, s, (">= 20", lambda v, q: q >= 20),
              note="floor: that row's scan")
    if "binding" in rs:
        t.add("the binding's 19 rows", statistics.median(ns(x, "real_time") for x in rs["binding"]), mem,
              ("<= 8", lambda v, q: q <= 8), note="floor: one memchr pass")


def lua_std(t, d, rt):
    rs = runs(d)
    get = lambda name: statistics.median(ns(x, "real_time") for x in rs[name]) if name in rs else None
    for case in ("split_plain", "split_pattern"):
        t.add("%s, 4 MiB (%s)" % (case, rt), get("%s/%d" % (case, 4 << 20)), get("gmatch/%d" % (4 << 20)),
              note="floor: string.gmatch making the same pieces")
    for case, x in (("tostring", 10000), ("split_plain", 1 << 20)):
        t.add("%s at 4x (%s)" % (case, rt), get("%s/%d" % (case, 4 * x)), get("%s/%d" % (case, x)),
              note="floor: the same at 1x (linear: about 4)")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
    presets = sys.argv[2:] or ["linux", "linux-lua51"]
    t = Table()
    path = lambda p, n, ext="json": os.path.join(out, p, "%s.%s" % (n, ext))
    text = lambda p, n: open(path(p, n, "txt")).read() if os.path.exists(path(p, n, "txt")) else ""
    have = lambda p, n: os.path.exists(path(p, n))

    t.section("start-up and memory (bench-startup; floor: the host's own start)")
    for p in presets:
        if have(p, "startup"):
            t.preset = p
            startup(t, load(path(p, "startup")), RUNTIME.get(p, p))
    t.section("crossings (bench-bridge)")
    for p in presets:
        if have(p, "bridge"):
            t.preset = p
            bridge(t, load(path(p, "bridge")), RUNTIME.get(p, p))
    t.section("add-on paths and removals (bench-grix)")
    for p in presets:
        if have(p, "grix"):
            t.preset = p
            grix(t, load(path(p, "grix")), text(p, "grix"), RUNTIME.get(p, p))
    # The figures below do not depend on the library's runtime.
    t.preset = None
    first = presets[0]
    if have(first, "ts_ops"):
        t.section("TS operations (bench-ts_ops)")
        ts_ops(t, load(path(first, "ts_ops")))
    if have(first, "scan"):
        t.section("signature scanning over 6 MiB of code (bench-scan)")
        scan(t, load(path(first, "scan")))
    t.section("std helpers on the library's runtime (bench-lua_std)")
    for p in presets:
        if have(p, "lua_std"):
            t.preset = p
            lua_std(t, load(path(p, "lua_std")), RUNTIME.get(p, p))
    t.preset = None
    if JIT_ON in presets and JIT_OFF in presets:
        t.section("LuaJIT's compiler: each figure on / off (bench/run --jit-off)")
        t.preset = None
        t.jit_ratios()
    t.print()


if __name__ == "__main__":
    main()
