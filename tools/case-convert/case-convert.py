#!/usr/bin/env python3
"""Puts each expected line of a script case beside the source line that
printed it, in the case or in the Lua fixtures (area/_name.lua) it runs.

    tools/case-convert/case-convert.py [--build build/linux] [--cases tests/cases]
                                       [--dry-run] CASE_OR_AREA...
    tools/case-convert/case-convert.py --count [--cases tests/cases]

It runs each case once in grix-sim with GRIX_SIM_CONSOLE_TAGS set and the
case-tags library preloaded (Linux build only), which record for every
console line the TS and Lua frames that printed it. The case must pass as it
stands. The expect lines of the case and of its fixtures are then taken out
and written again, each after the statement that printed it, in the form
they had (expect or expect-x). Lines printed before the case's first line
runs stay where they are; lines printed after it ends go to its end; a
fixture's lines go into the fixture when the case line that printed them
names it (the runner's rule, see tests/runner/case_runner.cpp). The lines a
Lua loop prints over a table of labelled entries ({"label", ...}) go beside
the entries.

Before the new files are kept, every case that reads one must pass with
them and compare as many lines as before; a fixture for which that fails, or
that two cases would fill differently, is left alone and its lines stay in
the case. Positions the expected lines quote (a TS error's "file (line)", a
Lua error's "file:line") move with the lines they point at. Running it again
on a converted case changes nothing.

--count prints the number of lines the runner compares over all cases.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

DIRECTIVE = re.compile(r"^(\s*)(//|--) (expect|expect-x|banner):(?: (.*))?$")
LIBS = {"Vesk": "libVesk.so", "Vesk-Unsafe": "libVesk-Unsafe.so", "Vesk-Test": "libVesk-Test.so"}
# Fixtures left as they are: tools/luajit.sh hashes the walk check into the
# name of its LuaJIT cache, so a change there rebuilds LuaJIT everywhere.
KEEP = {"env/_jit_walk.lua"}


def all_cases(cases_dir):
    out = []
    for area in sorted(os.listdir(cases_dir)):
        d = os.path.join(cases_dir, area)
        if area == "Add-Ons" or area.startswith("_") or not os.path.isdir(d):
            continue
        for f in sorted(os.listdir(d)):
            if f.endswith(".cs") and not f.startswith("_"):
                out.append(area + "/" + f)
    return out


def runner_list(build, cases_dir, case):
    p = subprocess.run([os.path.join(build, "bin", "case-runner"), "--list", "--cases", cases_dir, case],
                       capture_output=True, text=True, encoding="latin-1")
    if p.returncode != 0:
        raise RuntimeError(p.stdout + p.stderr)
    rows = []
    for line in p.stdout.split("\n")[:-1]:
        where, text = line.split("\t", 1)
        banner = where.startswith("banner@")
        f, n = where[len("banner@"):].rsplit(":", 1) if banner else where.rsplit(":", 1)
        rows.append((f, int(n), text, banner))
    return rows


def run_case(build, cases_dir, case, tags_path):
    """Runs the case; with tags_path, with the console tagged there."""
    b = os.path.join(build, "bin")
    env = dict(os.environ)
    if tags_path:
        env.update(GRIX_SIM_CONSOLE_TAGS=tags_path, LD_PRELOAD=os.path.join(b, "libcase-tags.so"))
    cmd = [os.path.join(b, "case-runner"), "--sim", os.path.join(b, "grix-sim"), "--cases", cases_dir]
    for name, f in LIBS.items():
        cmd += ["--lib", name + "=" + os.path.abspath(os.path.join(b, f))]
    p = subprocess.run(cmd + [case], capture_output=True, text=True, encoding="latin-1", env=env)
    if not p.stdout.startswith("PASS"):
        raise RuntimeError("the case does not pass:\n" + p.stdout[:2000])


def run_tagged(build, cases_dir, case):
    with tempfile.NamedTemporaryFile(suffix=".tags", delete=False) as t:
        tags_path = t.name
    try:
        run_case(build, cases_dir, case, tags_path)
        tags = []
        with open(tags_path, encoding="latin-1") as f:
            for line in f.read().split("\n")[:-1]:
                n, ts, lua = line.split("\t")
                # (file, line, top level) for TS; a function's frame ends in "()".
                frames = [(a.rsplit(":", 1)[0], int(a.rsplit(":", 1)[1].rstrip("()")), not a.endswith("()"))
                          for a in ts.split("|") if ts]
                lframes = [(a.rsplit(":", 1)[0], int(a.rsplit(":", 1)[1])) for a in lua.split("|") if lua]
                tags += [(frames, lframes)] * int(n)
        return tags
    finally:
        os.unlink(tags_path)


# ---------------------------------------------------------------- sources

def read_lines(path):
    with open(path, encoding="latin-1", newline="") as f:
        return f.read().split("\n")


def is_code(line, mark):
    s = line.strip()
    return s != "" and not s.startswith(mark)


def named_lua(line):
    """The runner's rule: the string literals of a code line that end in .lua."""
    out = []
    i = 0
    while i < len(line):
        q = line[i]
        if q in "\"'":
            close = line.find(q, i + 1)
            if close < 0:
                break
            lit = line[i + 1:close]
            if len(lit) > 4 and lit.endswith(".lua") and not re.search(r"[ \t\\]", lit):
                out.append(lit)
            i = close
        i += 1
    return out


