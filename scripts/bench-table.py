#!/usr/bin/env python3
"""Measures the reader and prints one table (scripts/bench.sh runs it).

The commands' figures come from korven-bench (Google Benchmark, medians of
repetitions); the start-up from hyperfine, beside less +q; the first screen
(its time and its bytes), the memory, the idle processor time and the scroll
at speeds 0 and 9 from korven and less (paging a row a key at the scroll's
rate) run on an 80 x 25 pty; the window host's share of a core and memory
from korven on an X server of its own (Xvfb, software rendering) during the
continuous scroll; the sizes from the default book's files against gzip -9
and xz -9 of its source.
"""

import json
import os
import pty
import select
import shutil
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
SCROLL_SECONDS = 10
# Speed 0 moves a row every two frames of the 70 Hz retrace.
SCROLL_ROWS_PER_SECOND = 35
SPEED_KEY_SETTLE_SECONDS = 0.1
SETTLE_SECONDS = 0.5
FRAME_END = b"\x1b[?2026l"  # the end of a frame the terminal host draws
LESS_PROMPT = "KORVENPROMPT"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
WINDOW_MODULE = os.path.join(BUILD, "hosts", "korven-window.so")
WINDOW_SECONDS = 10
WINDOW_SCALES = (1, 2)
WINDOW_CPU_GOAL = 5  # per cent of a core, at scale 2
WINDOW_MEMORY_GOAL_MB = 40
XVFB_SCREEN = "1920x1080x24"
XVFB_START_SECONDS = 10
WINDOW_OPEN_SECONDS = 1.5
KEY_SECONDS = 0.3
# Out of the title screen and the picture, SPACE starts the scroll and each
# "=" makes it a speed faster, from the default 4 to 0.
SCROLL_AT_SPEED_0 = ["space", "space", "space", "equal", "equal", "equal", "equal"]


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
    """The sleeps the program has ended: a preemption on a busy machine
    (a nonvoluntary switch) is none of its own."""
    return int(status_fields(pid)["voluntary_ctxt_switches"])


def terminal_env():
    env = dict(os.environ, TERM="xterm-256color")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "COLORTERM"):
        env.pop(name, None)
    return env


def first_screen(argv, marker, cwd):
    """Median milliseconds until the first screen is on the pty, and the
    bytes sent for it."""
    times = []
    for _ in range(PTY_RUNS):
        start = time.monotonic()
        pid, fd = spawn_on_pty(argv, cwd, terminal_env())
        seen = read_until(fd, marker)
        times.append((time.monotonic() - start) * 1e3)
        end_child(pid, fd)
    return statistics.median(times), seen.index(marker) + len(marker)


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


