"""What every stage of the bake shares: reading sources, writing outputs, the cache, and cross-references."""
import hashlib
import json
import math
import os
import plistlib
import subprocess
import threading
import sys
from concurrent.futures import ThreadPoolExecutor, as_completed

import jinja2
import yaml


class BakeError(Exception):
    pass


class StrictLoader(yaml.CSafeLoader):
    """Refuses a key that is given twice; YAML would silently keep the last."""

    def construct_mapping(self, node, deep=False):
        seen = set()
        for key, _ in node.value:
            if key.value in seen:
                raise yaml.MarkedYAMLError(problem=f'"{key.value}" is given twice', problem_mark=key.start_mark)
            seen.add(key.value)
        return super().construct_mapping(node, deep)


class Source:
    """One file of assets/. Every source is a Jinja template."""

    def __init__(self, project, path):
        self.project, self.path = project, path

    def text(self):
        try:
            return self.project.templates.get_template(str(self.path.relative_to(self.project.assets))).render()
        except jinja2.TemplateSyntaxError as error:
            raise BakeError(f"{error.filename}:{error.lineno}: {error.message}")
        except (jinja2.TemplateError, TypeError) as error:
            raise self.error(str(error), str(error).split("'")[1] if "'" in str(error) else "")

    def documents(self):
        text = self.text()
        try:
            return [document for document in yaml.load_all(text, StrictLoader) if document]
        except yaml.MarkedYAMLError as error:
            line = (text.splitlines() + [""])[error.problem_mark.line].strip()
            raise self.error(f"{error.problem} in: {line}", line)

    def error(self, message, culprit):
        return BakeError(f"{self.path}:{self.line_of(str(culprit))}: {message}")

    def line_of(self, culprit):
        """A name that a template put together is found by the longest piece of it that is written out."""
        lines = self.path.read_text().splitlines()
        for length in range(len(culprit), 2, -1):
            for piece in (culprit[:length], culprit[-length:]):
                for number, line in enumerate(lines, 1):
                    if piece in line:
                        return number
        return 1


class Project:
    def __init__(self, assets, out, cache):
        self.assets, self.out, self.cache = assets, out, cache
        self.outputs, self.written = set(), []
        self.pictures = {}
        self._defined, self._references = set(), []
        cache.mkdir(parents=True, exist_ok=True)

        self.templates = jinja2.Environment(loader=jinja2.FileSystemLoader(assets), undefined=jinja2.StrictUndefined)
        palette = assets / "palette.yaml"
        self.templates.globals.update(yaml.safe_load(palette.read_text()) if palette.exists() else {})
        self.templates.globals.update(
            sin=lambda degrees: round(math.sin(math.radians(degrees)), 4),
            cos=lambda degrees: round(math.cos(math.radians(degrees)), 4),
        )

    def sources(self, folder, pattern="*.yaml"):
        """Files whose names begin with an underscore are only there to be imported."""
        paths = sorted((self.assets / folder).rglob(pattern))
        return [Source(self, path) for path in paths if not path.name.startswith("_")]

    def define(self, kind, name, source):
        if (kind, name) in self._defined:
            raise source.error(f'the {kind} "{name}" is defined twice', name)
        self._defined.add((kind, name))

    def refer(self, kind, name, source):
        self._references.append((kind, name, source))

    def check_references(self):
        missing = [str(source.error(f'there is no {kind} "{name}"', name))
                   for kind, name, source in self._references if (kind, name) not in self._defined]
        if missing:
            raise BakeError("\n".join(dict.fromkeys(missing)))

    def cached(self, recipe, make):
        """The bytes that `make` returns, remembered under the text that decides them."""
        file = self.cache / hashlib.sha256(recipe.encode()).hexdigest()
        if not file.exists():
            partial = file.with_suffix(f".{threading.get_ident()}")
            partial.write_bytes(make())
            partial.rename(file)
        return file.read_bytes()

    def write(self, name, content):
        self.outputs.add(name)
        file = self.out / name
        if not file.exists() or file.read_bytes() != content:
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_bytes(content)
            self.written.append(name)

    def write_json(self, name, value, indent=None):
        self.write(name, json.dumps(value, ensure_ascii=False, indent=indent).encode())

    def write_plist(self, name, value):
        self.write(name, plistlib.dumps(value))

    def remove_leftovers(self):
        for file in self.out.rglob("*"):
            if file.is_file() and str(file.relative_to(self.out)) not in self.outputs:
                file.unlink()


# Whether to tell the one who started the bake how far it has come, in lines of "progress WHAT DONE ALL".
report_progress = False


def in_parallel(work, items, what):
    """The results of `work` on each item, in order. `what` names the items in the progress report."""
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        futures = [pool.submit(work, item) for item in items]
        if report_progress:
            # Each hundredth of the way, so that the report stays small.
            step = max(1, len(futures) // 100)
            for done, _ in enumerate(as_completed(futures), 1):
                if done % step == 0 or done == len(futures):
                    print(f"progress {what} {done} {len(futures)}", flush=True)
        return [future.result() for future in futures]


def run_tool(command, source, culprit, given=None):
    result = subprocess.run([str(word) for word in command], input=given, capture_output=True)
    if result.returncode != 0:
        raise source.error(f"{command[0]} failed on {culprit}: {result.stderr.decode().strip()}", culprit)
    return result.stdout


def parse_color(text):
    """ "#RRGGBB" or "#RRGGBBAA" as a list of numbers."""
    return list(bytes.fromhex(text.removeprefix("#")))
