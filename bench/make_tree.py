#!/usr/bin/env python3
"""Generates a test tree for walk_bench.

    make_tree.py DEST [--entries N] [--seed S] [--shape tree|wide|chain]

About N entries (default 1,000,000): one folder per 20 entries, varied depth,
some Chinese names, some dot-folders, mixed extensions (about 11% .txt), and
about 0.1% of the names containing the keyword "needle".
--shape wide: N files in one folder; --shape chain: N folders each in the
one before, a file "needle.txt" at the bottom (far past the longest path the
system opens whole). Both bound what a read-ahead may hold.
"""
import argparse
import os
import random

EXTS = ["txt"] * 11 + ["jpg"] * 10 + ["png"] * 8 + ["dll"] * 8 + ["exe"] * 6 + ["log"] * 8 + \
       ["doc"] * 7 + ["xml"] * 7 + ["json"] * 7 + ["c"] * 6 + ["h"] * 6 + ["dat"] * 8 + ["mp3"] * 8
WORDS = ["report", "image", "data", "backup", "notes", "build", "cache", "photo", "music", "temp",
         "报告", "照片", "文档", "备份", "音乐", "资料"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("dest")
    ap.add_argument("--entries", type=int, default=1_000_000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--shape", choices=["tree", "wide", "chain"], default="tree")
    args = ap.parse_args()
    if args.shape == "wide":
        os.makedirs(args.dest, exist_ok=True)
        for i in range(args.entries):
            with open(os.path.join(args.dest, "file_%d.txt" % i), "wb"):
                pass
        return
    if args.shape == "chain":
        os.makedirs(args.dest, exist_ok=True)
        fd = os.open(args.dest, os.O_RDONLY)
        for _ in range(args.entries):
            os.mkdir("d", dir_fd=fd)
            below = os.open("d", os.O_RDONLY, dir_fd=fd)
            os.close(fd)
            fd = below
        with open(os.open("needle.txt", os.O_CREAT | os.O_WRONLY, dir_fd=fd), "wb"):
            pass
        os.close(fd)
        return
    rnd = random.Random(args.seed)
    folders_wanted = max(1, args.entries // 20)
    os.makedirs(args.dest, exist_ok=True)
    folders = [args.dest]
    depth = {args.dest: 0}
    made = 0
    while len(folders) < folders_wanted:
        # Prefer recent folders so that some chains grow deep.
        parent = folders[-1 - int(rnd.expovariate(1 / 200)) % len(folders)]
        if depth[parent] >= 14:
            parent = rnd.choice(folders[: max(1, len(folders) // 4)])
        name = "%s_%d" % (rnd.choice(WORDS), len(folders))
        if rnd.random() < 0.02:
            name = "." + name
        path = os.path.join(parent, name)
        os.mkdir(path)
        folders.append(path)
        depth[path] = depth[parent] + 1
        made += 1
    files = args.entries - made
    for i in range(files):
        folder = folders[rnd.randrange(len(folders))]
        stem = "%s_%d" % (rnd.choice(WORDS), i)
        if rnd.random() < 0.001:
            stem = "needle_" + stem
        with open(os.path.join(folder, "%s.%s" % (stem, rnd.choice(EXTS))), "wb"):
            pass
    print("folders=%d files=%d" % (len(folders), files))


if __name__ == "__main__":
    main()
