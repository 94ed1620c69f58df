"""Holds the gallery to the pictures that a person approved, which are kept in tests/gallery/.

Usage: approved_pictures.py check|approve GALLERY OUT [--jobs N]

Both let GALLERY, the gallery's program, take its pictures at each of SIZES into OUT/taken/. `check` compares each with
its approved copy, writes a picture of each difference into OUT/differences/, and fails naming every picture that
differs, has no approved copy, or was approved but not taken. `approve` makes the pictures taken the approved ones.

An approved copy is the picture at half its size, each channel kept to LEVELS levels, which keeps the repository light
while a single star, tick or digit still changes many of its pixels by far more than TOLERANCE.

Beside each picture the gallery writes what the game played since the run's picture before, and the same is done for
what was heard: each size's are approved together, in one file of tests/gallery/, and a sound more, less or other than
approved fails, naming the picture that it came before.
"""
import difflib
import multiprocessing
import subprocess
import sys
from pathlib import Path

import numpy
from PIL import Image

APPROVED = Path(__file__).parents[1] / "gallery"
# 16:9 and 4:3: the most common shape, and the narrowest that is common.
SIZES = ("1280x720", "1024x768")
SHRINK = 2
LEVELS = 16
STEP = 256 // LEVELS
# How far a channel of a reduced pixel may stray beyond its approved level, for rounding at a level's edge.
TOLERANCE = 2
# The contact sheets only gather the other pictures.
UNAPPROVED = "contact-sheet-"
MARK = (255, 0, 255)


def reduced(file):
    """The picture at 1/SHRINK of its size, each pixel the rounded mean of those it covers, in 8 bits a channel."""
    return numpy.asarray(Image.open(file).convert("RGB").reduce(SHRINK))


