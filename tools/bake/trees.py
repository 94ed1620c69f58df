"""Layouts and rigs: both are a tree of nodes with clips, and come out in one format."""
from pathlib import PurePosixPath

from project import parse_color

DESIGN_SIZE = [960, 640]
FONT = "fonts/ERASBD.TTF"

COPIED = {"at", "shift", "grow", "size", "anchor", "rotation", "z", "tag", "visible", "touch", "clip", "picture",
          "tiled", "bar", "text", "font_size", "outline", "wrap", "digits", "characters", "particles", "rig", "play",
          "skin", "inner", "horizontal", "gap", "type"}
COLORS = {"color", "background", "ink", "outline_ink"}
WORKED_OUT = {"children", "repeat", "offset", "fill", "scale", "opacity"}
TYPE_BY_KEY = {"bar": "slider", "digits": "digits", "text": "text", "particles": "particles", "rig": "rig",
               "tiled": "sprite"}
TYPE_BY_PREFIX = {"Btn": "button", "Button": "button", "Img": "image", "Image": "image", "Panel": "panel",
                  "ScrollView": "scroll", "List": "list"}
EASINGS = {"smooth", "linear", "in", "out", "back", "elastic", "hold"}

# For each property: its value at rest, and how a clip's number combines with that.
PROPERTIES = {
    "x": (lambda node: node["at"][0], lambda rest, value: rest + value),
    "y": (lambda node: node["at"][1], lambda rest, value: rest + value),
    "rotation": (lambda node: node.get("rotation", 0), lambda rest, value: rest + value),
    "scale_x": (lambda node: node.get("scale", [1, 1])[0], lambda rest, value: rest * value),
    "scale_y": (lambda node: node.get("scale", [1, 1])[1], lambda rest, value: rest * value),
    "opacity": (lambda node: node.get("opacity", 255), lambda rest, value: 255 * value),
    "visible": (lambda node: int(node.get("visible", True)), lambda rest, value: value),
}


def plus(a, b):
    return [a[0] + b[0], a[1] + b[1]]


def repetitions(name, fields):
    """A node with `repeat` stands for a row or grid of nodes, with {n} counting them."""
    if "repeat" not in fields:
        yield name, fields
        return
    repeat = fields["repeat"]
    places = repeat.get("places")
    for index in range(len(places) if places else repeat["count"]):
        row, column = divmod(index, repeat["columns"]) if "columns" in repeat else (index, index)
        step = repeat.get("step", [0, 0])
        number = index + repeat.get("first", 1)

        def numbered(value):
            if value == "{n}":
                return number
            return value.replace("{n}", str(number)) if isinstance(value, str) else value

        copy = {key: numbered(value) for key, value in fields.items()}
        copy["at"] = plus(fields.get("at", [0, 0]), places[index] if places else [step[0] * column, step[1] * row])
        yield numbered(name), copy


