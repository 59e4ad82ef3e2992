#!/usr/bin/env python3
"""Mutation run of the product's C++: one small fault at a time, and the tests.

Each mutant is one line of one product source changed by one operator (a
comparison turned, a constant one off, a condition or a negation dropped, a
statement dropped, two arguments swapped). The tree is copied once per worker
(build/mutate/wN/src, its own build in build/mutate/wN/build); a worker puts
its mutant in, rebuilds incrementally, runs the native tests (the unit tests
in shards, stopping at the first failure, then the other ctest cases, never
the browser's) with a time limit, and puts the file back.

A mutant is
  caught       some test failed, or the run passed its time limit (timeout);
  survived     every test passed;
  equivalent   it cannot change what the program does: its object file is the
               same as the original's, or it is listed in equivalent.txt
               beside this script, with the reason;
  not built    it does not compile (not counted).

By default the product files changed since main; --all for the whole
product (ALL_SAMPLE mutants a file unless --sample says); --sample N picks N mutants per file (a fixed seed, so a run can be
repeated). The table by folder and the survivors' diffs are printed and kept
in build/mutate/report.txt.
"""
import argparse
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

PRODUCT = ("core", "engine", "table", "screens", "theme", "runtime", "game", "app")
# Backends and programs the native build does not compile.
NOT_NATIVE = ("runtime/web/", "runtime/win32/", "app/web/", "app/windows/")
# The whole product has some 8000 mutants; each costs a rebuild and a link
# (some 2 s) and the tests (1 s to 15 s), hours on a few cores. --all takes
# this many a file, chosen evenly over the kinds of operator with a fixed
# seed: every file and folder, in under an hour on five cores.
ALL_SAMPLE = 10
# Unit tests that need a process of their own (their own X server and SDL's
# video, as ctest runs them), run beside the other ctest cases.
ALONE = ("X11Fullscreen.",)
# ctest cases no mutant of a product source can change: they check the
# build's own files (configuring again, the layers' includes; the operators
# never touch an #include), or the page's JavaScript (make mutate JS=1).
NOT_PRODUCT = ("configure_again", "layers", "page_code")
HERE = os.path.dirname(os.path.abspath(__file__))


@dataclass
class Mutant:
    path: str
    line: int  # 1-based
    op: str
    before: str
    after: str
    status: str = ""
    detail: str = ""

    def key(self):
        return (self.path, self.before.strip(), self.after.strip())

    def diff(self):
        return f"--- {self.path}:{self.line} ({self.op})\n-{self.before.rstrip()}\n+{self.after.rstrip()}\n"


# --- the operators -----------------------------------------------------------

STRING = re.compile(r'"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)*\'')


def code_part(line):
    """The line with its string and character literals blanked and its
    comment cut, so the operators see only code; same length as the code."""
    masked = STRING.sub(lambda m: '"' + "_" * (len(m.group()) - 2) + '"', line)
    cut = masked.find("//")
    return masked if cut < 0 else masked[:cut]


SWAPS = [(" < ", " <= "), (" <= ", " < "), (" > ", " >= "), (" >= ", " > "), (" == ", " != "), (" != ", " == "),
         (" && ", " || "), (" || ", " && "), (" + ", " - "), (" - ", " + "), (" += ", " -= "), (" -= ", " += "),
         (" * ", " / "), (" / ", " * ")]
INTEGER = re.compile(r"(?<![\w.])(\d+)(?![\w.'])")
NEGATION = re.compile(r"(?<=[(\s])!(?!=)")
# A statement on one line that does something: an assignment, a call, an
# increment (not a declaration, which starts with a type and a name).
STATEMENT = re.compile(r"^\s*(?!return\b|case\b|default\b|using\b|typedef\b|static_assert\b|delete\b)"
                       r"[\w:]+(\.|->|\[|\(|\s*[-+*/|&]?=\s|\+\+|--)[^{}]*;\s*$")
SIMPLE_ARG = r"[\w.:\[\]>-]+"
CALL2 = re.compile(r"\b(\w+)\((" + SIMPLE_ARG + r"), (" + SIMPLE_ARG + r")\)")
SYMMETRIC = {"min", "max", "hypot", "swap", "fmin", "fmax", "gcd", "lcm"}
SKIP_LINE = re.compile(r"^\s*(#|static_assert|template\b|namespace\b|enum\b)")


