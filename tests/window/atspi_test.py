#!/usr/bin/python3
"""The window as a screen reader reads it, over AT-SPI: the status bar's two
parts before, during and after a search, and the result list's items.

Run by atspi_test.sh inside Xvfb and a private session bus; starts the program
given as argv[1] in a temporary home (drive C:) and ends it afterwards."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

Role = Atspi.Role
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds=0.0):
    """Lets the bus deliver events for a moment."""
    end = time.monotonic() + seconds
    ctx = GLib.MainContext.default()
    while True:
        while ctx.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, probe, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        pump(0.05)
    check(False, "timed out waiting for " + what)
    raise SystemExit(1)


def find(root, match, depth=0):
    """The first object below root that matches; lists are not entered."""
    if depth > 12:
        return None
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is None:
            continue
        if match(child):
            return child
        if child.get_role() not in (Role.LIST, Role.TABLE, Role.TREE, Role.TREE_TABLE):
            found = find(child, match, depth + 1)
            if found:
                return found
    return None


def named(name, role=None):
    return lambda a: a.get_name() == name and (role is None or a.get_role() == role)


def press(acc):
    names = [Atspi.Action.get_action_name(acc, i) for i in range(Atspi.Action.get_n_actions(acc))]
    for i, n in enumerate(names):
        if n.lower() in ("press", "toggle", "click"):
            Atspi.Action.do_action(acc, i)
            return
    raise AssertionError("no press action on %s: %r" % (acc.get_name(), names))


def make_tree(home):
    """C:\\t: the files to find, and enough folders that a search takes a while."""
    top = os.path.join(home, "t")
    os.makedirs(os.path.join(top, "深处"))
    for rel in ("needle1.txt", "深处/needle2.txt", "other.txt"):
        with open(os.path.join(top, rel), "w") as f:
            f.write("x")
    for i in range(6000):
        os.makedirs(os.path.join(top, "f%d" % (i // 100), "g%d" % i))


def main():
    signal.alarm(150)  # never hang whatever happens on the bus
    program = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="ff-atspi-")
    proc = None
    try:
        make_tree(home)
        appdir = os.path.join(home, "app")
        os.makedirs(appdir)
        shutil.copy(program, appdir)
        # Bring the accessibility bus and its registry up before the program
        # starts, so that the program finds them ready when it registers.
        Atspi.get_desktop(0).get_child_count()
        env = dict(os.environ, HOME=home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
        env.pop("FILEFINDER_SCREENSHOT", None)
        proc = subprocess.Popen([os.path.join(appdir, os.path.basename(program))],
                                env=env, cwd=appdir)

        def application():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == proc.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", application)
        app.set_cache_mask(Atspi.Cache.NONE)  # read what the window shows now
        window = wait_for("the main window", lambda: find(app, lambda a: a.get_role() == Role.FRAME)
                          or (app.get_child_count() and app.get_child_at_index(0)))
        bar = wait_for("the status bar", lambda: find(window, lambda a: a.get_role() == Role.STATUS_BAR))
        check(bar.get_name() == "状态栏", "the status bar is named 状态栏")

        def parts():
            out = []
            for i in range(bar.get_child_count()):
                c = bar.get_child_at_index(i)
                out.append((c.get_role(), c.get_name()))
            return out

        before = parts()
        check(len(before) == 2 and all(r == Role.LABEL for r, _ in before),
              "two labels inside the bar before a search: %r" % (before,))

        # What a screen reader hears: the parts' changes, and at the moment the
        # second part says 正在搜索, both parts read back while the walk goes on.
        heard, during = [], []

        def on_change(e):
            name = e.source.get_name() if e.source else ""
            heard.append(name)
            if name == "正在搜索":
                during.append(parts())

        listener = Atspi.EventListener.new(on_change)
        # The bridge sends name changes to listeners of every property change.
        listener.register("object:property-change")

        # Search below C:\t by name: type the folder, 转到, 在指定位置搜索, the keyword, 开 始.
        path = find(window, named("当前目录"))
        path.set_text_contents("C:\\t")
        press(find(window, named("转到", Role.PUSH_BUTTON)))
        pump(0.3)
        press(find(window, named("在指定位置搜索")))
        pump(0.3)
        find(window, named("文件名关键字")).set_text_contents("needle")
        press(find(window, named("开 始", Role.PUSH_BUTTON)))
        seen = wait_for("正在搜索 announced", lambda: during and during[0])
        check(seen[1][1] == "正在搜索" and seen[0][1].startswith("C:\\t"),
              "during the search: the folder being searched and 正在搜索: %r" % ([n for _, n in seen],))
        after = wait_for("搜索完毕", lambda: (lambda p: p[1][1] == "搜索完毕" and p)(parts()), timeout=60)
        check(after[0][1] == "完成", "完成 in the first part after the search: %r" % (after[0][1],))
        pump(0.3)
        names = heard
        check("正在搜索" in names and "搜索完毕" in names
              and names.index("正在搜索") < len(names) - 1 - names[::-1].index("搜索完毕"),
              "the second part's changes were announced in order: 正在搜索 … 搜索完毕")

        results = find(window, named("搜索结果"))
        check(results is not None and results.get_role() == Role.LIST, "the result list is a list")
        items = [results.get_child_at_index(i) for i in range(results.get_child_count())]
        check(all(i.get_role() == Role.LIST_ITEM for i in items), "its children are list items")
        got = sorted(i.get_name() for i in items)
        check(got == ["C:\\t\\needle1.txt", "C:\\t\\深处\\needle2.txt"], "the items are the paths: %r" % (got,))

        listener.deregister("object:property-change")
    finally:
        if proc is not None and proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        shutil.rmtree(home, ignore_errors=True)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
