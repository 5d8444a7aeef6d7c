#!/usr/bin/env python3
"""Measures the reader and prints one table (scripts/bench.sh runs it).

The commands' figures come from korven-bench (Google Benchmark, medians of
repetitions); the start-up from hyperfine; the first screen, the memory and
the idle processor time from korven and less run on an 80 x 25 pty; the
sizes from the default book's files against gzip -9 and xz -9 of its source.
"""

import json
import os
import pty
import select
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KORVEN = os.path.join(BUILD, "hosts", "korven")
BENCH = os.path.join(BUILD, "bench", "korven-bench")
RENDER = os.path.join(BUILD, "render", "korven-render")
BOOK_DIR = os.path.join(BUILD, "books", "korven")
BOOK_SOURCE = os.path.join(SOURCE, "books", "korven", "book.txt")

ROWS, COLUMNS = 25, 80
REPETITIONS = 5
PTY_RUNS = 15
IDLE_SECONDS = 10
SETTLE_SECONDS = 0.5
FRAME_END = b"\x1b[?2026l"  # the end of a frame the terminal host draws
LESS_PROMPT = "KORVENPROMPT"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def benchmarks():
    """Median real time in microseconds and the counters of each benchmark."""
    out = subprocess.run([BENCH, "--benchmark_repetitions=%d" % REPETITIONS,
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json",
                          "--benchmark_filter=BM_(End|PageUp|Up|GoTo|LayOutOneLong|FetchToken|SkipToClass|FindFromTheBeginning/1|WorstFindNext/1)"],
                         check=True, capture_output=True, text=True).stdout
    medians = {}
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[entry["time_unit"]]
        medians[entry["run_name"]] = dict(entry, micros=entry["real_time"] * scale)
    return medians


def hyperfine_median_ms(command, cwd):
    with tempfile.NamedTemporaryFile(suffix=".json") as export:
        subprocess.run(["hyperfine", "-N", "-i", "--warmup", "5", "--runs", "100", "--export-json", export.name,
                        command], cwd=cwd, check=True, capture_output=True)
        return json.load(open(export.name))["results"][0]["median"] * 1e3


def spawn_on_pty(argv, cwd, env):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.chdir(cwd)
        os.execvpe(argv[0], argv, env)
    return pid, fd


def read_until(fd, marker, timeout=10.0):
    seen = b""
    end = time.monotonic() + timeout
    while marker not in seen:
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError("no %r on the pty" % marker)
        try:
            seen += os.read(fd, 65536)
        except OSError:
            raise RuntimeError("the program left before %r" % marker)
    return seen


def drain(fd):
    while select.select([fd], [], [], 0.05)[0]:
        try:
            os.read(fd, 65536)
        except OSError:
            return


def end_child(pid, fd):
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)


def status_fields(pid):
    fields = {}
    for line in open("/proc/%d/status" % pid):
        name, _, value = line.partition(":")
        fields[name] = value.split()[0] if value.split() else ""
    return fields


def processor_ticks(pid):
    stat = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(stat[11]) + int(stat[12])  # utime + stime


def wake_ups(pid):
    fields = status_fields(pid)
    return int(fields["voluntary_ctxt_switches"]) + int(fields["nonvoluntary_ctxt_switches"])


def terminal_env():
    env = dict(os.environ, TERM="xterm-256color")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "COLORTERM"):
        env.pop(name, None)
    return env


def first_screen_ms(argv, marker, cwd):
    times = []
    for _ in range(PTY_RUNS):
        start = time.monotonic()
        pid, fd = spawn_on_pty(argv, cwd, terminal_env())
        read_until(fd, marker)
        times.append((time.monotonic() - start) * 1e3)
        end_child(pid, fd)
    return statistics.median(times)


def reading_page_figures(argv, marker, keys, cwd):
    """Current and peak memory on the page the keys lead to, then the
    processor ticks and wake-ups of IDLE_SECONDS on it."""
    pid, fd = spawn_on_pty(argv, cwd, terminal_env())
    read_until(fd, marker)
    for key in keys:
        time.sleep(SETTLE_SECONDS)
        os.write(fd, key)
        drain(fd)
    time.sleep(SETTLE_SECONDS)
    drain(fd)
    fields = status_fields(pid)
    ticks, wakes = processor_ticks(pid), wake_ups(pid)
    time.sleep(IDLE_SECONDS)
    idle = (processor_ticks(pid) - ticks, wake_ups(pid) - wakes)
    end_child(pid, fd)
    return int(fields["VmRSS"]) / 1024, int(fields["VmHWM"]) / 1024, idle


def file_size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def compressed_size(tool, path):
    return len(subprocess.run([tool, "-9", "-c", path], check=True, capture_output=True).stdout)


