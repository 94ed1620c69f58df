"""Bakes the sources in assets/ into the files that the game loads. docs/assets.md has the formats."""
import argparse
import hashlib
import sys
from pathlib import Path


def fingerprint(paths):
    """Changes whenever one of the files, or a file in one of the folders, does."""
    files = [file for path in paths for file in (sorted(path.rglob("*")) if path.is_dir() else [path])]
    facts = [(str(f), f.stat().st_mtime_ns, f.stat().st_size) for f in files if f.is_file() and f.suffix != ".pyc"]
    return hashlib.sha256(repr(facts).encode()).hexdigest()


def bake(arguments):
    # Imported here, so that finding nothing to do costs next to nothing.
    import art, config, particles, project as stages, sound, trees
    from project import BakeError, Project

    stages.report_progress = arguments.progress

    project = Project(arguments.assets, arguments.out, arguments.cache)
    try:
        art.bake(project, arguments.icons)
        sound.bake(project)
        particles.bake(project)
        trees.bake(project)
        config.bake(project)
        project.write("fonts/ERASBD.TTF", arguments.font.read_bytes())
        project.check_references()
    except BakeError as error:
        sys.exit(str(error))
    project.remove_leftovers()
    for name in sorted(project.written) if arguments.verbose else []:
        print("wrote", name)
    print(f"Baked {len(project.written)} of {len(project.outputs)} files.")


def main():
    parser = argparse.ArgumentParser(prog="bake", description=__doc__)
    for option in ("assets", "out", "cache", "icons", "font"):
        parser.add_argument(f"--{option}", type=Path, required=True)
    parser.add_argument("--verbose", action="store_true", help="name each file that was written")
    parser.add_argument("--progress", action="store_true", help='print "progress WHAT DONE ALL" as stages go on')
    arguments = parser.parse_args()

    stamp = arguments.cache / "stamp"
    sources = fingerprint([arguments.assets, Path(__file__).parent, arguments.icons, arguments.font])
    if stamp.exists() and stamp.read_text() == sources + fingerprint([arguments.out]):
        return
    bake(arguments)
    stamp.write_text(sources + fingerprint([arguments.out]))


main()
