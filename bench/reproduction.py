"""Whether a run of `make bench` reproduces the figures the results file held before it.

Each figure of the results table is a median with the smallest and largest of its runs in
brackets, "28.0 ms (24.9–29.5)". A later run on a quiet machine should land within them; this
compares the new table's medians with the old table's spreads, figure by figure and column by
column, so every run says for itself which committed figures it reproduced.
"""
import re

SPREAD = re.compile(r"^(-?\d+(?:\.\d+)?)[^(]*\((-?\d+(?:\.\d+)?)–(-?\d+(?:\.\d+)?)\)$")


def parse_spread(cell):
    """(median, low, high) of a table cell such as "2.72 × (2.41–2.91)", or None for a cell
    without a spread ("—", "median 9 ms, max 11 ms (8 runs)")."""
    match = SPREAD.match(cell.strip())
    return tuple(float(g) for g in match.groups()) if match else None


def table_figures(text):
    """{(figure, column): (median, low, high)} of every cell with a spread in the measured
    tables of a results text (not those of the notes), the column named by its heading row."""
    figures = {}
    heading = None
    notes = text.find("\n## ")
    for line in text[:notes if notes >= 0 else len(text)].splitlines():
        if not line.startswith("|"):
            heading = None
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if heading is None:
            heading = cells
            continue
        if set(cells[0]) <= set("-"):
            continue
        for column, cell in zip(heading[1:], cells[1:]):
            value = parse_spread(cell)
            if value:
                figures[(cells[0], column or heading[0])] = value
    return figures


def compare(previous, current):
    """(reproduced, missed): the figures both texts hold, and of them those whose new median
    lies outside the old spread, each as (figure, column, new median, old low, old high)."""
    old, new = table_figures(previous), table_figures(current)
    shared = [key for key in new if key in old]
    missed = [(figure, column, new[(figure, column)][0], old[(figure, column)][1], old[(figure, column)][2])
              for figure, column in shared
              if not old[(figure, column)][1] <= new[(figure, column)][0] <= old[(figure, column)][2]]
    return len(shared) - len(missed), missed


def summary(previous, current):
    """A paragraph for the results file on how this run's medians sit in the spreads of the
    run it replaces; empty when the old file had no figures to compare with."""
    reproduced, missed = compare(previous, current)
    if reproduced + len(missed) == 0:
        return ""
    lines = ["Against the run this file held before: %d of %d figures have their new median within the "
             "earlier spread." % (reproduced, reproduced + len(missed))]
    if missed:
        lines.append("Outside it:")
        lines += ["- %s, %s: %g, against %g–%g" % m for m in missed]
    return "\n".join(lines)