LUA_OPEN = {"function", "do", "then", "repeat"}
LUA_CLOSE = {"end", "until", "elseif"}


def statement_end(lines, start, lua, row=False):
    """The last line (1-based) of the statement that starts on line `start`:
    the first line end after it with the brackets (and Lua's blocks) closed
    and, in TS, a ';' or '}' last. With row, of the table entry there."""
    depth = 0
    long_close = None  # the closing bracket of a Lua long string or comment
    block = False       # in a TS /* */ comment
    for n in range(start, min(len(lines), start + 300) + 1):
        line = lines[n - 1]
        i = 0
        last = ""
        while i < len(line):
            if long_close:
                j = line.find(long_close, i)
                if j < 0:
                    break
                i = j + len(long_close)
                long_close = None
                continue
            if block:
                j = line.find("*/", i)
                if j < 0:
                    break
                i, block = j + 2, False
                continue
            c = line[i]
            if lua and line.startswith("--", i):
                m = re.match(r"--\[(=*)\[", line[i:])
                if m:
                    long_close = "]" + m.group(1) + "]"
                    i += len(m.group(0))
                    continue
                break
            if not lua and line.startswith("//", i):
                break
            if not lua and line.startswith("/*", i):
                block, i = True, i + 2
                continue
            if lua and c == "[":
                m = re.match(r"\[(=*)\[", line[i:])
                if m:
                    long_close = "]" + m.group(1) + "]"
                    i += len(m.group(0))
                    last = "s"
                    continue
            if c in "\"'":
                j = i + 1
                while j < len(line) and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                i = j + 1
                last = "s"
                continue
            if c in "([{":
                depth += 1
            elif c in ")]}":
                depth -= 1
            elif lua and (c.isalpha() or c == "_"):
                m = re.match(r"[A-Za-z_][A-Za-z0-9_]*", line[i:])
                w = m.group(0)
                if w in LUA_OPEN:
                    depth += 1
                elif w in LUA_CLOSE:
                    depth -= 1
                i += len(w)
                last = w
                continue
            if not c.isspace():
                last = c
            i += 1
        if long_close or block:
            continue
        if depth < 0:
            return max(start, n - 1) if n > start else start
        if depth == 0:
            if row:
                return n
            if lua and last not in ("..", ".", ",", "=", "and", "or", "+", "-", "*", "/", "not"):
                return n
            if not lua and last in (";", "}"):
                return n
    return start


def header_end(lines, mark):
    """The last line of the comments a file starts with (0 when none)."""
    n = 0
    while n < len(lines) and lines[n].strip().startswith(mark) and not DIRECTIVE.match(lines[n]):
        n += 1
    return n


# ---------------------------------------------------------------- placing

class Source:
    def __init__(self, cases_dir, rel):
        self.rel = rel
        self.path = os.path.join(cases_dir, rel)
        self.lines = read_lines(self.path)
        self.lua = rel.endswith(".lua")
        self.mark = "--" if self.lua else "//"

    def fixtures_named(self, n, cases_dir):
        if n < 1 or n > len(self.lines) or not is_code(self.lines[n - 1], self.mark):
            return []
        return [f for f in named_lua(self.lines[n - 1])
                if os.path.isfile(os.path.join(cases_dir, f))]