def leveled(pixels):
    """Each channel's level, spread over 0 to 255 so that the approved copy can be looked at as it is."""
    return (pixels // STEP * (255 // (LEVELS - 1))).astype(numpy.uint8)


def strays(pixels, approved):
    """Where any channel of the reduced pixels lies more than TOLERANCE outside its approved level."""
    if pixels.shape != approved.shape:
        return numpy.ones(pixels.shape[:2], dtype=bool)
    lowest = (approved // (255 // (LEVELS - 1))).astype(numpy.int16) * STEP
    values = pixels.astype(numpy.int16)
    return ((values < lowest - TOLERANCE) | (values > lowest + STEP - 1 + TOLERANCE)).any(axis=2)


def pictures(folder):
    return {file.name: file for file in folder.glob("*.png")
            if file.stem.rsplit("-", 1)[-1] in SIZES and not file.name.startswith(UNAPPROVED)}


def take(gallery, out, jobs):
    """The pictures taken, by name, and whether every run played to its end; a run that failed has said so."""
    taken = out / "taken"
    for file in [*taken.glob("*.png"), *taken.glob("*.sounds")]:
        file.unlink()
    sizes = [word for size in SIZES for word in ("--size", size)]
    played = subprocess.run([gallery, taken, *sizes, "--no-sheets", *jobs])
    return pictures(taken), played.returncode == 0


def difference(approved, pixels, stray):
    """The approved copy, the new picture, and the new one faded with what strays marked, side by side."""
    pixels = leveled(pixels)
    marked = pixels // 3 + 170
    marked[stray] = MARK
    height = max(approved.shape[0], pixels.shape[0])
    panels = [numpy.pad(panel, ((0, height - panel.shape[0]), (0, 0), (0, 0))) for panel in (approved, pixels, marked)]
    return Image.fromarray(numpy.concatenate(panels, axis=1))


def compare(item):
    """What is wrong with one picture, or None."""
    name, file, out = item
    approved_file = APPROVED / name
    if not approved_file.exists():
        return f"{name}: there is no approved copy of it ({file}); ./run approve once it looks right"
    approved = numpy.asarray(Image.open(approved_file).convert("RGB"))
    pixels = reduced(file)
    stray = strays(pixels, approved)
    if not stray.any():
        return None
    rows, columns = numpy.nonzero(stray)
    left, top = columns.min() * SHRINK, rows.min() * SHRINK
    right, bottom = (columns.max() + 1) * SHRINK, (rows.max() + 1) * SHRINK
    picture = out / "differences" / name
    picture.parent.mkdir(parents=True, exist_ok=True)
    difference(approved, pixels, stray).save(picture)
    return (f"{name}: differs from its approved copy in the box from ({left}, {top}) to ({right}, {bottom}), "
            f"{right - left}x{bottom - top} pixels, in {stray.sum()} pixels of the half-size copy; "
            f"see {picture}")


def check(taken, out, is_whole):
    """Whether every picture is as approved. Of a gallery that is not whole, it compares those there are."""
    differences = out / "differences"
    for file in differences.glob("*.png"):
        file.unlink()
    with multiprocessing.Pool() as pool:
        found = pool.map(compare, [(name, file, out) for name, file in sorted(taken.items())])
    failures = [failure for failure in found if failure]
    print(f"{len(taken) - len(failures)} of the {len(taken)} pictures taken are as approved")
    failures += check_sounds(soundtracks(out / "taken"), is_whole)
    if is_whole:
        failures += [f"{name}: approved, but no run took it; ./run approve removes it if it went away on purpose"
                     for name in sorted(pictures(APPROVED).keys() - taken.keys())]
    else:
        failures.append("a run of the gallery failed, as it said, so not every picture was taken")
    for failure in failures:
        print("FAILED:", failure)
    return not failures


def soundtracks(folder):
    """What was heard before each picture, by the picture's name without its ending."""
    return {file.stem: file.read_text().splitlines() for file in folder.glob("*.sounds")
            if file.stem.rsplit("-", 1)[-1] in SIZES}


def approved_soundtracks():
    """The approved soundtracks, by picture, from each size's file."""
    approved = {}
    for size in SIZES:
        file = APPROVED / f"sounds-{size}.txt"
        if not file.exists():
            continue
        name = None
        for line in file.read_text().splitlines():
            if line.startswith("== "):
                name = f"{line[3:]}-{size}"
                approved[name] = []
            elif name and line:
                approved[name].append(line)
    return approved


def check_sounds(taken, is_whole):
    """The soundtracks that differ from their approved copies, each a line that says how."""
    approved = approved_soundtracks()
    failures = []
    for name, heard in sorted(taken.items()):
        if name not in approved:
            failures.append(f"{name}.sounds: there is no approved copy of it; ./run approve once it sounds right")
        elif heard != approved[name]:
            change = [line for line in difflib.unified_diff(approved[name], heard, lineterm="", n=1)][2:]
            failures.append(f"{name}.sounds: differs from its approved copy (- approved, + heard): " +
                            "; ".join(change))
    if is_whole:
        failures += [f"{name}.sounds: approved, but no run heard it" for name in sorted(approved.keys() - taken.keys())]
    print(f"{len(taken) - len(failures)} of the {len(taken)} soundtracks heard are as approved")
    return failures


def approve_sounds(taken):
    """Writes each size's soundtracks, a section for each picture; what changed, a line each."""
    approved = approved_soundtracks()
    done = [f"{'changed' if name in approved else 'added'} {name}.sounds" for name in sorted(taken)
            if approved.get(name) != taken[name]]
    done += [f"removed {name}.sounds" for name in sorted(approved.keys() - taken.keys())]
    for size in SIZES:
        sections = [f"== {name.removesuffix('-' + size)}\n" + "".join(line + "\n" for line in heard)
                    for name, heard in sorted(taken.items()) if name.endswith("-" + size)]
        (APPROVED / f"sounds-{size}.txt").write_text(
            "# What the game played before each picture of the gallery, since the run's picture before.\n" +
            "".join(sections))
    return done


def approve_one(item):
    """Writes the approved copy unless the one there still holds. What it did, or None."""
    name, file = item
    pixels = reduced(file)
    approved_file = APPROVED / name
    if approved_file.exists():
        if not strays(pixels, numpy.asarray(Image.open(approved_file).convert("RGB"))).any():
            return None
        verb = "changed"
    else:
        verb = "added"
    Image.fromarray(leveled(pixels)).save(approved_file, optimize=True)
    return f"{verb} {name}"


def approve(taken, out):
    APPROVED.mkdir(exist_ok=True)
    with multiprocessing.Pool() as pool:
        done = [line for line in pool.map(approve_one, sorted(taken.items())) if line]
    for name in sorted(pictures(APPROVED).keys() - taken.keys()):
        (APPROVED / name).unlink()
        done.append(f"removed {name}")
    done += approve_sounds(soundtracks(out / "taken"))
    for line in done:
        print(line)
    size = sum(file.stat().st_size for file in APPROVED.glob("*.png"))
    print(f"{len(done) or 'No'} approved pictures and soundtracks changed; {len(taken)} pictures are approved, {size / 1e6:.1f} MB in all")


def main(command=None, gallery=None, out=None, *jobs):
    if command not in ("check", "approve") or not out or jobs and (len(jobs) != 2 or jobs[0] != "--jobs"):
        sys.exit(__doc__)
    out = Path(out)
    taken, is_whole = take(gallery, out, jobs)
    if command == "check":
        return 0 if check(taken, out, is_whole) else 1
    if not is_whole:
        print("A run of the gallery failed, as it said, so nothing was approved")
        return 1
    approve(taken, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
