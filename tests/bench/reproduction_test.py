#!/usr/bin/env python3
"""A run of `make bench` says which figures of the run it replaces it reproduced: each new
median against the old smallest-to-largest spread, in both tables of the results file."""
import os
import sys
import unittest

sys.dont_write_bytecode = True  # nothing of the test is left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import reproduction  # noqa: E402

OLD = """# Vornel benchmarks

| Figure | dummy driver | x11 (Xvfb + openbox) | Goal | |
|---|---|---|---|---|
| Start-up, game / bare program | 2.72 × (2.41–2.91) | 1.55 × (1.49–2.20) | ≤ 1.2 × | **not met** |
| Peak RSS, full screen | — | 43.9 MiB (43.7–44.2) | ≤ 40 MiB | **not met** |
| Close request → process ends | median 9 ms, max 11 ms (8 runs) | median 27 ms, max 53 ms (8 runs) | ≤ 200 ms | met |

| Without a display | | Goal | |
|---|---|---|---|
| Saved-game fuzzing, one worker | 118 inputs/s (102–165) | ≥ 2,000 inputs/s per worker | **not met** |

## Notes

| Figure | dummy driver | x11 (Xvfb + openbox) |
|---|---|---|
| Start-up, game / bare program | 9.00 × (9.00–9.00) | 9.00 × (9.00–9.00) |
"""


def with_cells(**cells):
    text = OLD
    for old, new in cells.values():
        text = text.replace(old, new)
    return text


class ReproductionTest(unittest.TestCase):
    def test_each_new_median_is_held_against_the_old_spread(self):
        cases = [
            # (what changed in the new run, reproduced, the figures outside their old spread)
            ("the same run again", {}, 4, []),
            ("medians on the spread's very edges",
             {"a": ("2.72 × (2.41", "2.41 × (2.30"), "b": ("1.55 × (1.49–2.20)", "2.20 × (2.0–2.3)")}, 4, []),
            ("one ratio below its spread", {"a": ("1.55 × (1.49", "1.21 × (1.19")}, 3,
             [("Start-up, game / bare program", "x11 (Xvfb + openbox)", 1.21, 1.49, 2.20)]),
            ("the second table's figure above its spread", {"a": ("118 inputs/s", "2400 inputs/s")}, 3,
             [("Saved-game fuzzing, one worker", "Without a display", 2400.0, 102.0, 165.0)]),
        ]
        for name, cells, reproduced, missed in cases:
            with self.subTest(name):
                self.assertEqual(reproduction.compare(OLD, with_cells(**cells)), (reproduced, missed))

    def test_cells_without_a_spread_and_figures_of_one_run_only_are_left_out(self):
        new = OLD.replace("| Peak RSS, full screen | — | 43.9 MiB (43.7–44.2) | ≤ 40 MiB | **not met** |\n", "")
        new = new.replace("| Saved-game fuzzing", "| Store-file fuzzing")
        reproduced, missed = reproduction.compare(OLD, new)
        self.assertEqual((reproduced, missed), (2, []))
        self.assertEqual(reproduction.parse_spread("median 9 ms, max 11 ms (8 runs)"), None)
        self.assertEqual(reproduction.parse_spread("0.38 % (0.36–0.38)"), (0.38, 0.36, 0.38))

    def test_the_summary_names_what_was_not_reproduced_and_is_empty_with_nothing_before(self):
        text = reproduction.summary(OLD, with_cells(a=("43.9 MiB (43.7", "39.0 MiB (38.8")))
        self.assertIn("3 of 4 figures", text)
        self.assertIn("Peak RSS, full screen, x11 (Xvfb + openbox): 39, against 43.7–44.2", text)
        self.assertEqual(reproduction.summary("", OLD), "")


if __name__ == "__main__":
    unittest.main()