def last_code(s):
    return max([n for n, l in enumerate(s.lines, 1) if is_code(l, s.mark)] or [0])


def is_fixture(rel):
    parts = rel.split("/")
    return len(parts) == 2 and parts[1].startswith("_") and rel.endswith(".lua")


def place(case, rows, tags, sources, cases_dir, barred):
    """A target per console line: (key, file, after_line) or ("keep",) or
    ("banner",). Keys order the lines as the runner reads the files."""
    def src(rel):
        if rel not in sources:
            sources[rel] = Source(cases_dir, rel)
        return sources[rel]

    def locate(rel, line, lua_frames):
        s = src(rel)
        named = [f for f in s.fixtures_named(line, cases_dir) if is_fixture(f) and f not in barred]
        for j, (f, at) in enumerate(lua_frames):
            if f in named:
                sub = locate(f, at, lua_frames[j + 1:])
                return [(line, 0, f)] + sub[0], sub[1], sub[2], sub[3]
        end = statement_end(s.lines, line, s.lua)
        return [(end, 1)], rel, end, line

    targets = []
    seen_case = False
    for i, (origin, line, _, banner) in enumerate(rows):
        ts, lua = tags[i]
        if banner and i > 0 and rows[i - 1][3] and rows[i - 1][:2] == (origin, line):
            targets.append(targets[-1])  # a banner's lines move together
            continue
        # The case's own run: its file's code outermost (a callback that the
        # sim runs after the file ended is not).
        frames = [at for f, at, top in ts[:1] if f == case and top]
        if not frames:
            # Lines after the case's code already (console input) stay, with
            # the comments around them.
            past = origin == case and line > last_code(src(case))
            targets.append(("post",) if seen_case and not past else ("keep",))
            seen_case = seen_case or rows[i][2] == "Executing %s." % case
            continue
        seen_case = True
        key, rel, after, start = locate(case, frames[0], lua)
        targets.append((key, rel, after, start))

    # A line printed by a case line before the fixture that line names runs
    # ("Executing x.lua") heads the fixture.
    for i in range(len(targets)):
        t = targets[i]
        if len(t) != 4:
            continue
        j = i
        while j < len(targets) and len(targets[j]) == 4 and targets[j][1] == t[1] and targets[j][3] == t[3] \
                and targets[j][0] == t[0]:
            j += 1
        if j < len(targets) and len(targets[j]) == 4 and len(targets[j][0]) > len(t[0]):
            k = targets[j][0]
            depth = len(t[0]) - 1
            if k[:depth] == t[0][:depth] and k[depth][:2] == (t[3], 0):
                f = k[depth][2]
                top = header_end(src(f).lines, "--")
                for m in range(i, j):
                    targets[m] = (t[0][:depth] + [(t[3], 0, f), (top, 1)], f, top, 0)

    # Keep the order: a line whose place reads before the previous one's (a
    # loop, a callback) joins the previous one, as does a line printed from
    # outside the case between two of its lines.
    framed = [i for i, t in enumerate(targets) if len(t) == 4]
    last = None
    for i, t in enumerate(targets):
        if t == ("post",) and last is not None and framed and i < framed[-1]:
            targets[i] = last
            continue
        if len(t) != 4:
            continue
        if last is not None and [k[:2] for k in t[0]] < [k[:2] for k in last[0]]:
            targets[i] = last
        last = targets[i]
    return beside_rows(targets, src, [r[2] for r in rows])


ROW = re.compile(r"""^\s*\{\s*(["'])(.*?)\1""")