def operand_bounds(code, start, end):
    """Where the operands of a logical operator at code[start:end] begin and end."""
    depth, i = 0, start - 1
    while i >= 0:
        c = code[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and c in ",;?:{=":
            break
        i -= 1
    left = i + 1
    while left < start and code[left] == " ":
        left += 1
    if code.startswith("return ", left):
        left += len("return ")
    depth, j = 0, end
    while j < len(code):
        c = code[j]
        if c == "(":
            depth += 1
        elif c == ")":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and c in ",;?:{":
            break
        j += 1
    right = j
    while right > end and code[right - 1] == " ":
        right -= 1
    return left, right


def mutants_of_line(path, no, line):
    if SKIP_LINE.match(line) or not line.strip() or line.strip().startswith(("//", "*", "/*")):
        return []
    code = code_part(line)
    out = []

    def add(op, new):
        if new != line:
            out.append(Mutant(path, no, op, line, new))

    for a, b in SWAPS:
        for m in re.finditer(re.escape(a), code):
            add(f"'{a.strip()}' to '{b.strip()}'", line[: m.start()] + b + line[m.end():])
    for m in INTEGER.finditer(code):
        v = int(m.group(1))
        for w in (v + 1, v - 1):
            if w >= 0:
                add(f"{v} to {w}", line[: m.start()] + str(w) + line[m.end():])
    for m in NEGATION.finditer(code):
        add("negation dropped", line[: m.start()] + line[m.end():])
    for tok in (" && ", " || "):
        for m in re.finditer(re.escape(tok), code):
            left, right = operand_bounds(code, m.start(), m.end())
            if left < m.start() and right > m.end():
                add(f"left of '{tok.strip()}' dropped", line[:left] + line[m.end(): right] + line[right:])
                add(f"right of '{tok.strip()}' dropped", line[: m.start()] + line[right:])
    if STATEMENT.match(code) and code.rstrip().endswith(";"):
        indent = line[: len(line) - len(line.lstrip())]
        add("statement dropped", indent + ";\n")
    if code.strip() == "return;":
        add("statement dropped", line[: len(line) - len(line.lstrip())] + ";\n")
    for m in CALL2.finditer(code):
        f, a, b = m.group(1), m.group(2), m.group(3)
        if f in SYMMETRIC or a == b:
            continue
        add("arguments swapped", line[: m.start(2)] + b + ", " + a + line[m.end(3):])
    return out


def mutants_of_file(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as fh:
        lines = fh.readlines()
    out, in_block = [], False
    for i, line in enumerate(lines):
        s = line.strip()
        if in_block:
            in_block = "*/" not in s
            continue
        if s.startswith("/*"):
            in_block = "*/" not in s
            continue
        out.extend(mutants_of_line(path, i + 1, line))
    return out


# --- the known equivalents -----------------------------------------------------


def load_equivalents(path):
    """Lines of `file<TAB>original line<TAB>mutated line<TAB>reason` (the lines
    without their indentation); # starts a comment."""
    known = {}
    if not os.path.exists(path):
        return known
    with open(path, encoding="utf-8") as fh:
        for raw in fh:
            if not raw.strip() or raw.startswith("#"):
                continue
            parts = raw.rstrip("\n").split("\t")
            if len(parts) != 4:
                sys.exit(f"mutate: {path}: a line needs four fields split by tabs: {raw!r}")
            known[(parts[0], parts[1].strip(), parts[2].strip())] = parts[3]
    return known


# --- the workers ----------------------------------------------------------------


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, text=True, capture_output=True, **kw)


def kill_group(p):
    try:
        os.killpg(p.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Worker:
    def __init__(self, root, base, index, cores):
        self.root = root
        self.dir = os.path.join(base, f"w{index}")
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.cores = cores
        self.objects = {}  # product source -> its object file
        self.hashes = {}  # object file -> hash of the unmutated build's
        self.limit = 0.0

    def prepare(self, files):
        files_list = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=self.root,
                                    check=True, capture_output=True).stdout.split(b"\0")
        os.makedirs(self.src, exist_ok=True)
        for f in files_list:
            if not f:
                continue
            rel = f.decode()
            a, b = os.path.join(self.root, rel), os.path.join(self.src, rel)
            if not os.path.isfile(a):
                continue
            os.makedirs(os.path.dirname(b), exist_ok=True)
            with open(a, "rb") as x:
                data = x.read()
            old = None
            if os.path.exists(b):
                with open(b, "rb") as y:
                    old = y.read()
            if old != data:  # leave unchanged files alone, so a second run rebuilds little
                with open(b, "wb") as y:
                    y.write(data)
        run(["cmake", "-S", self.src, "-B", self.build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
             "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"])
        self.build_all(timeout=3600, check=True)
        with open(os.path.join(self.build, "compile_commands.json")) as fh:
            for entry in json.load(fh):
                rel = os.path.relpath(entry["file"], self.src)
                m = re.search(r"-o (\S+)", entry["command"])
                if m:
                    self.objects[rel] = os.path.join(entry["directory"], m.group(1))
        for f in files:
            o = self.objects.get(f)
            if o:
                self.hashes[o] = digest(o)
        self.gtests = [t for t in self.list_ctest() if not self.is_other(t)]
        self.others = [t for t in self.list_ctest() if (self.is_other(t) or t.startswith(ALONE)) and not t.startswith("browser") and t not in NOT_PRODUCT]
        t0 = time.monotonic()
        result, detail = self.test(limit=1200)
        took = time.monotonic() - t0
        if result != "passed":  # once more, for a test the other workers' load upset
            result, detail = self.test(limit=1200)
        if result != "passed":
            sys.exit(f"mutate: the tests fail on the unmutated tree ({detail}); fix that first")
        # Generous, for a machine busy with other work: a mutant that runs
        # past it hangs.
        self.limit = max(180.0, 6 * took)

    def list_ctest(self):
        out = run(["ctest", "--test-dir", self.build, "-N"]).stdout
        return [m.group(1) for m in re.finditer(r"Test +#\d+: (\S+)", out)]

    def is_other(self, name):
        return name.startswith(("script.", "fuzz.")) or "." not in name

    def build_all(self, timeout=900, check=False, target=None):
        p = subprocess.run(["cmake", "--build", self.build, f"-j{self.cores}"] + (["--target", target] if target else []),
                           capture_output=True, text=True, errors="replace", timeout=timeout)
        if check and p.returncode != 0:
            sys.exit(f"mutate: the build in {self.build} fails:\n{p.stdout[-3000:]}{p.stderr[-3000:]}")
        return p.returncode == 0

    def test(self, limit, before_others=None):
        """("passed" | "failed" | "timeout", what failed). before_others: what
        to do (build the other programs) once the unit tests pass."""
        deadline = time.monotonic() + limit
        shards = max(1, self.cores + 1)
        procs = []
        for i in range(shards):
            env = dict(os.environ, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(i))
            # A failing test may print any bytes (a damaged file's own).
            out = tempfile.TemporaryFile(mode="w+", errors="replace")
            p = subprocess.Popen([os.path.join(self.build, "keno_tests"), "--gtest_fail_fast", "--gtest_brief=1",
                                  "--gtest_filter=-" + ":".join(a + "*" for a in ALONE)],
                                 cwd=self.build, env=env, stdout=out, stderr=subprocess.STDOUT,
                                 start_new_session=True)
            procs.append((p, out))
        failed = None
        try:
            while procs and failed is None:
                for p, out in list(procs):
                    rc = p.poll()
                    if rc is None:
                        continue
                    procs.remove((p, out))
                    if rc != 0:
                        out.seek(0)
                        text = out.read()
                        names = re.findall(r"\[  FAILED  \] (\S+)", text)
                        failed = names[0] if names else f"unit tests exit {rc}"
                if time.monotonic() > deadline:
                    return "timeout", "unit tests"
                time.sleep(0.05)
        finally:
            for p, out in procs:
                kill_group(p)
                p.wait()
        if failed:
            return "failed", failed
        if before_others and not before_others():
            return "failed", "the other programs do not build"
        left = deadline - time.monotonic()
        pattern = "^(" + "|".join(re.escape(t) for t in self.others) + ")$"
        p = subprocess.Popen(["ctest", "--test-dir", self.build, "-R", pattern, f"-j{shards}", "--stop-on-failure",
                              "--timeout", str(int(max(10, left)))], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True, errors="replace", start_new_session=True)
        try:
            out, _ = p.communicate(timeout=max(1, left))
        except subprocess.TimeoutExpired:
            kill_group(p)
            p.wait()
            return "timeout", "ctest"
        if p.returncode != 0:
            if "***Timeout" in out:
                return "timeout", "ctest"
            names = re.findall(r"\d+ - (\S+) \(", out)
            return "failed", names[0] if names else "ctest"
        return "passed", ""

    def try_mutant(self, m, equivalents):
        known = equivalents.get(m.key())
        path = os.path.join(self.src, m.path)
        with open(path, encoding="utf-8") as fh:
            original = fh.readlines()
        if m.line > len(original) or original[m.line - 1] != m.before:
            # The file changed since the mutant was made (a retry): the same
            # line, where it is now, if it is there once.
            at = [i for i, line in enumerate(original) if line == m.before]
            if len(at) != 1:
                m.status, m.detail = "not built", "its line is gone"
                return
            m.line = at[0] + 1
        mutated = list(original)
        mutated[m.line - 1] = m.after
        try:
            with open(path, "w", encoding="utf-8") as fh:
                fh.writelines(mutated)
            # The unit tests' program first (most mutants are caught there),
            # the rest only for a mutant they all pass, or for a file they do
            # not hold.
            obj = self.objects.get(m.path)
            whole = False
            try:
                built = self.build_all(timeout=900, target="keno_tests")
                if built and not (obj and self.hashes.get(obj) and digest(obj) != self.hashes[obj]):
                    built, whole = self.build_all(timeout=900), True
            except subprocess.TimeoutExpired:
                built = False
            if not built:
                m.status = "not built"
                return
            if obj and self.hashes.get(obj) and digest(obj) == self.hashes[obj]:
                m.status, m.detail = "equivalent", "the compiler makes the same object file"
                return
            if known:
                m.status, m.detail = "equivalent", known
                return
            result, detail = self.test(self.limit, before_others=None if whole else self.build_all)
            m.status = {"passed": "survived", "failed": "caught", "timeout": "caught"}[result]
            m.detail = detail if result == "failed" else "timeout"
        finally:
            with open(path, "w", encoding="utf-8") as fh:
                fh.writelines(original)


def digest(path):
    with open(path, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


# --- the run ---------------------------------------------------------------------------


def product_files(root, all_files, base):
    tracked = run(["git", "ls-files"], cwd=root).stdout.split()
    files = [f for f in tracked if f.endswith(".cpp") and f.split("/")[0] in PRODUCT and not f.startswith(NOT_NATIVE)]
    if all_files:
        return files
    merge_base = run(["git", "merge-base", base, "HEAD"], cwd=root).stdout.strip()
    changed = set(run(["git", "diff", "--name-only", merge_base], cwd=root).stdout.split())
    return [f for f in files if f in changed]


def kind(m):
    op = m.op
    if re.match(r"\d+ to \d+$", op):
        return "constant"
    if "dropped" in op or "swapped" in op:
        return op.split(" of ")[0] if " of " not in op else "condition dropped"
    return "comparison" if any(t in op for t in ("<", ">", "=")) else "logic or arithmetic"


def sample(ms, n, rng):
    """n of the mutants, as evenly over the kinds of operator as they allow."""
    kinds = {}
    for m in ms:
        kinds.setdefault(kind(m), []).append(m)
    pools = [kinds[k] for k in sorted(kinds)]
    for p in pools:
        rng.shuffle(p)
    chosen = []
    while len(chosen) < n:
        for p in pools:
            if p and len(chosen) < n:
                chosen.append(p.pop())
    return sorted(chosen, key=lambda m: (m.line, m.op))


def folder_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "runtime" and len(parts) > 2 else parts[0]


def report(mutants, took):
    folders = sorted({folder_of(m.path) for m in mutants})
    rows = []
    totals = dict(caught=0, survived=0, equivalent=0, nb=0, timeout=0)
    for d in folders + ["all"]:
        ms = [m for m in mutants if d == "all" or folder_of(m.path) == d]
        c = sum(m.status == "caught" for m in ms)
        t = sum(m.status == "caught" and m.detail == "timeout" for m in ms)
        s = sum(m.status == "survived" for m in ms)
        e = sum(m.status == "equivalent" for m in ms)
        nb = sum(m.status == "not built" for m in ms)
        score = f"{100 * c / (c + s):.0f} %" if c + s else "-"
        rows.append((d, str(len(ms)), f"{c} ({t})", str(s), str(e), str(nb), score))
        if d == "all":
            totals = dict(caught=c, survived=s)
    head = ("folder", "mutants", "caught (timeout)", "survived", "equivalent", "not built", "caught of real")
    widths = [max(len(r[i]) for r in rows + [head]) for i in range(len(head))]
    lines = ["| " + " | ".join(h.ljust(w) for h, w in zip(head, widths)) + " |",
             "|" + "|".join("-" * (w + 2) for w in widths) + "|"]
    for r in rows:
        lines.append("| " + " | ".join(v.ljust(w) for v, w in zip(r, widths)) + " |")
    text = "\n".join(lines) + f"\n\n{len(mutants)} mutants in {took / 60:.1f} min\n"
    eq = [m for m in mutants if m.status == "equivalent"]
    if eq:
        text += "\nEquivalent:\n" + "".join(f"{m.path}:{m.line} ({m.op}): {m.detail}\n" for m in eq)
    surv = [m for m in mutants if m.status == "survived"]
    if surv:
        text += "\nSurvivors:\n" + "".join(m.diff() for m in surv)
    return text, totals


def main():
    # A stopped run still puts back the file its workers were changing.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--all", action="store_true", help="the whole product, not only the files changed since main")
    ap.add_argument("--base", default="main", help="the branch the changed files are counted from")
    ap.add_argument("--files", nargs="*", help="these product files")
    ap.add_argument("--sample", type=int, default=None,
                    help="at most N mutants per file (0: all; with --all the default is %d)" % ALL_SAMPLE)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=0, help="workers side by side (default: a core in four)")
    ap.add_argument("--list", action="store_true", help="print the mutants and stop")
    ap.add_argument("--add", action="store_true",
                    help="add these files' mutants to the last run's (a run in parts), and report them together")
    ap.add_argument("--retry", action="store_true",
                    help="run the last run's survivors again (after new tests), and report the whole run")
    a = ap.parse_args()
    if a.sample is None:
        a.sample = ALL_SAMPLE if a.all else 0

    root = run(["git", "rev-parse", "--show-toplevel"]).stdout.strip()
    base = os.path.join(root, "build", "mutate")
    saved = os.path.join(base, "mutants.json")
    if a.retry:
        with open(saved, encoding="utf-8") as fh:
            everything = [Mutant(**m) for m in json.load(fh)]
        mutants = [m for m in everything if m.status == "survived"]
        files = sorted({m.path for m in mutants})
    else:
        files = a.files if a.files else product_files(root, a.all, a.base)
        mutants = []
        rng = random.Random(a.seed)
        for f in files:
            ms = mutants_of_file(root, f)
            if a.sample and len(ms) > a.sample:
                ms = sample(ms, a.sample, rng)
            mutants.extend(ms)
        everything = mutants
        if a.add and os.path.exists(saved):
            with open(saved, encoding="utf-8") as fh:
                before = [Mutant(**m) for m in json.load(fh)]
            had = {m.path for m in before}
            mutants = [m for m in mutants if m.path not in had]
            everything = before + mutants
    if a.list:
        for m in mutants:
            sys.stdout.write(m.diff())
        print(f"{len(mutants)} mutants in {len(files)} files")
        return
    if not mutants:
        print("mutate: no product file changed since", a.base, "(make mutate ALL=1 for the whole product)")
        return
    # The cores this run may use (taskset), not the machine's.
    cores = len(os.sched_getaffinity(0)) or 2
    jobs = a.jobs or max(1, cores // 2)
    jobs = min(jobs, len(mutants))
    per = max(1, cores // jobs)
    print(f"mutate: {len(mutants)} mutants in {len(files)} files, {jobs} workers of {per} cores", flush=True)
    equivalents = load_equivalents(os.path.join(HERE, "equivalent.txt"))
    workers = [Worker(root, base, i, per) for i in range(jobs)]
    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda w: w.prepare(files), workers))
    print(f"mutate: the tests pass unmutated; a mutant's run may take {workers[0].limit:.0f} s", flush=True)

    start = time.monotonic()
    queue = list(mutants)
    lock = threading.Lock()
    done = [0]

    def work(w):
        while True:
            with lock:
                if not queue:
                    return
                m = queue.pop(0)
            try:
                w.try_mutant(m, equivalents)
            except Exception as e:  # the worker goes on with the next one; this one is named
                m.status, m.detail = "not built", f"the run of it failed: {type(e).__name__}: {e}"
            with lock:
                done[0] += 1
                print(f"[{done[0]}/{len(mutants)}] {m.status:10} {m.path}:{m.line} {m.op}"
                      + (f" ({m.detail})" if m.status == "caught" else ""), flush=True)

    pool = ThreadPoolExecutor(jobs)
    running = [pool.submit(work, w) for w in workers]
    try:
        for r in running:
            while not r.done():
                time.sleep(0.5)
    except KeyboardInterrupt:
        # Stopped: the mutants under way finish, and the table holds the
        # ones done (the rest are left out of it).
        with lock:
            left = len(queue)
            queue.clear()
        print(f"mutate: stopped, {left} mutants not run; the table holds the ones done", flush=True)
        everything = [m for m in everything if m.status]
    pool.shutdown(wait=True)
    # Every worker's tree is back as it was: build it so the next run starts warm.
    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda w: w.build_all(timeout=900), workers))
    with open(saved, "w", encoding="utf-8") as fh:
        json.dump([m.__dict__ for m in everything], fh, indent=0)
    text, _ = report(everything, time.monotonic() - start)
    print()
    print(text)
    with open(os.path.join(base, "report.txt"), "w", encoding="utf-8") as fh:
        fh.write(text)


if __name__ == "__main__":
    main()