def main():
    medians = benchmarks()
    with tempfile.TemporaryDirectory() as scratch:
        text = os.path.join(scratch, "korven.txt")
        with open(text, "w") as out:
            subprocess.run([RENDER, BOOK_DIR, "--pages", "100000"], check=True, stdout=out)
        start_ms = hyperfine_median_ms(KORVEN + " --headless --keys ''", BOOK_DIR)
        less = ["less", "-P" + LESS_PROMPT, text]
        korven_screen = first_screen_ms([KORVEN, "--terminal"], FRAME_END, BOOK_DIR)
        less_screen = first_screen_ms(less, LESS_PROMPT.encode(), scratch)
        # Any key leaves the title screen, any key the picture after it.
        korven_rss, korven_peak, korven_idle = reading_page_figures([KORVEN, "--terminal"], FRAME_END,
                                                                    [b" ", b" "], BOOK_DIR)
        less_rss, less_peak, less_idle = reading_page_figures(less, LESS_PROMPT.encode(), [], scratch)
        text_bytes = file_size(text)

    def us(name):
        return "%.1f µs" % medians[name]["micros"] if name in medians else "—"

    def counter(name, field):
        return "{:,.0f}".format(medians[name][field]) if name in medians else "—"

    book = {name: file_size(os.path.join(BOOK_DIR, name)) for name in ("KORVEN.DCO", "KORVEN.TCO", "KORVEN.PCO")}
    tokens = medians.get("BM_FetchTokenWholeStream", {}).get("items_per_second", 0) / 1e6
    skipped = medians.get("BM_SkipToClassWholeStream", {}).get("items_per_second", 0) / 1e6
    rows = [
        ("END of the longest chapter, full book (4,522 tokens): again / the first time",
         us("BM_EndOfLongestChapter/0") + " / " + us("BM_EndOfLongestChapter/1")),
        ("END of every chapter in turn, full book: again / the first time",
         us("BM_EndCyclingChapters/0") + " / " + us("BM_EndCyclingChapters/1")),
        ("PAGE UP from the last page of that chapter: again / the first time",
         us("BM_PageUpFromTheLastPage/0") + " / " + us("BM_PageUpFromTheLastPage/1")),
        ("UP from the last page of that chapter: again / the first time",
         us("BM_UpFromTheLastPage/0") + " / " + us("BM_UpFromTheLastPage/1")),
        ("go to the longest chapter", us("BM_GoToTheLongestChapter")),
        ("END of the longest section placed by the compiler, the first time: default book's text (%s tokens; "
         "%s as its author placed them) / a full book's text (%s tokens)"
         % (counter("BM_EndOfTheLongestPlacedSection/0", "sectionTokens"),
            counter("BM_EndOfTheLongestPlacedSection/2", "sectionTokens"),
            counter("BM_EndOfTheLongestPlacedSection/1", "sectionTokens")),
         us("BM_EndOfTheLongestPlacedSection/0") + " (" + us("BM_EndOfTheLongestPlacedSection/2") + ") / "
         + us("BM_EndOfTheLongestPlacedSection/1")),
        ("PAGE UP after 16 tiny sections: again / the first time (one long section laid out: %s)"
         % us("BM_LayOutOneLongSection/1"),
         us("BM_PageUpAfterTinySections/0") + " / " + us("BM_PageUpAfterTinySections/1")),
        ("find the last occurrence of the rarest word, from the beginning, full book",
         us("BM_FindFromTheBeginning/1/0") + " (goal: at most 300 µs)"),
        ("find next (A) after the first word used once, full book", us("BM_WorstFindNext/1")),
        ("go to a bookmark in the last section, full book", us("BM_GoToBookmarkInTheLastSection/1")),
        ("fetchToken with the word looked up, full book", "%.0f M tokens/s (goal: at least 250)" % tokens),
        ("the class skip (skipToClass 5) over the whole stream, full book",
         "%.0f M tokens/s, %.2f × fetchToken (goal: at least 2 ×)" % (skipped, skipped / tokens if tokens else 0)),
        ("headless start, empty script, whole process (hyperfine)", "%.2f ms" % start_ms),
        ("first screen on an 80 × 25 pty: korven / less on the book's %d KB of text" % (text_bytes // 1024),
         "%.1f ms / %.1f ms" % (korven_screen, less_screen)),
        ("memory on a reading page, terminal host: korven now, peak / less now, peak",
         "%.2f, %.2f MB / %.2f, %.2f MB" % (korven_rss, korven_peak, less_rss, less_peak)),
        ("idle %d s on a page: korven / less (clock ticks, wake-ups)" % IDLE_SECONDS,
         "%d, %d / %d, %d" % (korven_idle + less_idle)),
        ("default book: KORVEN.DCO + KORVEN.TCO (+ KORVEN.PCO, the picture)",
         "%d B (+ %d B)" % (book["KORVEN.DCO"] + book["KORVEN.TCO"], book["KORVEN.PCO"])),
        ("its source book.txt (%d B): gzip -9 / xz -9" % file_size(BOOK_SOURCE),
         "%d B / %d B" % (compressed_size("gzip", BOOK_SOURCE), compressed_size("xz", BOOK_SOURCE))),
    ]
    width = max(len(what) for what, _ in rows)
    print("| %-*s | %s |" % (width, "what", "measured"))
    print("|%s|%s|" % ("-" * (width + 2), "-" * 10))
    for what, figure in rows:
        print("| %-*s | %s |" % (width, what, figure))


if __name__ == "__main__":
    main()