def beside_rows(targets, src, texts):
    """Lines that a Lua loop prints, one per entry of a table of cases written
    above it ({"label", ...}), each naming its entry: beside the entries."""
    i = 0
    while i < len(targets):
        t = targets[i]
        j = i
        while j < len(targets) and targets[j] == t:
            j += 1
        run = j - i
        if len(t) == 4 and run >= 3 and t[1].endswith(".lua"):
            rows_at = rows_for(src(t[1]).lines, t[3], [texts[k] for k in range(i, j)])
            if rows_at:
                prev = targets[i - 1][0] if i > 0 and len(targets[i - 1]) == 4 else None
                new = [(t[0][:-1] + [(end, 1)], t[1], end, n) for n, end in rows_at]
                if prev is None or [k[:2] for k in new[0][0]] > [k[:2] for k in prev]:
                    targets[i:j] = new
        i = j
    return targets



def rows_for(lines, start, outs):
    """The (line, end line) of the len(outs) entries just above `start` whose
    labels the outputs hold in order; None when there are no such entries."""
    cands = [n for n in range(1, start) if ROW.match(lines[n - 1])]
    k = len(outs)
    for e in range(len(cands), k - 1, -1):
        window = cands[e - k:e]
        if all(ROW.match(lines[n - 1]).group(2) in o for n, o in zip(window, outs)):
            labels = [ROW.match(lines[n - 1]).group(2) for n in window]
            if len(set(labels)) == k and all(labels):
                return [(n, statement_end(lines, n, True, row=True)) for n in window]
    return None


def layout(s, ins, rem):
    """The new lines of a file as (original line number or None, text)."""
    new = [(None, t) for t in ins.get(0, [])]
    for n, line in enumerate(s.lines, 1):
        if n not in rem:
            new.append((n, line))
        new += [(None, t) for t in ins.get(n, [])]
    if ins.get("end"):
        if new and new[-1] == (len(s.lines), ""):
            new.pop()  # the text after the last line feed
        new += [(None, t) for t in ins["end"]] + [(None, "")]
    return new


def render(sources, inserts, removed):
    """The new texts, with the file:line positions that the expected lines
    quote (errors, tracebacks) moved with the lines they point at."""
    plans, moved = {}, {}
    for rel, s in sources.items():
        ins, rem = inserts.get(rel, {}), removed.get(rel, set())
        if not ins and not rem:
            continue
        plans[rel] = layout(s, ins, rem)
        moved[rel] = {old: i for i, (old, _) in enumerate(plans[rel], 1) if old is not None}

    def renumber(text):
        for rel, m in moved.items():
            f = re.escape(rel)
            fix = lambda g: g.group(1) + str(m.get(int(g.group(2)), int(g.group(2)))) + g.group(3)
            for pat in (r"((?<![\w/.-])" + f + r" \()(\d+)(\))",
                        r"((?<![\w/.-])" + f + r":)(\d+)()",
                        r"(\[string \"--\[\[" + f + r"\]\][^\"]*\"\]:)(\d+)()",
                        r"(in " + f + r", line )(\d+)()"):
                text = re.sub(pat, fix, text)
        return text

    out = {}
    for rel, plan in plans.items():
        crlf = sum(l.endswith("\r") for l in sources[rel].lines) * 2 > len(sources[rel].lines)
        plan = [(o, t + "\r" if o is None and crlf and t and not t.endswith("\r") else t) for o, t in plan]
        lines = [renumber(t) if DIRECTIVE.match(t.rstrip("\r")) else t for _, t in plan]
        out[rel] = "\n".join(lines)
    return out


def directive_text(sources, cases_dir, origin, line):
    s = sources.get(origin) or Source(cases_dir, origin)
    sources.setdefault(origin, s)
    m = DIRECTIVE.match(s.lines[line - 1].rstrip("\r"))
    if not m:
        raise RuntimeError("%s:%d is not an expect line" % (origin, line))
    return m.group(3) + ":" + (" " + m.group(4) if m.group(4) is not None else "")


def indent_of(line):
    return line[:len(line) - len(line.lstrip())]


