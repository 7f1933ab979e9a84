#!/usr/bin/env python3
"""The layer check itself: includes planted into a copy of the tree must each be reported with
their file, line and rule, and nothing else may be.

Usage: check_layers_test.py SOURCE_DIR
"""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

SOURCE = None


def copy_tree(target):
    """The tree's C++ files and the architecture page, without build folders."""
    for rel in check_layers.sources(SOURCE):
        os.makedirs(os.path.join(target, os.path.dirname(rel)), exist_ok=True)
        shutil.copy(os.path.join(SOURCE, rel), os.path.join(target, rel))
    os.makedirs(os.path.join(target, "docs"))
    shutil.copy(os.path.join(SOURCE, "docs", "ARCHITECTURE.md"), os.path.join(target, "docs"))


def plant(root, rel, line_number, text):
    """Puts `text` in as line `line_number` (1-based) of an existing or new file."""
    path = os.path.join(root, rel)
    lines = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
    else:
        os.makedirs(os.path.dirname(path), exist_ok=True)
    lines.insert(line_number - 1, text + "\n")
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines)


def run_check(root):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = check_layers.main(["check_layers.py", root])
    return status, out.getvalue().splitlines()


class PlantedIncludes(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="quelt-layers-")
        self.addCleanup(shutil.rmtree, self.root)
        copy_tree(self.root)

    def assertReports(self, expected):
        status, lines = run_check(self.root)
        self.assertEqual(status, 1)
        self.assertEqual(sorted(lines[:-1]), sorted(expected))
        self.assertTrue(lines[-1].startswith(f"{len(expected)} broken layer rule(s)"))

    def test_the_copy_is_clean(self):
        status, lines = run_check(self.root)
        self.assertEqual(status, 0, "\n".join(lines))

    def test_upward_includes_name_the_file_line_and_rule(self):
        cases = [
            ("dialogs/option_dialog.cpp", 2, '#include "app/mdi_client.h"',
             'dialogs/option_dialog.cpp:2: includes "app/mdi_client.h"; rule: dialogs/ may '
             "include platform/, settings/, platform/types/"),
            ("engine/line_store.cpp", 3, '#include "platform/desktop.h"',
             'engine/line_store.cpp:3: includes "platform/desktop.h"; rule: engine/ may '
             "include settings/"),
            ("settings/option_class.h", 4, '  #  include "engine/matchline.h"',
             'settings/option_class.h:4: includes "engine/matchline.h"; rule: settings/ may '
             "include platform/types/, platform/profile/"),
            ("cli/main.cpp", 1, '#include "views/file_window.h"',
             'cli/main.cpp:1: includes "views/file_window.h"; rule: cli/ may include '
             "report/, engine/, settings/"),
            ("tests/engine/dos_text_test.cpp", 1, '#include "app/quelt_app.h"',
             'tests/engine/dos_text_test.cpp:1: includes "app/quelt_app.h"; rule: '
             "tests/engine/ may include engine/, settings/, platform/types/, tests/support/"),
            ("bench/bench_match.cpp", 1, '#include "platform/scroller.h"',
             'bench/bench_match.cpp:1: includes "platform/scroller.h"; rule: bench/ may '
             "include report/, engine/, settings/"),
        ]
        for rel, line, text, _ in cases:
            plant(self.root, rel, line, text)
        self.assertReports([message for *_, message in cases])

    def test_qt_and_the_frameworks_stay_in_their_folders(self):
        plant(self.root, "engine/match_run.cpp", 1, "#include <QString>")
        plant(self.root, "settings/settings_file.cpp", 1, "#include <QtCore/QFile>")
        plant(self.root, "app/main.cpp", 1, "#include <gtest/gtest.h>")
        # Qt belongs to the windowed layers; <queue> is no Qt header.
        plant(self.root, "views/file_window.cpp", 1, "#include <QPainter>")
        plant(self.root, "engine/line_store.cpp", 1, "#include <queue>")
        self.assertReports([
            "app/main.cpp:1: includes <gtest/gtest.h>; rule: only tests/ and bench/ use the "
            "test and benchmark frameworks",
            "engine/match_run.cpp:1: includes <QString>, a Qt header; rule: engine/ builds "
            "without Qt",
            "settings/settings_file.cpp:1: includes <QtCore/QFile>, a Qt header; rule: "
            "settings/ builds without Qt",
        ])

    def test_unknown_folders_and_headers_are_reported(self):
        plant(self.root, "widgets/gauge.cpp", 1, '#include "engine/line_store.h"')
        plant(self.root, "views/file_window.cpp", 1, '#include "file_window_private.h"')
        plant(self.root, "views/summary_window.cpp", 1, '#include "views/no_such_header.h"')
        self.assertReports([
            'views/file_window.cpp:1: includes "file_window_private.h", which is not in '
            "views/; rule: headers of other folders are named from the root",
            'views/summary_window.cpp:1: includes "views/no_such_header.h", which is no '
            "header of the tree",
            "widgets/gauge.cpp:1: its folder widgets/ has no row in the layer table",
        ])

    def test_the_documented_table_must_say_what_the_rules_say(self):
        page = os.path.join(self.root, "docs", "ARCHITECTURE.md")
        with open(page, encoding="utf-8") as f:
            text = f.read()
        row = next(line for line in text.splitlines() if line.startswith("| `engine/`"))
        with open(page, "w", encoding="utf-8") as f:
            f.write(text.replace(row, row.replace("| `settings/` |",
                                                  "| `settings/`, `platform/` |")))
        self.assertReports([
            "docs/ARCHITECTURE.md:1: the row of engine/ says ['platform', 'settings'], "
            "the rule says ['settings']",
        ])


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
