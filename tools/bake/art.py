"""SVG sheets of named pictures, into packed pages, sheet lists and the picture index."""
import functools
import io
import json
import re
import struct
import xml.etree.ElementTree as xml
from pathlib import Path, PurePosixPath

import numpy
from PIL import Image

from project import in_parallel, run_tool

PAGE = 2048  # pixels
RIM = 2  # pixels of repeated edge around a packed picture, so that filtering never reaches its neighbour
LARGEST_PACKED = 1_000_000  # pixels; a larger picture gets a file of its own
# Each set of pictures has pages and an index of its own, in its folder. The game takes the small set for a window
# of up to SMALL_UP_TO pixels a unit (engine/render/PictureCache.cpp says the same), and there each picture has
# SMALL_SHARE of its density, but no less than that limit or its own density, whichever is lower.
SMALL_UP_TO, SMALL_SHARE = 1.25, 0.625
SETS = {"": None, "small/": SMALL_UP_TO}
VERSION = Path(__file__).read_text()


class Picture:
    def __init__(self, source, symbol, shared, icons, up_to=None):
        """`up_to`: the largest density of the window that the set is for; None for any."""
        self.source, self.name = source, symbol.get("id")
        try:
            left, top, width, height = (float(number) for number in symbol.get("viewBox", "").split())
        except ValueError:
            raise source.error(f"{self.name} needs a viewBox of four numbers", self.name)
        self.size = [width, height]
        self.pivot = [-left / width, 1 + top / height] if left or top else [0.5, 0.5]
        drawn = float(symbol.get("data-density", 2))
        self.density = drawn if up_to is None else max(drawn * SMALL_SHARE, min(drawn, up_to))
        self.border = float(symbol.get("data-border", 0))
        self.pixels = [round(side * self.density) for side in self.size]
        # Decided at the full density, so that every set lists the same frames on its sheets.
        full = [round(side * drawn) for side in self.size]
        self.alone = ("data-alone" in symbol.attrib or self.name.endswith(".jpg")
                      or max(full) > PAGE - 2 * RIM or full[0] * full[1] > LARGEST_PACKED)

        body = "".join(xml.tostring(child, encoding="unicode") for child in symbol)
        used = "".join(icons(name, source) for name in sorted(set(re.findall(r'"#icon:([^"]*)"', body + shared))))
        self.svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.pixels[0]}" height="{self.pixels[1]}" '
                    f'viewBox="{left} {top} {width} {height}" preserveAspectRatio="none">'
                    f"<defs>{used}</defs>{shared}{body}</svg>")

    def render(self, project):
        """Returns the PNG. Also finds `box`, the part of it that is not transparent."""
        self.png = project.cached(
            self.svg, lambda: run_tool(["rsvg-convert"], self.source, self.name, self.svg.encode()))
        self.box = json.loads(project.cached(
            "box" + self.svg, lambda: json.dumps(self.image().getchannel("A").getbbox() or [0, 0, 1, 1]).encode()))
        if self.alone:
            self.box = [0, 0, *self.pixels]
        self.extent = [self.box[2] - self.box[0], self.box[3] - self.box[1]]

    def image(self):
        return Image.open(io.BytesIO(self.png)).convert("RGBA")

    def index_entry(self, page, page_size, corner):
        x_scale, y_scale = (units / pixels for units, pixels in zip(self.size, self.pixels))
        trimmed = [self.box[0] * x_scale, (self.pixels[1] - self.box[3]) * y_scale,
                   self.extent[0] * x_scale, self.extent[1] * y_scale]
        return dict(name=self.name, page=page, pageSize=page_size, size=self.size, trimmed=trimmed,
                    source=[*corner, *self.extent], border=self.border)


def icon_library(file):
    @functools.cache
    def load():
        return json.loads(file.read_text())["icons"]

    def symbol(name, source):
        if name not in load():
            raise source.error(f'there is no icon "{name}"', name)
        return f'<symbol id="icon:{name}" viewBox="0 0 32 32" overflow="visible">{load()[name]["body"]}</symbol>'

    return symbol


def read_sheet(source):
    """Returns the sheet's name, what its symbols share, and the symbols."""
    text = source.text().replace(' xmlns="http://www.w3.org/2000/svg"', "").strip()
    try:
        root = xml.fromstring(text)
    except xml.ParseError as error:
        line = text.splitlines()[error.position[0] - 1].strip()
        raise source.error(f"not well-formed XML near: {line[:200]}", line[:200])
    if "data-sheet" not in root.attrib:
        raise source.error("the <svg> element needs a data-sheet attribute", "<svg")
    shared = "".join(xml.tostring(defs, encoding="unicode") for defs in root.findall("defs"))
    return root.get("data-sheet"), shared, root.findall("symbol")


