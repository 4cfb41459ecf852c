"""bench/results.md: the table a run of `make bench` writes above the notes kept below it.

The notes are everything from the first second-level heading on (what the figures show, what
was done for them, what is left); they are written by hand and carried over by every run. The
file is read whole before anything is written, and the new text replaces it in one step, so
neither a run nor a run stopped half way loses them.
"""
import os
import tempfile

NOTES_HEADING = "\n## "


def kept_notes(previous):
    """The hand-written part of an earlier results text: from its first second-level
    heading on, or nothing when it has none."""
    if previous.startswith(NOTES_HEADING[1:]):
        return previous
    start = previous.find(NOTES_HEADING)
    return previous[start + 1:] if start >= 0 else ""


def write_results(path, table):
    """Writes `table` (the measured part) to `path`, with the notes the file held below it."""
    try:
        with open(path, encoding="utf-8") as f:
            previous = f.read()
    except FileNotFoundError:
        previous = ""
    notes = kept_notes(previous)
    try:
        mode = os.stat(path).st_mode & 0o777
    except FileNotFoundError:
        mode = 0o644
    text = table.rstrip("\n") + "\n" + ("\n" + notes if notes else "")
    folder = os.path.dirname(os.path.abspath(path))
    handle, scratch = tempfile.mkstemp(prefix=".results-", dir=folder)
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(scratch, mode)
        os.replace(scratch, path)
    except BaseException:
        os.unlink(scratch)
        raise
    return text