def start_xvfb():
    """An X server of our own and the display it took, or None without Xvfb."""
    if shutil.which("Xvfb") is None:
        return None, None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", XVFB_SCREEN, "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n") and select.select([read_end], [], [], XVFB_START_SECONDS)[0]:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def window_scroll_figures(korven, scale, display, server_pid):
    """Shares of a core of the window host and of the X server over
    WINDOW_SECONDS of the continuous scroll at speed 0, then the host's
    current and peak memory and its threads."""
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
    for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    width, height = (int(side) for side in XVFB_SCREEN.split("x")[:2])
    with tempfile.TemporaryDirectory() as book:
        for name in os.listdir(BOOK_DIR):
            if name.startswith("KORVEN."):
                shutil.copy(os.path.join(BOOK_DIR, name), book)
        host = subprocess.Popen([korven, "--window", "--scale=%d" % scale], cwd=book, env=env)
        try:
            time.sleep(WINDOW_OPEN_SECONDS)
            # Without a window manager the keys go to the window under the pointer.
            subprocess.run(["xdotool", "mousemove", str(width // 2), str(height // 2)], env=env, check=True)
            for key in SCROLL_AT_SPEED_0:
                subprocess.run(["xdotool", "key", key], env=env, check=True)
                time.sleep(KEY_SECONDS)
            time.sleep(SETTLE_SECONDS)
            host_ticks, server_ticks = processor_ticks(host.pid), processor_ticks(server_pid)
            time.sleep(WINDOW_SECONDS)
            host_ticks = processor_ticks(host.pid) - host_ticks
            server_ticks = processor_ticks(server_pid) - server_ticks
            fields = status_fields(host.pid)
        finally:
            host.kill()
            host.wait()
    share = 100.0 / (CLOCK_TICKS * WINDOW_SECONDS)
    return (host_ticks * share, server_ticks * share, int(fields["VmRSS"]) / 1024, int(fields["VmHWM"]) / 1024,
            int(fields["Threads"]))


def window_rows(korven=KORVEN):
    """The window host's rows, or a note of what they need."""
    what_cpu = ("window host, continuous scroll at speed 0, Xvfb with software rendering, %d s: share of a core at "
                "scale %s (the X server's beside it; goal: at most %d %% at scale 2)"
                % (WINDOW_SECONDS, " / ".join(str(scale) for scale in WINDOW_SCALES), WINDOW_CPU_GOAL))
    what_memory = ("window host on that scroll at scale 2: memory now, peak; threads (goal: at most %d MB)"
                   % WINDOW_MEMORY_GOAL_MB)
    missing = [need for need, there in (("Xvfb", shutil.which("Xvfb")), ("xdotool", shutil.which("xdotool")),
                                        ("the window host", os.path.exists(WINDOW_MODULE))) if not there]
    if missing:
        note = "skipped: no " + ", no ".join(missing)
        return [(what_cpu, note), (what_memory, note)]
    server, display = start_xvfb()
    try:
        figures = {scale: window_scroll_figures(korven, scale, display, server.pid) for scale in WINDOW_SCALES}
    finally:
        server.terminate()
        server.wait()
    cpu = " / ".join("%.1f %% (%.1f %%)" % figures[scale][:2] for scale in WINDOW_SCALES)
    rss, peak, threads = figures[2][2:]
    return [(what_cpu, cpu), (what_memory, "%.1f, %.1f MB; %d thread%s" % (rss, peak, threads, "s"[threads == 1:]))]


def processor_nanoseconds(pid):
    return int(open("/proc/%d/schedstat" % pid).read().split()[0])


def run_on_pty_meanwhile(fd, seconds, key=None, rate=None):
    """Reads what the program sends for `seconds`, typing `key` `rate` times
    a second when given."""
    start = time.monotonic()
    end = start + seconds
    typed = 0
    while True:
        now = time.monotonic()
        if now >= end:
            return
        due = start + typed / rate if key else end
        if key and now >= due:
            os.write(fd, key)
            typed += 1
            continue
        if select.select([fd], [], [], min(due, end) - now)[0]:
            try:
                os.read(fd, 65536)
            except OSError:
                return


def scroll_figures(argv, marker, keys, cwd, key=None, rate=None):
    """Processor milliseconds and wake-ups a second while the text moves:
    after `keys` (pairs of the seconds to wait before it and the key; they
    start the scroll), or typing `key` `rate` times a second (a pager moved
    a row a key)."""
    pid, fd = spawn_on_pty(argv, cwd, terminal_env())
    read_until(fd, marker)
    for pause, typed in keys:
        # Read meanwhile: a program blocked on a full pty would take the
        # keys in one read, and the scroll keeps only one of them.
        run_on_pty_meanwhile(fd, pause)
        os.write(fd, typed)
    run_on_pty_meanwhile(fd, SETTLE_SECONDS, key, rate)
    nanoseconds, wakes = processor_nanoseconds(pid), wake_ups(pid)
    run_on_pty_meanwhile(fd, SCROLL_SECONDS, key, rate)
    figures = ((processor_nanoseconds(pid) - nanoseconds) / 1e6 / SCROLL_SECONDS,
               (wake_ups(pid) - wakes) / SCROLL_SECONDS)
    end_child(pid, fd)
    return figures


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
        less_start_ms = hyperfine_median_ms("less +q " + text, scratch)
        korven_screen, korven_screen_bytes = first_screen([KORVEN, "--terminal"], FRAME_END, BOOK_DIR)
        less_screen, less_screen_bytes = first_screen(less, LESS_PROMPT.encode(), scratch)
        # Past the title and the picture, SPACE scrolls; nine times faster
        # or slower is speed 0 or 9 from any speed.
        to_scroll = [(SETTLE_SECONDS, b" ")] * 3
        korven_fast = scroll_figures([KORVEN, "--terminal"], FRAME_END,
                                     to_scroll + [(SPEED_KEY_SETTLE_SECONDS, b"+")] * 9, BOOK_DIR)
        less_fast = scroll_figures(less, LESS_PROMPT.encode(), [], scratch, b"j", SCROLL_ROWS_PER_SECOND)
        korven_slow = scroll_figures([KORVEN, "--terminal"], FRAME_END,
                                     to_scroll + [(SPEED_KEY_SETTLE_SECONDS, b"-")] * 9, BOOK_DIR)
        # Any key leaves the title screen, any key the picture after it.
        korven_rss, korven_peak, korven_idle = reading_page_figures([KORVEN, "--terminal"], FRAME_END,
                                                                    [b" ", b" "], BOOK_DIR)
        less_rss, less_peak, less_idle = reading_page_figures(less, LESS_PROMPT.encode(), [], scratch)
        text_bytes = file_size(text)
    window = window_rows()

    def us(name):
        return "%.1f µs" % medians[name]["micros"] if name in medians else "—"

    def counter(name, field):
        return "{:,.0f}".format(medians[name][field]) if name in medians else "—"

    book = {name: file_size(os.path.join(BOOK_DIR, name)) for name in ("KORVEN.DCO", "KORVEN.TCO", "KORVEN.PCO")}
    tokens = medians.get("BM_FetchTokenWholeStream", {}).get("items_per_second", 0) / 1e6
    first_time_goal = " (goal: the first time at most 100 µs)"
    skipped = medians.get("BM_SkipToClassWholeStream", {}).get("items_per_second", 0) / 1e6
    rows = [
        ("END of the longest chapter, full book (4,522 tokens): again / the first time",
         us("BM_EndOfLongestChapter/0") + " / " + us("BM_EndOfLongestChapter/1") + first_time_goal),
        ("END of every chapter in turn, full book: again / the first time",
         us("BM_EndCyclingChapters/0") + " / " + us("BM_EndCyclingChapters/1")),
        ("PAGE UP from the last page of that chapter: again / the first time",
         us("BM_PageUpFromTheLastPage/0") + " / " + us("BM_PageUpFromTheLastPage/1") + first_time_goal),
        ("UP from the last page of that chapter: again / the first time",
         us("BM_UpFromTheLastPage/0") + " / " + us("BM_UpFromTheLastPage/1") + first_time_goal),
        ("go to the longest chapter", us("BM_GoToTheLongestChapter")),
        ("END of the longest section placed by the compiler, the first time: default book's text (%s tokens; "
         "%s as its author placed them) / a full book's text (%s tokens)"
         % (counter("BM_EndOfTheLongestPlacedSection/0", "sectionTokens"),
            counter("BM_EndOfTheLongestPlacedSection/2", "sectionTokens"),
            counter("BM_EndOfTheLongestPlacedSection/1", "sectionTokens")),
         us("BM_EndOfTheLongestPlacedSection/0") + " (" + us("BM_EndOfTheLongestPlacedSection/2") + ") / "
         + us("BM_EndOfTheLongestPlacedSection/1") + first_time_goal),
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
        ("headless start, empty script, whole process (hyperfine): korven / less +q on the book's text "
         "(goal: ratio ≤ 1.0)",
         "%.2f ms / %.2f ms (%.2f)" % (start_ms, less_start_ms, start_ms / less_start_ms)),
        ("first screen on an 80 × 25 pty: korven / less on the book's %d KB of text (goal: ratio ≤ 1.0)"
         % (text_bytes // 1024),
         "%.1f ms / %.1f ms (%.2f)" % (korven_screen, less_screen, korven_screen / less_screen)),
        ("bytes sent for that first screen: korven / less (goal: ratio ≤ 2.0)",
         "{:,} / {:,} ({:.2f})".format(korven_screen_bytes, less_screen_bytes,
                                       korven_screen_bytes / less_screen_bytes)),
        ("memory on a reading page, terminal host: korven now, peak / less now, peak (goal: korven ≤ 3.3, "
         "≤ 4.0 MB)",
         "%.2f, %.2f MB / %.2f, %.2f MB" % (korven_rss, korven_peak, less_rss, less_peak)),
        ("scroll at speed 0 (%d rows/s), terminal host / less paging a row at that rate: processor ms a second, "
         "wake-ups a second (goal: processor ratio ≤ 1.0, wake-ups ≤ %d)"
         % (SCROLL_ROWS_PER_SECOND, SCROLL_ROWS_PER_SECOND),
         "%.2f, %.1f / %.2f, %.1f (%.2f)" % (korven_fast + less_fast + (korven_fast[0] / less_fast[0],))),
        ("scroll at speed 9 (a row in 13.2 s), terminal host: wake-ups a second (goal: ≤ 2)",
         "%.1f" % korven_slow[1]),
        ("idle %d s on a page: korven / less (clock ticks, wake-ups)" % IDLE_SECONDS,
         "%d, %d / %d, %d" % (korven_idle + less_idle)),
        ("default book: KORVEN.DCO + KORVEN.TCO (+ KORVEN.PCO, the picture)",
         "%d B (+ %d B)" % (book["KORVEN.DCO"] + book["KORVEN.TCO"], book["KORVEN.PCO"])),
        ("its source book.txt (%d B): gzip -9 / xz -9" % file_size(BOOK_SOURCE),
         "%d B / %d B" % (compressed_size("gzip", BOOK_SOURCE), compressed_size("xz", BOOK_SOURCE))),
    ] + window
    width = max(len(what) for what, _ in rows)
    print("| %-*s | %s |" % (width, "what", "measured"))
    print("|%s|%s|" % ("-" * (width + 2), "-" * 10))
    for what, figure in rows:
        print("| %-*s | %s |" % (width, what, figure))


if __name__ == "__main__":
    main()
