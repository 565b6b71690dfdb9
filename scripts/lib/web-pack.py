#!/usr/bin/env python3
"""Readies a built site for serving: writes its service worker (web/sw.js with the
files' version and list filled in, so a new build replaces the copies a browser
keeps) and a gzip copy beside each file that compresses (FILE.gz, which
web-serve.py sends to a browser that takes gzip). Usage: web-pack.py SOURCE_ROOT SITE_DIR"""
import gzip
import hashlib
import os
import sys

# What the page needs to start offline, in the order it loads them.
PAGE_FILES = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
              "cubeclaw-192.png", "cubeclaw-512.png"]
COMPRESSED = (".png", ".gz")


def main():
    root, site = sys.argv[1:3]
    missing = [f for f in PAGE_FILES if not os.path.isfile(os.path.join(site, f))]
    if missing:
        sys.exit(f"web-pack: the build left no {', '.join(missing)} in {site}")
    digest = hashlib.sha256()
    for name in PAGE_FILES:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(root, "web", "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace(
        "@FILES@", ", ".join(f"'{n}'" for n in PAGE_FILES))
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    for name in PAGE_FILES + ["sw.js"]:
        if name.endswith(COMPRESSED):
            continue
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        # mtime 0: the same build gives the same file.
        with open(path + ".gz.tmp", "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))
        os.replace(path + ".gz.tmp", path + ".gz")


if __name__ == "__main__":
    main()
