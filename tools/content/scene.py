"""Small builders of scene objects, components and field values, and the deterministic writer
that every generator of JSON content writes with.

Numbers are rounded to four decimals (and -0 written as 0), so that the same table always gives
the same bytes whatever the platform's float printing does with the last digits.
"""

import json
import math
import os

MATERIALS = "assets/levels/materials/"


def num(value):
    if isinstance(value, bool) or isinstance(value, int):
        return value
    value = round(float(value), 4)
    if value == 0:
        return 0
    if value == int(value) and abs(value) < 1e9:
        return int(value)
    return value


def clean(value):
    """Rounds every float in a nested structure."""
    if isinstance(value, dict):
        return {key: clean(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [clean(item) for item in value]
    if isinstance(value, float):
        return num(value)
    return value


def ref(path):
    return {"ref": path}


def asset(path):
    return {"asset": path}


def template(path):
    return {"template": path}


def material(name):
    return asset(MATERIALS + name)


def comp(type_name, fields=None, enabled=None):
    out = {"type": type_name}
    if enabled is not None:
        out["enabled"] = enabled
    if fields:
        out["fields"] = fields
    return out


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, layer=None, active=None,
        from_template=None):
    out = {}
    if from_template is not None:
        out["template"] = from_template
    out["name"] = name
    if active is not None:
        out["active"] = active
    if layer is not None:
        out["layer"] = layer
    transform = {}
    if pos is not None:
        transform["position"] = list(pos)
    if rot is not None:
        transform["rotation"] = list(rot)
    if scale is not None:
        transform["scale"] = list(scale)
    if transform:
        out["transform"] = transform
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def visual(primitive, material_name):
    """The two components that draw a primitive with one material."""
    return [comp("MeshFilter", {"primitive": primitive}),
            comp("MeshRenderer", {"materials": [material(material_name)]})]


def shape(name, primitive, material_name, pos, scale, rot=None, extra=None, layer=None, children=None):
    """A drawn primitive, optionally with more components (colliders, markers)."""
    return obj(name, pos=pos, rot=rot, scale=scale, components=visual(primitive, material_name) + (extra or []),
               layer=layer, children=children)


def yaw_pitch(direction):
    """Euler angles (pitch about X, yaw about Y, in degrees) whose forward axis is `direction`.

    +Z is forward and +X right; a positive rotation about X tilts the forward axis down."""
    dx, dy, dz = direction
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return pitch, yaw


def _dump(value, depth):
    """JSON with two-space indents, keeping short lists of numbers (vectors, colours) on one line."""
    pad = "  " * (depth + 1)
    end = "  " * depth
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + json.dumps(key) + ": " + _dump(item, depth + 1) for key, item in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(isinstance(item, (int, float)) and not isinstance(item, bool) for item in value):
            return "[" + ", ".join(json.dumps(item) for item in value) + "]"
        return "[\n" + ",\n".join(pad + _dump(item, depth + 1) for item in value) + "\n" + end + "]"
    return json.dumps(value, ensure_ascii=True)


class Writer:
    """Writes JSON files under the content folder and remembers what it wrote."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, path, document):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = _dump(clean(document), 0) + "\n"
        with open(full, "w", encoding="utf-8", newline="\n") as handle:
            handle.write(text)
        self.written.append(path)

    def asset(self, path, type_name, fields):
        self.write(path + ".json", {"type": type_name, "fields": fields})

    def prune(self, folder):
        """Removes generated files in `folder` that this run did not write (renamed levels)."""
        base = os.path.join(self.root, folder)
        if not os.path.isdir(base):
            return
        kept = {os.path.normpath(os.path.join(self.root, p)) for p in self.written}
        for directory, _, files in sorted(os.walk(base)):
            for name in sorted(files):
                full = os.path.normpath(os.path.join(directory, name))
                if name.endswith(".json") and full not in kept:
                    os.remove(full)
