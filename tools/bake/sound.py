"""Music, effects and spoken lines, from rows of a table into levelled sound files and their catalogue."""
import json
import tempfile
from pathlib import Path, PurePosixPath

import numpy

from project import in_parallel, run_tool

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
LOUDNESS = {"music": -29, "loop": -27, "effect": -21, "voice": -18}  # dB below full scale, while it sounds
CEILING = 0.5  # Leaves room for sounds that play together.
RAW = ["-t", "f32", "-r", RATE, "-c", 1]
VERSION = Path(__file__).read_text()


class Sound:
    def __init__(self, source, row):
        self.source, self.row = source, row
        self.file = row.get("file") or f"sound/{row['key']}.ogg"
        self.name = row.get("key", self.file)
        self.layers = row.get("layers", [row])
        self.tune = source.path.with_name(row["tune"]).read_text() if "tune" in row else ""
        self.kind = "music" if self.tune else "voice" if "say" in row else "loop" if "loop" in row else "effect"

    def tool(self, *command, given=None):
        return run_tool(command, self.source, self.name, given)

    def play(self, abc, folder):
        (folder / "tune.abc").write_text(abc)
        report = self.tool("abc2midi", folder / "tune.abc", "-o", folder / "tune.mid").decode()
        if "Error" in report or (self.tune and "Warning" in report):
            raise self.source.error(f"the notes of {self.name} are wrong: {report.strip()}", self.name)
        self.tool("fluidsynth", "-ni", "-g", 0.4, "-r", RATE, "-O", "float", "-F", folder / "layer.wav", SOUND_FONT,
                  folder / "tune.mid")

    def layer(self, layer, folder):
        origin, effects = [folder / "layer.wav"], layer.get("effects", "").split()
        if "tune" in layer:
            self.play(self.tune, folder)
        elif "notes" in layer:
            self.play(f"X:1\nM:none\nL:1/16\nQ:1/4={layer.get('tempo', 150)}\nK:C\n"
                      f"%%MIDI program {layer['instrument']}\n{layer['notes']} z8\n", folder)
        elif "say" in layer:
            pitch = ("--setf", f"int_f0_target_mean={layer['pitch']}") if "pitch" in layer else ()
            self.tool("flite", "-voice", layer.get("voice", "slt"), *pitch,
                      "--setf", "int_f0_target_stddev=32",
                      "--setf", f"duration_stretch={layer.get('pace', 1.1)}", "-t", layer["say"],
                      "-o", folder / "layer.wav")
        elif "synth" in layer:
            origin, effects = ["-r", RATE, "-n"], ["synth", *layer["synth"].split(), "gain", -9, *effects]
        else:
            raise self.source.error(f"{self.name} has no tune, notes, say or synth", self.name)
        samples = numpy.frombuffer(self.tool("sox", "-R", "-v", 0.5, *origin, *RAW, "-", *effects), numpy.float32)
        peak = numpy.abs(samples).max(initial=0)
        if peak < 1e-4:
            raise self.source.error(f"{self.name} is silent", self.name)
        samples = samples / peak * 10 ** (layer.get("gain", 0) / 20)
        return numpy.pad(samples, (round(layer.get("at", 0) * RATE), 0))

    def make(self):
        with tempfile.TemporaryDirectory() as name:
            folder = Path(name)
            layers = [self.layer(layer, folder) for layer in self.layers]
            length = max(len(layer) for layer in layers)
            samples = sum(numpy.pad(layer, (0, length - len(layer))) for layer in layers)
            if "loop" in self.row:
                samples = looped(samples, round(self.row["loop"] * RATE), rings_out=bool(self.tune))
            else:
                samples = trimmed(samples)
            encoded = folder / PurePosixPath(self.file).name
            self.tool("sox", "-R", *RAW, "-", "-C", 4 if encoded.suffix == ".ogg" else 96, encoded,
                      given=levelled(samples, LOUDNESS[self.kind]).astype(numpy.float32).tobytes())
            return encoded.read_bytes()

    def catalogue_row(self):
        path = PurePosixPath(self.file)
        return dict(SoundID=self.row["id"], SoundKey=self.name, SoundName=self.row.get("say", self.name),
                    SceneID=self.row.get("scene", 0), IsLoop=int("loop" in self.row), IsMusic=int(bool(self.tune)),
                    IosFile=f"{path.parent}/", AndroidFile=f"{path.parent}/", MusicFile=path.stem)


def looped(samples, length, rings_out):
    """Lays what sounds past the end over the start: added when it is the last notes ringing out, else cross-faded."""
    samples = numpy.pad(samples, (0, max(0, length - len(samples))))
    loop, tail = samples[:length].copy(), samples[length:2 * length]
    rise = numpy.linspace(0, 1, len(tail))
    head = loop[:len(tail)]
    head[:] = head + tail if rings_out else head * numpy.sqrt(rise) + tail * numpy.sqrt(1 - rise)
    return loop


def trimmed(samples):
    """Without the silence at its ends, and faded so that neither end clicks."""
    audible = numpy.flatnonzero(numpy.abs(samples) > 0.01 * numpy.abs(samples).max())
    samples = samples[max(0, audible[0] - 64):audible[-1] + 1]
    index = numpy.arange(len(samples))
    return samples * numpy.minimum(1, numpy.minimum(index / 48, index[::-1] / 400))


def levelled(samples, decibels):
    window = RATE // 50
    power = (numpy.pad(samples, (0, -len(samples) % window)).reshape(-1, window) ** 2).mean(axis=1)
    loudness = numpy.sqrt(power[power > power.max() / 30].mean())
    return samples * min(10 ** (decibels / 20) / loudness, CEILING / numpy.abs(samples).max())


def bake(project):
    sounds = [Sound(source, row) for source in project.sources("sound") for row in source.documents()[0]]
    listed = sorted((sound for sound in sounds if "id" in sound.row), key=lambda sound: sound.row["id"])
    for sound in sounds:
        project.define("sound file", sound.file, sound.source)
    for sound in listed:
        project.define("sound", sound.row["id"], sound.source)

    def write(sound):
        project.write(sound.file, project.cached(VERSION + json.dumps(sound.row) + sound.tune, sound.make))

    in_parallel(write, sounds, "sounds")
    project.write_json("config/Sound.json", [sound.catalogue_row() for sound in listed], indent=1)
