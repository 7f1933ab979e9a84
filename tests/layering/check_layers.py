#!/usr/bin/env python3
"""Checks every #include of the tree against the layer table.

Usage: check_layers.py SOURCE_DIR

A file may include headers of its own folder and of the folders its folder's row allows; a
folder without a row is an error, so that a new folder gets its rule when it is made. The
Qt-free folders may include no Qt header, and only tests/ and bench/ may include the test and
benchmark frameworks. The table in docs/ARCHITECTURE.md must say what LAYERS says. Every
broken rule is printed as FILE:LINE: what it includes, and the rule; the exit status is 1 when
there is any.
"""
import os
import re
import sys

# Folder -> the folders its files may include, besides its own. Lowest layers first.
LAYERS = {
    "platform/types": [],
    "platform/profile": [],
    "settings": ["platform/types", "platform/profile"],
    "engine": ["settings"],
    "report": ["engine", "settings"],
    "cli": ["report", "engine", "settings"],
    "platform": ["platform/types"],
    "dialogs": ["platform", "settings", "platform/types"],
    "views": ["platform", "report", "engine", "settings", "platform/types"],
    "app": ["views", "dialogs", "platform", "report", "engine", "settings", "platform/profile",
            "platform/types"],
    "dist": [],
    "bench": ["report", "engine", "settings"],
    "bench/views": ["bench", "views", "platform", "report", "engine", "settings", "platform/types",
                    "tests/support"],
}

# Test folders. A layer's own test folder may include that layer and what the layer may; the
# others say what they reach. Every test folder may include tests/support.
TESTS = {
    "tests/support": ["app", "views", "dialogs", "platform", "report", "engine", "settings",
                      "platform/profile", "platform/types"],
    "tests/profile": ["platform/profile"],
    "tests/settings": ["settings", "platform/profile", "platform/types"],
    "tests/engine": ["engine", "settings", "platform/types"],
    "tests/report": ["report", "engine", "settings", "platform/types"],
    "tests/cli": ["cli", "report", "engine", "settings"],
    "tests/platform": ["platform", "platform/types"],
    "tests/dialogs": ["dialogs", "platform", "settings", "platform/types"],
    "tests/views": ["views", "platform", "report", "engine", "settings", "platform/types"],
    "tests/printing": ["tests/app", "app", "views", "platform", "report", "engine", "settings",
                       "platform/types"],
    "tests/app": ["app", "views", "dialogs", "platform", "report", "engine", "settings",
                  "platform/profile", "platform/types"],
    "tests/commands": ["app", "views", "dialogs", "platform", "report", "engine", "settings",
                       "platform/profile", "platform/types"],
    "tests/badinput": ["tests/app", "tests/cli", "tests/commands", "app", "views", "dialogs",
                       "platform", "cli", "report", "engine", "settings", "platform/profile",
                       "platform/types"],
    "tests/fuzz": ["cli", "report", "engine", "settings", "platform/profile", "platform/types"],
}
for folder in TESTS:
    if folder != "tests/support":
        TESTS[folder] = TESTS[folder] + ["tests/support"]
RULES = {**LAYERS, **TESTS}

# Folders whose code runs without Qt: the engine and settings are shared with quelt-cmp.
QT_FREE = ["platform/types", "platform/profile", "settings", "engine", "report", "cli", "bench",
           "tests/profile", "tests/settings", "tests/engine", "tests/report", "tests/cli",
           "tests/fuzz"]
QT_HEADER = re.compile(r"^(Q[A-Za-z]*|Qt[A-Za-z]*/.*)$")
FRAMEWORK_HEADER = re.compile(r"^(gtest|gmock|benchmark)/")
FRAMEWORK_FOLDERS = ["tests", "bench"]

SKIPPED = {".git", ".cache", "out", "resources", "samples"}
INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')


def folder_of(path, folders):
    """The longest folder of `folders` that holds `path` (a path relative to the root)."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def sources(root):
    for current, dirs, files in os.walk(root):
        rel = os.path.relpath(current, root)
        # Build folders inside the tree are known by their cache, whatever their name.
        dirs[:] = sorted(d for d in dirs
                         if not (rel == "." and (d in SKIPPED or d.startswith("build")))
                         and not d.startswith(".")
                         and not os.path.exists(os.path.join(current, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.normpath(os.path.join(rel, name))


def check_file(root, rel, problems):
    own = folder_of(rel, RULES)
    if own is None:
        problems.append(f"{rel}:1: its folder {os.path.dirname(rel)}/ has no row in the "
                        "layer table")
        return
    here = os.path.dirname(rel)
    allowed = [own] + RULES[own]
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, name = match.groups()
            where = f"{rel}:{number}: includes {quote}{name}{'>' if quote == '<' else quote}"
            if quote == "<":
                if QT_HEADER.match(name) and own in QT_FREE:
                    problems.append(f"{where}, a Qt header; rule: {own}/ builds without Qt")
                elif FRAMEWORK_HEADER.match(name) and not folder_of(rel, FRAMEWORK_FOLDERS):
                    problems.append(f"{where}; rule: only tests/ and bench/ use the test "
                                    "and benchmark frameworks")
                continue
            if "/" not in name:
                # Beside the including file: its own folder, or the moc output of a test.
                if not name.endswith(".moc") and not os.path.exists(
                        os.path.join(root, here, name)):
                    problems.append(f"{where}, which is not in {here}/; rule: headers of "
                                    "other folders are named from the root")
                continue
            target = folder_of(os.path.dirname(name), RULES)
            if target is None or not os.path.exists(os.path.join(root, name)):
                problems.append(f"{where}, which is no header of the tree")
            elif target not in allowed:
                may = ", ".join(f + "/" for f in RULES[own]) or "nothing outside itself"
                problems.append(f"{where}; rule: {own}/ may include {may}")


def documented_table(root):
    """The rows of the layer table in docs/ARCHITECTURE.md: folder -> set of folders."""
    rows = {}
    path = os.path.join(root, "docs", "ARCHITECTURE.md")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        inside = False
        for line in f:
            if line.startswith("<!-- layer table -->"):
                inside = True
            elif line.startswith("<!-- end of layer table -->"):
                break
            elif inside and line.startswith("| `"):
                cells = [c.strip() for c in line.strip().strip("|").split("|")]
                folder = cells[0].strip("`").rstrip("/")
                rows[folder] = set(re.findall(r"`([^`]+)/`", cells[-1]))
    return rows


def check_documented(root, problems):
    rows = documented_table(root)
    if rows is None:
        problems.append("docs/ARCHITECTURE.md:1: missing; it holds the layer table")
        return
    for folder, allowed in LAYERS.items():
        if folder not in rows:
            problems.append(f"docs/ARCHITECTURE.md:1: the layer table has no row for {folder}/")
        elif rows[folder] != set(allowed):
            problems.append(f"docs/ARCHITECTURE.md:1: the row of {folder}/ says "
                            f"{sorted(rows[folder])}, the rule says {sorted(allowed)}")
    for folder in rows.keys() - LAYERS.keys():
        problems.append(f"docs/ARCHITECTURE.md:1: the layer table has a row for {folder}/, "
                        "which has no rule")


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    root = argv[1]
    problems = []
    count = 0
    for rel in sources(root):
        count += 1
        check_file(root, rel, problems)
    check_documented(root, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} broken layer rule(s) in {count} files")
        return 1
    print(f"{count} files keep to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
