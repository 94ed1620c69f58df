#!/usr/bin/env python3
"""The architecture notes keep, between two markers, the tables of what each screen shows, as the robot checks them.

    shows_in_notes.py ROBOT NOTES           fails if the notes hold other tables than `ROBOT --shows` prints
    shows_in_notes.py ROBOT NOTES --write   writes the robot's tables into the notes
"""
import subprocess
import sys
from pathlib import Path

BEGIN = "<!-- The tables below are what ./run robot --shows prints; tests/tools/shows_in_notes.py writes them. -->\n"
END = "<!-- End of the tables. -->\n"


def main() -> int:
    robot, notes = sys.argv[1], Path(sys.argv[2])
    tables = subprocess.run([robot, "--shows"], check=True, capture_output=True, text=True).stdout
    text = notes.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        print(f"FAILED: {notes} has no place for the tables: the markers are missing")
        return 1
    before, rest = text.split(BEGIN, 1)
    held, after = rest.split(END, 1)
    if len(sys.argv) > 3 and sys.argv[3] == "--write":
        notes.write_text(before + BEGIN + "\n" + tables + END + after, encoding="utf-8")
        return 0
    if held.strip() == tables.strip():
        return 0
    shown, kept = tables.strip().split("\n\n**"), held.strip().split("\n\n**")
    differing = next((a for a, b in zip(shown, kept) if a != b), shown[min(len(shown), len(kept)) - 1])
    print(f"FAILED: {notes} holds other tables than the robot checks, from here on:\n**{differing.lstrip('*')}\n"
          f"Write them anew with: python3 tests/tools/shows_in_notes.py build/tolvendi-robot {notes} --write")
    return 1


if __name__ == "__main__":
    sys.exit(main())
