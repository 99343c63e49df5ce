#!/usr/bin/env python3
"""Writes the site's service worker: sw.js.in with this build's version (a digest of every file
the worker keeps) and the list of those files, so that a new build is a new cache, taken whole.

    python3 stamp_worker.py SITE_DIR TEMPLATE
"""
import hashlib
import json
import sys
from pathlib import Path

WORKER = "sw.js"


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print("usage: stamp_worker.py SITE_DIR TEMPLATE", file=sys.stderr)
        return 2
    site, template = Path(argv[1]), Path(argv[2])
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != WORKER)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    text = template.read_text(encoding="utf-8")
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    (site / WORKER).write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