class Page:
    """Keeps the largest free rectangles as (left, top, right, bottom), and puts each picture as high as it can."""

    def __init__(self):
        self.placed, self.free = [], [(0, 0, PAGE, PAGE)]

    def add(self, picture):
        width, height = (side + 2 * RIM for side in picture.extent)
        fits = [(top, left) for left, top, right, bottom in self.free if right - left >= width and bottom - top >= height]
        if not fits:
            return False
        y, x = min(fits)
        self.placed.append((picture, [x + RIM, y + RIM]))
        pieces = {piece for free in self.free for piece in around(free, (x, y, x + width, y + height))}
        self.free = [a for a in pieces
                     if not any(a != b and b[0] <= a[0] and b[1] <= a[1] and a[2] <= b[2] and a[3] <= b[3] for b in pieces)]
        return True


def around(free, taken):
    left, top, right, bottom = free
    if taken[0] >= right or taken[2] <= left or taken[1] >= bottom or taken[3] <= top:
        return [free]
    sides = [(left, top, taken[0], bottom), (taken[2], top, right, bottom),
             (left, top, right, taken[1]), (left, taken[3], right, bottom)]
    return [side for side in sides if side[0] < side[2] and side[1] < side[3]]


def pack(pictures):
    """Returns pages, each a list of (picture, corner)."""
    pages = []
    for picture in sorted(pictures, key=lambda p: (-p.extent[1], p.name)):
        if not any(page.add(picture) for page in pages):
            pages.append(Page())
            pages[-1].add(picture)
    return [page.placed for page in pages]


def encode(image, source, name):
    """The game's own format, whatever the name: "TVPX", the width and the height as 32-bit little-endian numbers,
    then the pixels as RGBA with premultiplied alpha, rows from the top, in one zstd frame. It is smaller than a PNG
    and decodes several times faster, straight into what the graphics card takes."""
    pixels = numpy.asarray(image, dtype=numpy.uint16)
    alpha = pixels[..., 3:]
    pixels[..., :3] = (pixels[..., :3] * alpha + 127) // 255
    # A window of 1 MiB costs little in size, and keeps the game's memory for decoding small.
    packed = run_tool(["zstd", "-q", "-17", "--zstd=wlog=20", "-c"], source, name, pixels.astype(numpy.uint8).tobytes())
    return b"TVPX" + struct.pack("<II", image.width, image.height) + packed


def compose(placed, size):
    page = Image.new("RGBA", size)
    for picture, (x, y) in placed:
        image = picture.image().crop(picture.box)
        for dx, dy in [(-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1), (0, 0)]:
            page.paste(image, (x + dx, y + dy))
    return page


def write_page(project, name, placed):
    """Returns the index entries of the pictures on it."""
    rim = 0 if placed[0][0].alone else RIM
    size = [max(corner[axis] + picture.extent[axis] + rim for picture, corner in placed) for axis in (0, 1)]
    recipe = VERSION + name + "".join(picture.svg for picture, _ in placed)
    project.write(name, project.cached(recipe, lambda: encode(compose(placed, size), placed[0][0].source, name)))
    return [picture.index_entry(name, size, corner) for picture, corner in placed]


def bake(project, icon_file):
    icons, sets = icon_library(icon_file), {folder: {} for folder in SETS}
    for source in project.sources("art", "*.svg"):
        sheet, shared, symbols = read_sheet(source)
        for folder, up_to in SETS.items():
            pictures = [Picture(source, symbol, shared, icons, up_to) for symbol in symbols]
            sets[folder].setdefault(sheet, []).extend(pictures)
            for picture in pictures if up_to is None else []:  # Every set names the same pictures.
                project.define("picture", picture.name, source)
                project.pictures[picture.name] = picture
    in_parallel(lambda picture: picture.render(project),
                [picture for sheets in sets.values() for pictures in sheets.values() for picture in pictures],
                "pictures")

    for sheet, pictures in sets[""].items():
        project.define("sheet", sheet, pictures[0].source)
        project.write_plist(f"{sheet}.plist", {"frames": [picture.name for picture in pictures if not picture.alone]})
    pages = {folder: [] for folder in sets}
    for folder, sheets in sets.items():
        for sheet, pictures in sheets.items():
            packed = [picture for picture in pictures if not picture.alone]
            pages[folder] += [(f"{folder}{sheet}-{number}.png", placed) for number, placed in enumerate(pack(packed), 1)]
            for picture in pictures:
                if picture.alone:
                    file = picture.name if "/" in picture.name else str(PurePosixPath(sheet).with_name(picture.name))
                    pages[folder].append((folder + file, [(picture, [0, 0])]))
    # One stage for both sets, so that the progress report counts them together.
    every_page = [(folder, page) for folder in pages for page in pages[folder]]
    entries = in_parallel(lambda item: write_page(project, *item[1]), every_page, "pages")
    for folder in pages:
        listed = [entry for (owner, _), page in zip(every_page, entries) if owner == folder for entry in page]
        project.write_json(f"{folder}pictures.json", listed)
