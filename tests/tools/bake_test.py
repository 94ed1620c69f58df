"""The bake on a small project of its own, and the loudness of the game's real sounds. Usage: bake_test.py BUILD"""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import numpy

BUILD = Path(sys.argv.pop())
BAKE = Path(__file__).parents[2] / "tools/bake"


def sheet(name, color="red"):
    return f"""<svg data-sheet="imgs/{name}">
<symbol id="{name}.png" viewBox="0 0 40 20"><rect x="10" width="10" height="5" fill="{color}"/></symbol></svg>"""


class Bake(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="bäke test ")))
        self.write("art/a.svg", sheet("a"))
        self.write("art/b.svg", sheet("b"))
        self.write("rigs/toy.yaml", "file: toy.json\nnodes: {arm: {picture: a.png}}\nclips: {wave: {length: 1}}")

    def write(self, name, text):
        file = self.root / "assets" / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)
        return file

    def bake(self, report="--verbose"):
        return subprocess.run([sys.executable, "-B", BAKE, report, "--assets", self.root / "assets",
                               "--out", self.root / "res", "--cache", self.root / "cache", "--font", __file__,
                               "--icons", BUILD / "icons/package/icons.json"], capture_output=True, text=True)

    def test_trims_pictures_and_bakes_again_only_what_changed(self):
        self.assertEqual(self.bake().returncode, 0)
        picture = json.loads((self.root / "res/pictures.json").read_text())[0]
        self.assertEqual((picture["size"], picture["trimmed"], picture["source"][2:]),
                         ([40, 20], [10, 15, 10, 5], [20, 10]))
        small = json.loads((self.root / "res/small/pictures.json").read_text())[0]
        # At 1.25 pixels a unit the rectangle's edges fall inside pixels, which the trimmed part keeps.
        self.assertEqual((small["page"], [round(side, 1) for side in small["trimmed"]], small["source"][2:]),
                         ("small/imgs/a-1.png", [9.6, 14.4, 10.4, 5.6], [13, 7]))
        self.assertEqual(self.bake().stdout, "")
        self.write("art/b.svg", sheet("b", "blue"))
        self.assertEqual(self.bake().stdout.splitlines()[:-1], ["wrote imgs/b-1.png", "wrote small/imgs/b-1.png"])

    def test_reports_each_stage_up_to_its_whole(self):
        lines = [line.split() for line in self.bake("--progress").stdout.splitlines() if line.startswith("progress")]
        last = {what: (done, whole) for _, what, done, whole in lines}
        # Two pictures and their pages, in the full and the small set.
        self.assertEqual(last, {"pictures": ("4", "4"), "pages": ("4", "4")})

    def test_stores_a_page_with_premultiplied_alpha_in_the_games_own_format(self):
        self.write("art/a.svg", sheet("a", 'red" fill-opacity="0.5'))
        self.assertEqual(self.bake().returncode, 0)
        page = (self.root / "res/imgs/a-1.png").read_bytes()
        self.assertEqual(page[:4], b"TVPX")
        width, height = (int.from_bytes(page[offset:offset + 4], "little") for offset in (4, 8))
        pixels = numpy.frombuffer(subprocess.check_output(["zstd", "-d", "-c"], input=page[12:]), numpy.uint8)
        red, green, _, alpha = pixels.reshape(height, width, 4)[height // 2, width // 2]
        self.assertEqual((width, height, green), (24, 14, 0))
        self.assertAlmostEqual(alpha, 128, delta=1)
        self.assertEqual(red, alpha)

    def test_names_the_file_and_line_of_a_bad_reference(self):
        for name, text, culprit in [
            ("layouts/x.yaml", "file: x.csb\nnodes:\n  Img_A: {picture: gone.png}", "gone.png"),
            ("layouts/x.yaml", "file: x.csb\nnodes:\n  Node_A: {rig: toy.json, play: dance}", "dance"),
            ("layouts/x.yaml", "file: x.csb\nnodes:\n  Img_A: {pitcure: a.png}", "pitcure"),
            ("config/X.yaml", "refers: {Voice: sound}\nrows:\n  - {Voice: 4711}", "4711"),
            ("art/x.svg", '<svg data-sheet="x">\n<symbol id="x.png" viewBox="0 0 9 9">\n<use href="#icon:nonesuch"/></symbol></svg>', "nonesuch"),
        ]:
            file = self.write(name, text)
            result = self.bake()
            self.assertEqual(result.returncode, 1)
            self.assertRegex(result.stderr, f"{name}:3: .*{culprit}")
            file.unlink()


class GameSounds(unittest.TestCase):
    def test_none_is_silent_or_clipped_and_music_is_long_and_quiet(self):
        music = {row["MusicFile"] for row in json.loads((BUILD / "res/config/Sound.json").read_text()) if row["IsMusic"]}
        files = [file for file in (BUILD / "res").rglob("*") if file.suffix in (".ogg", ".mp3")]
        self.assertGreater(len(files), 100)
        for file in files:
            with self.subTest(file.name):
                samples = numpy.frombuffer(subprocess.check_output(["sox", file, "-t", "f32", "-"]), numpy.float32)
                self.assertTrue(0.05 < numpy.abs(samples).max() < 0.8)
                loudness = 10 * numpy.log10((samples ** 2).mean())
                self.assertLess(loudness, -27 if file.stem in music else -16)
                if file.stem in music:
                    self.assertGreaterEqual(len(samples) / 44100, 30)


unittest.main()
