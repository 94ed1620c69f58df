"""The bake on a small project of its own, and the game's real sounds: their loudness, and the spoken lines as a
speech recogniser hears them. Usage: bake_test.py BUILD"""
import json
import re
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import jinja2
import numpy
import yaml

BUILD = Path(sys.argv.pop())
ASSETS = Path(__file__).parents[2] / "assets"
BAKE = Path(__file__).parents[2] / "tools/bake"
RECOGNISER = Path("/usr/share/pocketsphinx/model/en-us")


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



def words(text):
    return re.sub(r"[^a-z' ]", " ", text.lower()).split()


def word_error_rate(said, heard):
    """The words left out, put in and replaced, against the number said."""
    said, heard = words(said), words(heard)
    row = list(range(len(heard) + 1))
    for i, word in enumerate(said, 1):
        diagonal, row[0] = row[0], i
        for j, other in enumerate(heard, 1):
            diagonal, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, diagonal + (word != other))
    return row[-1] / len(said)


def pitches(samples, rate):
    """The pitch in Hz of each voiced frame of 40 ms, 10 ms apart: the shortest period whose autocorrelation comes near
    the strongest between 60 and 500 Hz, so that a period of two cycles is not taken for one."""
    length = int(0.04 * rate)
    frames = numpy.lib.stride_tricks.sliding_window_view(samples, length)[::rate // 100]
    frames = frames - frames.mean(axis=1, keepdims=True)
    energy = (frames ** 2).sum(axis=1)
    spectra = numpy.abs(numpy.fft.rfft(frames * numpy.hanning(length), 2 * length)) ** 2
    correlation = numpy.fft.irfft(spectra)[:, :length]
    correlation /= numpy.maximum(correlation[:, :1], 1e-12)
    shortest, longest = rate // 500, rate // 60
    within = correlation[:, shortest:longest]
    strongest = within.max(axis=1)
    period = numpy.argmax(within >= 0.9 * strongest[:, None], axis=1) + shortest
    voiced = (energy > 0.01 * energy.max()) & (strongest > 0.45)
    return rate / period[voiced]


class Line:
    """A baked spoken line, its pitches and its loudness; `hear` adds what the recogniser heard."""

    def __init__(self, row, folder):
        self.key, self.speaker, self.said = row["key"], row["speaker"], row["say"]
        file = BUILD / "res" / row.get("file", f"sound/{self.key}.ogg")
        # The dither is fixed, so that the same sound is always heard alike.
        subprocess.run(["sox", "-R", file, "-r", "16000", "-b", "16", "-c", "1", folder / f"{self.key}.wav",
                        "pad", "0.5", "0.5"], check=True)
        samples = numpy.frombuffer(subprocess.check_output(["sox", "-R", file, "-t", "f32", "-"]), numpy.float32)
        self.pitches = pitches(samples, 44100)
        self.loudness = 10 * numpy.log10((samples ** 2).mean())

    def __str__(self):
        return f'{self.error:.2f} {self.key}: "{self.said}" heard as "{self.heard}"'


def hear(lines, folder):
    """Each line heard by one run of the recogniser, which loads its model once for them all."""
    names = folder / f"{lines[0].key}.lines"
    names.write_text("".join(f"{line.key}\n" for line in lines))
    subprocess.run(["pocketsphinx_batch", "-ctl", names, "-cepdir", folder, "-cepext", ".wav", "-adcin", "yes",
                    "-hmm", RECOGNISER / "en-us", "-lm", RECOGNISER / "en-us.lm.bin",
                    "-dict", RECOGNISER / "cmudict-en-us.dict", "-hyp", names.with_suffix(".heard")],
                   capture_output=True, check=True)
    # Each line of the result is the words heard and, in brackets, the name and the score.
    heard = dict(re.fullmatch(r"(.*?) ?\((\S+)(?: \S+)?\)", text).groups()[::-1]
                 for text in names.with_suffix(".heard").read_text().splitlines())
    for line in lines:
        line.heard = heard[line.key]
        line.error = word_error_rate(line.said, line.heard)


class GameVoices(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        templates = jinja2.Environment(loader=jinja2.FileSystemLoader(ASSETS), undefined=jinja2.StrictUndefined)
        rows = [row for source in sorted((ASSETS / "sound").glob("*.yaml"))
                for row in yaml.safe_load(templates.get_template(f"sound/{source.name}").render()) if "say" in row]
        jobs = 6
        with tempfile.TemporaryDirectory() as name, ThreadPoolExecutor(jobs) as pool:
            folder = Path(name)
            cls.lines = list(pool.map(lambda row: Line(row, folder), rows))
            list(pool.map(lambda part: hear(cls.lines[part::jobs], folder), range(jobs)))
        cls.speakers = {}
        for line in cls.lines:
            cls.speakers.setdefault(line.speaker, []).append(line)

    def test_every_line_is_heard_as_it_is_said(self):
        # A word that the recogniser does not know, such as "oink", counts as an error: the bounds allow for it.
        mean = numpy.mean([line.error for line in self.lines])
        by_speaker = {who: numpy.mean([line.error for line in lines]) for who, lines in self.speakers.items()}
        hardest = "\n".join(map(str, sorted(self.lines, key=lambda line: -line.error)[:5]))
        report = (f"word error rate {mean:.2f}; " + ", ".join(f"{who} {rate:.2f}" for who, rate in by_speaker.items())
                  + f"; the hardest lines:\n{hardest}")
        self.assertGreater(len(self.speakers), 1, report)
        self.assertLessEqual(mean, 0.45, report)
        for who, rate in by_speaker.items():
            self.assertLessEqual(rate, 0.65, f"{who}: {report}")

    def test_each_speaker_has_a_pitch_of_their_own_and_every_line_is_as_loud_as_the_others(self):
        middles = sorted((numpy.median(numpy.concatenate([line.pitches for line in lines])), who)
                         for who, lines in self.speakers.items())
        report = ", ".join(f"{who} {pitch:.0f} Hz" for pitch, who in middles)
        for (low, low_speaker), (high, high_speaker) in zip(middles, middles[1:]):
            self.assertGreaterEqual(high / low, 1.1, f"{low_speaker} and {high_speaker} are too near: {report}")
        loudness = sorted(self.lines, key=lambda line: line.loudness)
        self.assertLessEqual(loudness[-1].loudness - loudness[0].loudness, 3,
                             f"{loudness[0].key} at {loudness[0].loudness:.1f} dB, "
                             f"{loudness[-1].key} at {loudness[-1].loudness:.1f} dB")


unittest.main()