def convert(build, cases_dir, case, barred):
    rows = runner_list(build, cases_dir, case)
    tags = run_tagged(build, cases_dir, case)
    if len(tags) != len(rows):
        raise RuntimeError("%d console lines, %d expected" % (len(tags), len(rows)))
    sources = {}
    targets = place(case, rows, tags, sources, cases_dir, barred)
    inserts, removed = {}, {}
    for i, ((origin, line, _, banner), t) in enumerate(zip(rows, targets)):
        if t[0] == "keep" or (banner and i > 0 and rows[i - 1][3] and rows[i - 1][:2] == (origin, line)):
            continue
        text = directive_text(sources, cases_dir, origin, line)
        removed.setdefault(origin, set()).add(line)
        if t[0] == "post":
            rel, after, ind = case, "end", ""
        else:
            _, rel, after, start = t
            lines = sources[rel].lines
            ind = indent_of(lines[start - 1]) if start > 0 else ""
        mark = sources[rel].mark if rel in sources else "//"
        inserts.setdefault(rel, {}).setdefault(after, []).append(ind + mark + " " + text)
    return render(sources, inserts, removed)


def verify(build, cases_dir, changes, cases, counts):
    """Runs the cases that read a changed file with the changes written (in
    place, as cases may reach outside their folder), and puts the files back:
    each case must pass and compare as many lines as before."""
    saved = {}
    for rel in changes:
        with open(os.path.join(cases_dir, rel), encoding="latin-1", newline="") as f:
            saved[rel] = f.read()
    try:
        for rel, text in changes.items():
            with open(os.path.join(cases_dir, rel), "w", encoding="latin-1", newline="") as f:
                f.write(text)
        bad = []
        for c in cases:
            try:
                n = len(runner_list(build, cases_dir, c))
                if n != counts[c]:
                    bad.append((c, "%d lines compared, %d before" % (n, counts[c])))
                    continue
                run_case(build, cases_dir, c, None)
            except RuntimeError as e:
                bad.append((c, str(e).strip().split("\n")[0]))
        return bad
    finally:
        for rel, text in saved.items():
            with open(os.path.join(cases_dir, rel), "w", encoding="latin-1", newline="") as f:
                f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build/linux")
    ap.add_argument("--cases", default="tests/cases")
    ap.add_argument("--dry-run", action="store_true")
    ap.add_argument("--count", action="store_true")
    ap.add_argument("targets", nargs="*")
    a = ap.parse_args()
    every = all_cases(a.cases)
    if a.count:
        print(sum(len(runner_list(a.build, a.cases, c)) for c in every))
        return 0
    todo = []
    for t in a.targets:
        t = t.rstrip("/")
        todo += [c for c in every if c == t or c.startswith(t + "/")]
    if not todo:
        ap.error("no case named")
    counts = {c: len(runner_list(a.build, a.cases, c)) for c in every}
    # The fixtures any case names: one that a case outside the run names, or
    # that two cases would fill differently, stays as it is.
    naming = {}
    for c in every:
        for n, l in enumerate(read_lines(os.path.join(a.cases, c)), 1):
            if is_code(l, "//"):
                for f in named_lua(l):
                    naming.setdefault(f, set()).add(c)
    barred = {f for f, cs in naming.items() if not cs <= set(todo)} | KEEP
    status = 0
    while True:
        changes, failed, clash = {}, {}, set()
        for c in todo:
            try:
                files = convert(a.build, a.cases, c, barred)
            except RuntimeError as e:
                failed[c] = str(e)
                continue
            for rel, text in files.items():
                if rel in changes and changes[rel] != text:
                    clash.add(rel)
                changes[rel] = text
        if clash:
            barred |= clash
            continue
        readers = set(todo) | {c for rel in changes for c in naming.get(rel, ())}
        bad = verify(a.build, a.cases, changes, sorted(readers), counts)
        if not bad:
            break
        newly = {f for c, _ in bad for f in naming if c in naming[f] and is_fixture(f)} - barred
        if not newly:
            for c, why in bad:
                print("case-convert: %s: %s" % (c, why), file=sys.stderr)
            return 1
        barred |= newly
    for c, why in failed.items():
        print("case-convert: %s: left as it is: %s" % (c, why.strip().split("\n")[0]), file=sys.stderr)
        status = 1
    for rel, text in sorted(changes.items()):
        path = os.path.join(a.cases, rel)
        with open(path, encoding="latin-1", newline="") as f:
            if f.read() == text:
                continue
        print(("would change " if a.dry_run else "changed ") + rel)
        if not a.dry_run:
            with open(path, "w", encoding="latin-1", newline="") as f:
                f.write(text)
    return status


if __name__ == "__main__":
    sys.exit(main())