class Tree:
    def __init__(self, project, source, document, is_rig):
        self.project, self.source, self.is_rig = project, source, is_rig
        self.file = document["file"]
        self.named, self.pictures, self.channels = {}, [], []
        self.nodes = self.children(document.get("nodes"), None)
        self.clips = [self.clip(name, clip) for name, clip in (document.get("clips") or {}).items()]
        self.skins = [dict(skin=skin, node=self.part(node)["name"], picture=self.picture(picture).name)
                      for skin, parts in document.get("skins", {}).items() for node, picture in parts.items()]
        self.name = document.get("name", PurePosixPath(self.file).stem)

    def picture(self, name):
        if name not in self.project.pictures:
            raise self.source.error(f'there is no picture "{name}"', name)
        self.pictures.append(name)
        return self.project.pictures[name]

    def part(self, name):
        if name not in self.named:
            raise self.source.error(f'{self.file} has no node "{name}"', name)
        return self.named[name]

    def children(self, nodes, parent):
        return [self.node(*named, parent)
                for name, fields in (nodes or {}).items() for named in repetitions(name, fields or {})]

    def type_of(self, name, fields):
        by_key = next((kind for key, kind in TYPE_BY_KEY.items() if key in fields), None)
        by_prefix = None if self.is_rig else TYPE_BY_PREFIX.get(name.split("_")[0])
        plain = ("sprite" if self.is_rig else "image") if "picture" in fields else "node"
        return fields.get("type") or by_key or by_prefix or plain

    def node(self, name, fields, parent):
        """`parent` is the (size, anchor) of the node above, if there is one."""
        for key in fields.keys() - COPIED - COLORS - WORKED_OUT:
            raise self.source.error(f'{name} has the unknown key "{key}"', key)
        node = {"name": name, "at": [0, 0], "type": self.type_of(name, fields)}
        node.update({key: value for key, value in fields.items() if key in COPIED})
        node.update({key: parse_color(value) for key, value in fields.items() if key in COLORS})
        if "scale" in fields:
            node["scale"] = fields["scale"] if isinstance(fields["scale"], list) else [fields["scale"]] * 2
        if "opacity" in fields:
            node["opacity"] = round(255 * fields["opacity"])
        if fields.get("fill"):
            node.update(size=DESIGN_SIZE, grow=[1, 1])
        if node["type"] == "text":
            node["font"] = FONT
        self.note_references(fields)

        size = node.get("size", [0, 0])
        if "picture" in fields:
            picture = self.picture(fields["picture"])
            node.setdefault("anchor", picture.pivot)
            size = node.get("size", picture.size)
        self.place(node, fields, parent)
        self.named.setdefault(name, node)
        node["children"] = self.children(fields.get("children"), (size, node.get("anchor", [0, 0])))
        return node

    def place(self, node, fields, parent):
        size, anchor = parent or (DESIGN_SIZE, [0, 0])
        if "offset" in fields:
            node["at"] = plus(node["at"], plus(fields["offset"], [size[0] / 2, size[1] / 2]))
            if size == DESIGN_SIZE:
                node.setdefault("shift", [0.5, 0.5])
        elif self.is_rig:  # A part hangs from its parent's pivot.
            node["at"] = plus(node["at"], [size[0] * anchor[0], size[1] * anchor[1]])

    def note_references(self, fields):
        for key, kind in [("bar", "picture"), ("digits", "picture"), ("particles", "particle system"), ("rig", "rig")]:
            if key in fields:
                self.project.refer(kind, fields[key], self.source)
        for key, kind in [("play", "clip"), ("skin", "skin")]:
            if key in fields:
                self.project.refer(kind, f"{fields['rig']}: {fields[key]}", self.source)

    def clip(self, name, fields):
        if "length" not in fields:
            raise self.source.error(f'the clip "{name}" needs a length', name)
        tracks = {}
        for parts, motions in fields.items():
            if parts not in ("length", "loop", "events"):
                for part in parts.split(","):
                    tracks.update(self.tracks(self.part(part.strip()), motions, fields["length"]))
        events = sorted([time, event] for time, event in fields.get("events", {}).items())
        return dict(name=name, duration=fields["length"], loop=fields.get("loop", False), events=events,
                    tracks=[dict(channel=channel, keys=keys) for channel, keys in tracks.items()])

    def tracks(self, node, motions, length):
        for key, values in motions.items():
            for name in {"scale": ["scale_x", "scale_y"], "ease": []}.get(key, [key]):
                if name not in PROPERTIES:
                    raise self.source.error(f'"{name}" cannot be animated', name)
                rest_of, combine = PROPERTIES[name]
                channel = dict(node=node["name"], property=name, rest=rest_of(node))
                if channel not in self.channels:
                    self.channels.append(channel)
                easing = "hold" if name == "visible" else motions.get("ease", "smooth")
                yield self.channels.index(channel), [[time, round(combine(channel["rest"], value), 3), arrival]
                                                     for time, value, arrival in self.keys(values, length, easing)]

    def keys(self, values, length, easing):
        """One value holds still, a list is spread evenly over the clip, a mapping gives the times."""
        if not isinstance(values, dict):
            values = values if isinstance(values, list) else [values]
            values = {length * i / max(len(values) - 1, 1): value for i, value in enumerate(values)}
        for time, value in sorted(values.items()):
            number, _, arrival = str(value).partition(" ")
            if (arrival or easing) not in EASINGS:
                raise self.source.error(f'there is no easing "{arrival or easing}"', value)
            yield round(time, 4), float(number), arrival or easing

    def write(self):
        project = self.project
        project.define("rig" if self.is_rig else "layout", self.file, self.source)
        for clip in self.clips:
            project.define("clip", f"{self.file}: {clip['name']}", self.source)
        for skin in {part["skin"] for part in self.skins}:
            project.define("skin", f"{self.file}: {skin}", self.source)
        project.write_json(self.file, dict(name=self.name, size=DESIGN_SIZE, nodes=self.nodes, channels=self.channels,
                                           clips=self.clips, skins=self.skins))
        if self.is_rig:
            project.write_json(str(PurePosixPath(self.file).with_suffix(".atlas")), sorted(set(self.pictures)))


def bake(project):
    for folder in ("layouts", "rigs"):
        for source in project.sources(folder):
            for document in source.documents():
                Tree(project, source, document, is_rig=folder == "rigs").write()
