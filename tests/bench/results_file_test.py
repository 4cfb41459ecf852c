#!/usr/bin/env python3
"""`make bench` rewrites the table of bench/results.md and keeps the notes written below it:
the results writer of bench/run_bench.py, run on files in a temporary folder."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing of the test is left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import results_file  # noqa: E402

NOTES = ("## What the figures show\n\n- **Start-up** (not met): what was tried.\n\n"
         "## Left alone\n\nA second heading and a | table | row | in the notes.\n")
OLD_TABLE = "# Vornel benchmarks\n\nWritten on an old day.\n\n| Figure | x11 |\n|---|---|\n| Exit | 80 ms |\n"
NEW_TABLE = "# Vornel benchmarks\n\nWritten today.\n\n| Figure | x11 |\n|---|---|\n| Exit | 70 ms |\n"


class ResultsFileTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="vornel-results-")
        self.path = os.path.join(self.folder.name, "results.md")

    def tearDown(self):
        self.folder.cleanup()

    def read(self):
        with open(self.path, encoding="utf-8") as f:
            return f.read()

    def test_a_rewrite_replaces_the_table_and_keeps_the_notes(self):
        cases = [
            # (what the file held before, the notes that must follow the new table)
            ("old table, blank line, notes", OLD_TABLE + "\n" + NOTES, NOTES),
            ("notes straight under the table", OLD_TABLE + NOTES, NOTES),
            ("notes only", NOTES, NOTES),
            ("a table and no notes", OLD_TABLE, ""),
            ("no file yet", None, ""),
        ]
        for name, before, notes in cases:
            with self.subTest(name):
                if before is None:
                    if os.path.exists(self.path):
                        os.unlink(self.path)
                else:
                    with open(self.path, "w", encoding="utf-8") as f:
                        f.write(before)
                results_file.write_results(self.path, NEW_TABLE)
                expected = NEW_TABLE + ("\n" + notes if notes else "")
                self.assertEqual(self.read(), expected)

    def test_notes_survive_every_run(self):
        with open(self.path, "w", encoding="utf-8") as f:
            f.write(OLD_TABLE + "\n" + NOTES)
        os.chmod(self.path, 0o664)
        for run in range(3):
            results_file.write_results(self.path, NEW_TABLE.replace("today", "on run %d" % run))
        self.assertEqual(self.read(), NEW_TABLE.replace("today", "on run 2") + "\n" + NOTES)
        self.assertEqual(os.stat(self.path).st_mode & 0o777, 0o664)
        # Nothing of the rewrite is left beside the file.
        self.assertEqual(os.listdir(self.folder.name), ["results.md"])

    def test_notes_edited_between_runs_are_the_ones_kept(self):
        results_file.write_results(self.path, NEW_TABLE)
        with open(self.path, "a", encoding="utf-8") as f:
            f.write("\n" + NOTES)
        results_file.write_results(self.path, OLD_TABLE)
        self.assertEqual(self.read(), OLD_TABLE + "\n" + NOTES)


if __name__ == "__main__":
    unittest.main()
