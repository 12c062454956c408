#!/usr/bin/env python3
"""Writes the farm's model library: materials/*.asset.json, models/*.template.json and the
preview scene ../scenes/model_gallery.scene.json.

The models are built here from the engine's procedural shapes, so that proportions, placements
and camera points stay numbers that can be read and changed in one place. The output is in the
scene writer's written form (keys in order, defaults left out, two-space indentation, short
values on one line), so the engine's tools can rewrite these files without changes.

A material keeps the identifier its file already has; only a new material gets a new one.

    python3 assets/farm/make_models.py
"""

import json
import math
import os
import struct
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
MATERIALS_DIR = os.path.join(HERE, "materials")
MODELS_DIR = os.path.join(HERE, "models")
GALLERY_FILE = os.path.join(HERE, "..", "scenes", "model_gallery.scene.json")

# ---- Numbers as the engine writes them ---------------------------------------------------


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def num(x):
    """A 32-bit float as the scene writer stores it: whole numbers as integers, others in the
    shortest text that reads back as the same float."""
    v = f32(x)
    if v == math.trunc(v):
        return int(v)
    for precision in range(1, 10):
        text = "%.*g" % (precision, v)
        if f32(float(text)) == v:
            return float(text)
    return v


def vec(v):
    return {"x": num(v[0]), "y": num(v[1]), "z": num(v[2])}


def same(a, b):
    return all(f32(x) == f32(y) for x, y in zip(a, b))


# ---- Rotations ---------------------------------------------------------------------------
# Quaternions as (x, y, z, w). The world is left-handed like the engine's: +X right, +Y up,
# +Z forward; a positive turn about Y turns +Z towards +X.


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (
        aw * bx + ax * bw + ay * bz - az * by,
        aw * by - ax * bz + ay * bw + az * bx,
        aw * bz + ax * by - ay * bx + az * bw,
        aw * bw - ax * bx - ay * by - az * bz,
    )


def axis_angle(axis, degrees):
    h = math.radians(degrees) * 0.5
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def euler(x=0.0, y=0.0, z=0.0):
    """Turns about Z, then X, then Y (the engine's Euler order), in degrees."""
    qx = axis_angle((1, 0, 0), x)
    qy = axis_angle((0, 1, 0), y)
    qz = axis_angle((0, 0, 1), z)
    return qmul(qy, qmul(qx, qz))


def rotate(q, v):
    x, y, z, w = q
    p = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), (-x, -y, -z, w))
    return (p[0], p[1], p[2])


def normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def look_at(eye, target):
    """The rotation whose +Z looks from eye to target with +Y as near to up as it gets."""
    f = normalize(tuple(t - e for t, e in zip(target, eye)))
    r = normalize(cross((0, 1, 0), f))
    return basis(r, cross(f, r), f)


def basis(r, u, f):
    """The rotation that turns the local X, Y, Z axes into r, u, f (unit, right-handed)."""
    m00, m01, m02 = r[0], u[0], f[0]
    m10, m11, m12 = r[1], u[1], f[1]
    m20, m21, m22 = r[2], u[2], f[2]
    trace = m00 + m11 + m22
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        q = ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = (0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
    return q


def quat_json(q):
    # Six decimals keep a unit rotation unit within the engine's rounding.
    return {"x": num(round(q[0], 6) + 0.0), "y": num(round(q[1], 6) + 0.0),
            "z": num(round(q[2], 6) + 0.0), "w": num(round(q[3], 6) + 0.0)}


IDENTITY = (0.0, 0.0, 0.0, 1.0)

# ---- Materials ---------------------------------------------------------------------------

# name: (r, g, b[, a]) or (shader, (r, g, b[, a]), {float parameters})
PALETTE = {
    # ground and paths
    "Grass": (0.5, 0.74, 0.36),
    "GrassDark": (0.43, 0.67, 0.31),
    "Soil": (0.5, 0.34, 0.22),
    "SoilDark": (0.38, 0.26, 0.17),
    "Path": (0.93, 0.83, 0.62),
    "Stone": (0.7, 0.7, 0.68),
    "StoneDark": (0.55, 0.55, 0.56),
    "StoneLight": (0.84, 0.82, 0.78),
    # wood
    "Wood": (0.8, 0.58, 0.36),
    "WoodDark": (0.6, 0.4, 0.24),
    "WoodLight": (0.93, 0.8, 0.6),
    "Bark": (0.52, 0.36, 0.24),
    "Wicker": (0.88, 0.68, 0.4),
    "WickerDark": (0.72, 0.52, 0.3),
    # pots and metal
    "Terracotta": (0.86, 0.47, 0.3),
    "TerracottaDark": (0.72, 0.36, 0.24),
    "Copper": (0.93, 0.5, 0.3),
    "CopperLight": (0.98, 0.58, 0.36),
    "CopperShine": (1.0, 0.78, 0.56),
    "CopperDark": (0.56, 0.28, 0.19),
    "Metal": (0.8, 0.82, 0.86),
    "MetalDark": (0.42, 0.44, 0.5),
    "MachineBody": (0.32, 0.64, 0.74),
    "MachineTrim": (0.98, 0.88, 0.62),
    "Red": (0.9, 0.24, 0.22),
    # plants
    "Leaves": (0.36, 0.66, 0.3),
    "LeavesLight": (0.5, 0.77, 0.34),
    "LeavesDark": (0.26, 0.54, 0.27),
    "LeavesGolden": (0.7, 0.8, 0.3),
    "Stem": (0.44, 0.58, 0.24),
    "Sprout": (0.52, 0.8, 0.32),
    "PetalWhite": (1.0, 0.98, 0.94),
    "PetalPink": (1.0, 0.6, 0.72),
    "PetalYellow": (1.0, 0.88, 0.35),
    "PetalPurple": (0.72, 0.54, 0.96),
    "Wilted": (0.62, 0.5, 0.3),
    # fruit
    "Apple": (0.88, 0.17, 0.15),
    "Orange": (1.0, 0.56, 0.1),
    "OrangeFlesh": (1.0, 0.76, 0.32),
    "OrangePith": (1.0, 0.96, 0.86),
    "Strawberry": (0.84, 0.07, 0.2),
    "Seed": ("Standard", (1.0, 0.9, 0.45), {"_CastShadow": 0}),
    "GoldenPear": (1.0, 0.8, 0.18),
    "Cherry": (0.8, 0.05, 0.1),
    "Lemon": (1.0, 0.88, 0.2),
    "LemonFlesh": (1.0, 0.95, 0.55),
    "Blueberry": (0.27, 0.35, 0.76),
    "BlueberryCrown": ("Standard", (0.18, 0.22, 0.48), {"_CastShadow": 0}),
    # small details cast no blob shadow of their own
    "FruitStem": ("Standard", (0.45, 0.31, 0.18), {"_CastShadow": 0}),
    "FruitLeaf": ("Standard", (0.36, 0.68, 0.28), {"_CastShadow": 0}),
    # people
    "Skin": (0.98, 0.8, 0.65),
    "Hair": (0.45, 0.28, 0.16),
    "Shirt": (0.95, 0.45, 0.36),
    "Trousers": (0.3, 0.45, 0.78),
    "Boots": (0.36, 0.25, 0.17),
    "Straw": (0.97, 0.83, 0.44),
    "HatBand": (0.88, 0.3, 0.25),
    "Eye": ("Standard", (0.16, 0.16, 0.2), {"_CastShadow": 0}),
    "GuardCoat": (0.72, 0.26, 0.22),
    "GuardTrousers": (0.36, 0.38, 0.44),
    "GuardCap": (0.22, 0.25, 0.36),
    "Beard": (0.92, 0.92, 0.9),
    # the experiment and the pot
    "Glass": (0.82, 0.93, 0.98, 0.45),
    "Rubber": (0.92, 0.28, 0.34),
    "Paper": (0.98, 0.97, 0.92),
    "Gold": (1.0, 0.84, 0.3),
    "PipetteLiquid": (0.45, 0.78, 0.92),
    "Liquid": ("Liquid", (0.45, 0.78, 0.92), {"_Depth": 0, "_RotationValue": 0}),
    "CutFlash": ("Standard", (1.0, 1.0, 1.0, 0.7), {"_CastShadow": 0}),
    # the country round the farm: far off, so no blob shadows of their own
    "Hill": ("Standard", (0.56, 0.76, 0.4), {"_CastShadow": 0}),
    "HillDark": ("Standard", (0.47, 0.69, 0.36), {"_CastShadow": 0}),
    "FieldWheat": ("Standard", (0.93, 0.8, 0.45), {"_CastShadow": 0}),
    "FieldGreen": ("Standard", (0.6, 0.8, 0.36), {"_CastShadow": 0}),
    "FarLeaves": ("Standard", (0.33, 0.6, 0.3), {"_CastShadow": 0}),
    "FarLeavesLight": ("Standard", (0.45, 0.7, 0.33), {"_CastShadow": 0}),
    "FarBark": ("Standard", (0.5, 0.35, 0.24), {"_CastShadow": 0}),
}


def load_or_make_ids():
    ids = {}
    os.makedirs(MATERIALS_DIR, exist_ok=True)
    for name in PALETTE:
        path = os.path.join(MATERIALS_DIR, name + ".asset.json")
        if os.path.exists(path):
            with open(path) as f:
                ids[name] = json.load(f)["_id"]["_guid"]
        else:
            ids[name] = str(uuid.uuid4())
    return ids


def material_document(name, guid):
    entry = PALETTE[name]
    shader, color, floats = "Standard", entry, {}
    if isinstance(entry[0], str):
        shader, color, floats = entry
    r, g, b = color[:3]
    a = color[3] if len(color) > 3 else 1.0
    doc = {"_type": "Material", "_id": {"_guid": guid}, "_shader": shader}
    if floats:
        doc["_floats"] = [{"name": k, "value": v} for k, v in floats.items()]
    doc["_colors"] = [{"name": "_Color", "value": {"r": r, "g": g, "b": b, "a": a}}]
    return doc


MATERIAL_IDS = load_or_make_ids()

# ---- Scene entries -----------------------------------------------------------------------

BOX, SPHERE, CYLINDER, CAPSULE, CONE, PLANE = 1, 2, 3, 4, 5, 6


def shape(kind, material, size=(1, 1, 1), radius=0.5, height=1, segments=16, skinned=False):
    return {
        "_type": "SkinnedMeshRenderer" if skinned else "MeshRenderer",
        "_materials": [MATERIAL_IDS[material]],
        "_mesh": {"kind": kind, "size": vec(size), "radius": num(radius), "height": num(height),
                  "segments": segments},
    }


def box(material, sx, sy, sz, **kw):
    return shape(BOX, material, size=(sx, sy, sz), **kw)


def sphere(material, r, segments=10, **kw):
    return shape(SPHERE, material, radius=r, segments=segments, **kw)


def cylinder(material, r, h, segments=12, **kw):
    return shape(CYLINDER, material, radius=r, height=h, segments=segments, **kw)


def capsule(material, r, h, segments=10, **kw):
    return shape(CAPSULE, material, radius=r, height=h, segments=segments, **kw)


def cone(material, r, h, segments=10, **kw):
    return shape(CONE, material, radius=r, height=h, segments=segments, **kw)


def plane(material, sx, sz):
    return shape(PLANE, material, size=(sx, 1, sz))


def animation(name, motion, amount, duration, loop=False, autoplay=False):
    out = {"_type": "Animation",
           "_clip": {"name": name, "motion": motion, "amount": vec(amount), "duration": num(duration),
                     "wrap": 1 if loop else 0}}
    if autoplay:
        out["_playAutomatically"] = True
    return out


ROTATE, MOVE, SCALE = 0, 1, 2


def animator(*parameters):
    """Declared parameters: (name, type) with type 0 flag, 1 trigger."""
    return {"_type": "Animator",
            "_parameters": [{"name": n, "type": t, "defaultValue": 0} for n, t in parameters]}


PARTICLE_DEFAULTS = {"_playOnAwake": False, "_looping": False, "_duration": 1, "_lifetime": 1,
                     "_speed": 1, "_spread": 0.3, "_startSize": 0.1, "_startColor": (1, 1, 1, 1),
                     "_rate": 10, "_burst": 0, "_maxParticles": 100, "_radius": 0, "_gravity": 0,
                     "_seed": 1}


def particles(**fields):
    out = {"_type": "ParticleEffect"}
    for key, default in PARTICLE_DEFAULTS.items():
        value = fields.pop(key[1:], default)
        if value == default:
            continue
        if key == "_startColor":
            r, g, b, a = value
            value = {"r": num(r), "g": num(g), "b": num(b), "a": num(a)}
        elif isinstance(value, float):
            value = num(value)
        out[key] = value
    assert not fields, fields
    return out


def node(name, pos=(0, 0, 0), rot=IDENTITY, scale=(1, 1, 1), comps=(), kids=(), active=True):
    if isinstance(rot, (list, tuple)) and len(rot) == 3:
        rot = euler(*rot)
    out = {"name": name}
    if not active:
        out["active"] = False
    if not same(pos, (0, 0, 0)):
        out["position"] = vec(pos)
    q = quat_json(rot)
    if q != {"x": 0, "y": 0, "z": 0, "w": 1}:
        out["rotation"] = q
    if not same(scale, (1, 1, 1)):
        out["scale"] = vec(scale)
    if comps:
        out["components"] = list(comps)
    if kids:
        out["children"] = list(kids)
    return out


def part(name, mesh, pos=(0, 0, 0), rot=IDENTITY, scale=(1, 1, 1), kids=(), extra=(), active=True):
    """A scene object drawing one shape."""
    return node(name, pos, rot, scale, [mesh, *extra], kids, active)


def copy(template, name=None, pos=(0, 0, 0), rot=IDENTITY, scale=(1, 1, 1), active=True):
    """A copy of another template (its root is at the origin with no turn or scale)."""
    if isinstance(rot, (list, tuple)) and len(rot) == 3:
        rot = euler(*rot)
    out = {"template": template}
    if name and name != template:
        out["name"] = name
    if not active:
        out["active"] = False
    if not same(pos, (0, 0, 0)):
        out["position"] = vec(pos)
    q = quat_json(rot)
    if q != {"x": 0, "y": 0, "z": 0, "w": 1}:
        out["rotation"] = q
    if not same(scale, (1, 1, 1)):
        out["scale"] = vec(scale)
    return out


def view(name, eye, target):
    """A camera point: an empty node at eye whose +Z looks at target."""
    return node(name, eye, look_at(eye, target))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def on_sphere(centre, radius, yaw, pitch, out=0.92):
    """A point on a sphere's surface: yaw about Y from +Z (degrees), pitch up from the equator."""
    y, p = math.radians(yaw), math.radians(pitch)
    d = (math.sin(y) * math.cos(p), math.sin(p), math.cos(y) * math.cos(p))
    return tuple(c + radius * out * k for c, k in zip(centre, d))


# ---- Written form ------------------------------------------------------------------------


def dump_scalar(value):
    return json.dumps(value, ensure_ascii=False)


def depth(value):
    if isinstance(value, dict):
        return 1 + max((depth(v) for v in value.values()), default=0)
    if isinstance(value, list):
        return 1 + max((depth(v) for v in value), default=0)
    return 0


def one_line(value):
    if isinstance(value, dict):
        return "{" + ", ".join(dump_scalar(k) + ": " + one_line(v) for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(one_line(v) for v in value) + "]"
    return dump_scalar(value)


WIDTH = 100


def format_value(value, indent, column, out):
    structured = isinstance(value, (dict, list))
    if not structured or not value or depth(value) <= 2:
        line = one_line(value)
        if not structured or column + len(line) <= WIDTH:
            out.append(line)
            return
    is_object = isinstance(value, dict)
    inner = " " * (indent + 2)
    out.append("{\n" if is_object else "[\n")
    items = list(value.items()) if is_object else [(None, v) for v in value]
    for i, (k, v) in enumerate(items):
        if i:
            out.append(",\n")
        out.append(inner)
        key = dump_scalar(k) + ": " if is_object else ""
        out.append(key)
        format_value(v, indent + 2, indent + 2 + len(key) + 1, out)
    out.append("\n" + " " * indent + ("}" if is_object else "]"))


def written(document):
    out = []
    format_value(document, 0, 0, out)
    return "".join(out) + "\n"


# ---- Models ------------------------------------------------------------------------------
# Every model: origin on the ground (or at the point its README entry names), +Y up, its front
# towards +Z. Sizes in metres.

MODELS = {}


def model(fn):
    MODELS[fn.__name__] = fn
    return fn


# Fruits: origin at the fruit's centre, stem up, about 0.25 m across. The body is the root's
# own mesh, so the first mesh of the model is the fruit itself.


@model
def Apple():
    return node("Apple", comps=[sphere("Apple", 0.12, 12)], kids=[
        part("Dimple", cylinder("FruitStem", 0.035, 0.01, 8), (0, 0.113, 0)),
        part("Stem", cylinder("FruitStem", 0.011, 0.08, 5), (0.008, 0.15, 0), (0, 0, -12)),
        part("Leaf", sphere("FruitLeaf", 0.045, 8), (0.04, 0.165, 0), (0, 0, -30), (1, 0.22, 0.55)),
    ])


@model
def Orange():
    return node("Orange", comps=[sphere("Orange", 0.125, 12)], kids=[
        part("Navel", cylinder("FruitStem", 0.022, 0.012, 6), (0, 0.121, 0)),
        part("Leaf", sphere("FruitLeaf", 0.05, 8), (-0.035, 0.135, 0.01), (0, 20, 24), (1, 0.22, 0.5)),
    ])


@model
def Strawberry():
    # A round top (the root's own mesh) over a cone whose tip points down, seeds half sunk in.
    kids = [
        part("Tip", cone("Strawberry", 0.1, 0.16, 8), (0, -0.07, 0), (180, 0, 0)),
        part("Calyx", cone("FruitLeaf", 0.085, 0.035, 6), (0, 0.085, 0)),
        part("Stem", cylinder("FruitStem", 0.01, 0.06, 5), (0, 0.125, 0)),
    ]
    seeds = [(-0.03, 30), (-0.03, 150), (-0.03, 270), (-0.07, 90), (-0.07, 210), (-0.07, 330),
             (-0.11, 0), (-0.11, 120), (-0.11, 240), (0.04, 0), (0.04, 120), (0.04, 240)]
    for i, (y, yaw) in enumerate(seeds):
        if y > 0:
            r = math.sqrt(0.104 ** 2 - y * y)
        else:
            r = 0.1 * (y + 0.15) / 0.16 * 0.93
        a = math.radians(yaw)
        kids.append(part("Seed%d" % (i + 1), sphere("Seed", 0.011, 6),
                         (r * math.sin(a), y, r * math.cos(a))))
    return node("Strawberry", comps=[sphere("Strawberry", 0.104, 10)], kids=kids)


@model
def GoldenPear():
    return node("GoldenPear", comps=[sphere("GoldenPear", 0.11, 12)], kids=[
        part("Neck", sphere("GoldenPear", 0.072, 10), (0, 0.095, 0), scale=(1, 1.15, 1)),
        part("Stem", cylinder("FruitStem", 0.01, 0.08, 5), (0.01, 0.2, 0), (0, 0, -14)),
        part("Leaf", sphere("LeavesGolden", 0.045, 8), (0.045, 0.21, 0), (0, 0, -28), (1, 0.22, 0.55)),
        part("Shine", sphere("Seed", 0.018, 6), (-0.06, 0.05, -0.075)),
    ])


def citrus_slice(name, rind, flesh, radius, segments, segment_width):
    """One round slice lying flat: rind, flesh a little proud of it on both faces, and
    `segments` pith lines across it."""
    kids = [
        part("Flesh", cylinder(flesh, round(radius - 0.012, 3), 0.032, 12)),
        part("Pith", cylinder("OrangePith", round(radius * 0.145, 3), 0.034, 6)),
    ]
    step = 180 / segments
    for i in range(segments):
        kids.append(part("Segment%d" % (i + 1), box("OrangePith", round(radius * 1.73, 2), 0.0335, segment_width),
                         rot=(0, step / 2 + step * i, 0)))
    return node(name, comps=[cylinder(rind, radius, 0.03, 12)], kids=kids)


def fanned_slices(name, slice_model):
    """The refined look: three slices fanned out in a little stack."""
    return node(name, kids=[
        copy(slice_model, "Slice1", (0, -0.035, 0), (0, 0, 0)),
        copy(slice_model, "Slice2", (0.03, 0.0, -0.02), (8, 40, -14)),
        copy(slice_model, "Slice3", (-0.035, 0.035, 0.02), (-10, 80, 16)),
    ])


@model
def OrangeSlice():
    return citrus_slice("OrangeSlice", "Orange", "OrangeFlesh", 0.11, 3, 0.006)


@model
def OrangeSliced():
    return fanned_slices("OrangeSliced", "OrangeSlice")


@model
def OrangeSlices():
    # The sliced model that leaves the slicing machine: a whole orange cut into five upright
    # slices along Z, each a copy of OrangeSlice that can fall away on its own.
    kids = []
    for i, z in enumerate((-0.088, -0.044, 0.0, 0.044, 0.088)):
        s = math.sqrt(max(0.125 ** 2 - z * z, 0.0)) / 0.11
        kids.append(copy("OrangeSlice", "Slice%d" % (i + 1), (0, 0, z), (90, 0, 0), (s, 1, s)))
    return node("OrangeSlices", kids=kids)


# Small plants


@model
def Sapling():
    # The regrowing look of a tree: a thin stem with a young crown, about 0.8 m.
    return node("Sapling", kids=[
        part("Mound", sphere("Soil", 0.22, 8), (0, 0, 0), scale=(1, 0.3, 1)),
        part("Stem", cylinder("Bark", 0.035, 0.55, 6), (0, 0.27, 0)),
        part("Twig", cylinder("Bark", 0.018, 0.2, 5), (0.06, 0.42, 0), (0, 0, -40)),
        part("Leaves1", sphere("LeavesLight", 0.2, 8), (0, 0.66, 0)),
        part("Leaves2", sphere("Sprout", 0.13, 8), (0.15, 0.53, -0.05)),
        part("Leaves3", sphere("Leaves", 0.12, 8), (-0.12, 0.58, 0.06)),
    ])


@model
def BushSprout():
    # The regrowing look of a bush: a low tuft of young leaves, about 0.3 m.
    kids = [part("Mound", sphere("Soil", 0.2, 8), scale=(1, 0.3, 1))]
    for i, yaw in enumerate((20, 140, 260)):
        a = math.radians(yaw)
        kids.append(part("Leaf%d" % (i + 1), sphere("Sprout", 0.1, 8),
                         (0.08 * math.sin(a), 0.14, 0.08 * math.cos(a)), (0, yaw, 35), (1, 0.3, 0.55)))
    kids.append(part("Bud", sphere("LeavesLight", 0.05, 8), (0, 0.16, 0)))
    return node("BushSprout", kids=kids)


@model
def Seedling():
    # The carried seedling: a small terracotta pot with a sprout; origin at the pot's middle.
    return node("Seedling", kids=[
        part("Pot", cylinder("Terracotta", 0.075, 0.12, 10), (0, -0.01, 0)),
        part("Rim", cylinder("TerracottaDark", 0.088, 0.035, 10), (0, 0.05, 0)),
        part("Soil", cylinder("Soil", 0.076, 0.01, 10), (0, 0.064, 0)),
        part("Stem", cylinder("Stem", 0.01, 0.1, 5), (0, 0.11, 0)),
        part("LeafLeft", sphere("Sprout", 0.045, 8), (-0.04, 0.16, 0), (0, 0, 30), (1, 0.25, 0.6)),
        part("LeafRight", sphere("Sprout", 0.045, 8), (0.04, 0.17, 0), (0, 0, -30), (1, 0.25, 0.6)),
    ])


def crown_fruit(template, placements, scale):
    return [copy(template, "Fruit%d" % (i + 1), p, (0, yaw, tilt), (scale, scale, scale))
            for i, (p, yaw, tilt) in enumerate(placements)]


@model
def AppleTree():
    centre = (0, 0, 0)
    crown = [
        part("Leaves1", sphere("Leaves", 0.8, 9), centre),
        part("Leaves2", sphere("LeavesLight", 0.55, 8), (0.58, -0.22, -0.1)),
        part("Leaves3", sphere("LeavesLight", 0.52, 8), (-0.55, -0.18, 0.2)),
        part("Leaves4", sphere("LeavesLight", 0.46, 8), (0.05, 0.52, 0.12)),
        part("Leaves5", sphere("Leaves", 0.44, 8), (-0.15, -0.12, -0.62)),
    ]
    fruit = crown_fruit("Apple", [
        (on_sphere(centre, 0.8, 200, -5), 0, 0),
        (on_sphere((0.58, -0.22, -0.1), 0.55, 150, -10), 40, 10),
        (on_sphere((-0.15, -0.12, -0.62), 0.44, 235, -15), 0, -10),
        (on_sphere((-0.55, -0.18, 0.2), 0.52, 280, 10), 0, 15),
        (on_sphere((0.05, 0.52, 0.12), 0.46, 180, 40), 0, 0),
        (on_sphere(centre, 0.8, 40, -20), 0, -10),
        (on_sphere((0.58, -0.22, -0.1), 0.55, 80, 10), 0, 0),
        (on_sphere(centre, 0.8, 330, 15), 0, 0),
    ], 0.9)
    return node("AppleTree", kids=[
        node("Grown", kids=[
            part("Flare", cone("Bark", 0.24, 0.3, 7), (0, 0.15, 0)),
            part("Trunk", cylinder("Bark", 0.13, 1.3, 7), (0, 0.65, 0)),
            part("Branch", cylinder("Bark", 0.055, 0.5, 6), (0.17, 1.2, 0), (0, 0, -42)),
            node("Crown", (0, 1.85, 0), kids=crown + fruit),
        ]),
        copy("Sapling", "Sprout", active=False),
    ])


@model
def OrangeTree():
    centre = (0, 0, 0)
    crown = [
        part("Leaves1", sphere("LeavesDark", 0.82, 10), centre),
        part("Leaves2", sphere("Leaves", 0.5, 8), (0.55, 0.28, -0.25)),
        part("Leaves3", sphere("Leaves", 0.48, 8), (-0.5, 0.3, 0.25)),
        part("Leaves4", sphere("Leaves", 0.42, 8), (0.1, -0.35, -0.58)),
    ]
    fruit = crown_fruit("Orange", [
        (on_sphere(centre, 0.82, 190, -20), 0, 0),
        (on_sphere(centre, 0.82, 140, 15), 30, 0),
        (on_sphere(centre, 0.82, 235, 20), 0, 0),
        (on_sphere(centre, 0.82, 95, -30), 0, 0),
        (on_sphere(centre, 0.82, 275, -15), 0, 0),
        (on_sphere((0.55, 0.28, -0.25), 0.5, 160, 45), 0, 0),
        (on_sphere(centre, 0.82, 20, 0), 0, 0),
        (on_sphere(centre, 0.82, 330, -25), 0, 0),
    ], 0.85)
    return node("OrangeTree", kids=[
        node("Grown", kids=[
            part("Flare", cone("Bark", 0.25, 0.28, 7), (0, 0.14, 0)),
            part("Trunk", cylinder("Bark", 0.14, 1.1, 7), (0, 0.55, 0)),
            part("BranchLeft", cylinder("Bark", 0.055, 0.45, 6), (-0.14, 1.05, 0), (0, 0, 40)),
            part("BranchRight", cylinder("Bark", 0.05, 0.4, 6), (0.13, 1.12, 0.05), (0, 0, -38)),
            node("Crown", (0, 1.7, 0), kids=crown + fruit),
        ]),
        copy("Sapling", "Sprout", active=False),
    ])


@model
def GoldenPearTree():
    # The prize: an upright crown in golden green with golden pears and a glitter in the air.
    crown = [
        part("Leaves1", sphere("LeavesGolden", 0.66, 9), (0, 0, 0), scale=(1, 1.3, 1)),
        part("Leaves2", sphere("Leaves", 0.44, 8), (0.45, -0.35, -0.15), scale=(1, 1.2, 1)),
        part("Leaves3", sphere("Leaves", 0.42, 8), (-0.42, -0.3, 0.2), scale=(1, 1.2, 1)),
        part("Leaves4", sphere("LeavesGolden", 0.36, 8), (0.0, 0.72, 0.05)),
    ]
    fruit = crown_fruit("GoldenPear", [
        ((0.12, -0.45, -0.58), 0, 0),
        ((-0.38, 0.1, -0.5), 20, 8),
        ((0.52, 0.18, -0.35), -20, -8),
        ((-0.5, -0.55, -0.05), 0, 10),
        ((0.3, 0.65, -0.42), 0, 0),
        ((-0.1, -0.2, 0.62), 0, 0),
        ((0.5, -0.3, 0.4), 0, 0),
    ], 0.9)
    return node("GoldenPearTree", kids=[
        node("Grown", kids=[
            part("Flare", cone("Bark", 0.22, 0.3, 7), (0, 0.15, 0)),
            part("Trunk", cylinder("Bark", 0.115, 1.45, 7), (0, 0.72, 0)),
            part("Branch", cylinder("Bark", 0.045, 0.45, 6), (-0.15, 1.3, 0), (0, 0, 38)),
            node("Crown", (0, 2.05, 0), kids=crown + fruit + [
                node("Glitter", (0, 0.1, 0), comps=[particles(
                    playOnAwake=True, looping=True, duration=2, lifetime=2.5, speed=0.15, spread=1.0,
                    startSize=0.05, startColor=(1, 0.9, 0.45, 0.95), rate=3, maxParticles=16,
                    radius=0.9, seed=7)]),
            ]),
        ]),
        copy("Sapling", "Sprout", active=False),
    ])


@model
def StrawberryBush():
    leaves = []
    for i, (yaw, r, y, size, mat) in enumerate([
            (0, 0.22, 0.2, 0.24, "Leaves"), (72, 0.24, 0.18, 0.23, "LeavesLight"),
            (144, 0.22, 0.2, 0.24, "Leaves"), (216, 0.24, 0.18, 0.22, "LeavesLight"),
            (288, 0.22, 0.2, 0.23, "Leaves"), (0, 0.0, 0.3, 0.24, "LeavesLight")]):
        a = math.radians(yaw)
        leaves.append(part("Leaves%d" % (i + 1), sphere(mat, size, 8),
                           (r * math.sin(a), y, r * math.cos(a)), (0, yaw, 0), (1, 0.62, 1)))
    berries = []
    for i, (yaw, r, y) in enumerate([(200, 0.4, 0.12), (145, 0.42, 0.13), (250, 0.4, 0.14),
                                      (85, 0.42, 0.13), (300, 0.41, 0.13), (20, 0.4, 0.13)]):
        a = math.radians(yaw)
        berries.append(copy("Strawberry", "Fruit%d" % (i + 1), (r * math.sin(a), y, r * math.cos(a)),
                            (0, yaw, 12), (0.75, 0.75, 0.75)))
    flowers = []
    for i, (yaw, r) in enumerate([(330, 0.2), (120, 0.24)]):
        a = math.radians(yaw)
        flowers.append(node("Flower%d" % (i + 1), (r * math.sin(a), 0.38, r * math.cos(a)), kids=[
            part("Petals", cylinder("PetalWhite", 0.06, 0.012, 5)),
            part("Heart", sphere("PetalYellow", 0.022, 6), (0, 0.01, 0)),
        ]))
    return node("StrawberryBush", kids=[
        node("Grown", kids=[part("Mound", sphere("Soil", 0.42, 9), scale=(1, 0.25, 1))]
             + leaves + berries + flowers),
        copy("BushSprout", "Sprout", active=False),
    ])


# The plants sold after the tutorial: a cherry tree, a lemon tree and a blueberry bush, with
# their fruit (origin at the fruit's centre, stem up) and the lemon's sliced looks.


@model
def Cherry():
    # A pair of cherries on one forked stem: the root's own mesh is the first cherry, Twin the
    # second, their stems meet at Joint above them.
    return node("Cherry", comps=[sphere("Cherry", 0.075, 10)], kids=[
        part("Twin", sphere("Cherry", 0.07, 10), (0.115, 0.015, 0.02)),
        part("Stem", cylinder("FruitStem", 0.008, 0.15, 5), (0.025, 0.135, 0), (0, 0, -20)),
        part("TwinStem", cylinder("FruitStem", 0.008, 0.15, 5), (0.09, 0.145, 0.01), (0, 0, 22)),
        part("Joint", sphere("FruitStem", 0.014, 5), (0.058, 0.21, 0.005)),
        part("Leaf", sphere("FruitLeaf", 0.045, 8), (0.1, 0.225, 0), (0, 0, -30), (1, 0.22, 0.5)),
    ])


@model
def Lemon():
    # An oval body with a nub at each end, stem up.
    return node("Lemon", comps=[sphere("Lemon", 0.105, 12)], kids=[
        part("Top", cone("Lemon", 0.05, 0.06, 8), (0, 0.115, 0)),
        part("Tip", cone("Lemon", 0.045, 0.05, 8), (0, -0.115, 0), (180, 0, 0)),
        part("Stem", cylinder("FruitStem", 0.01, 0.04, 5), (0, 0.16, 0)),
        part("Leaf", sphere("FruitLeaf", 0.05, 8), (0.04, 0.165, 0), (0, 0, -26), (1, 0.22, 0.5)),
    ])


@model
def LemonSlice():
    return citrus_slice("LemonSlice", "Lemon", "LemonFlesh", 0.1, 4, 0.005)


@model
def LemonSliced():
    return fanned_slices("LemonSliced", "LemonSlice")


@model
def Blueberry():
    # A round berry with its dark five-pointed crown on top.
    kids = [part("Crown", cylinder("BlueberryCrown", 0.032, 0.02, 5), (0, 0.085, 0))]
    for i in range(5):
        a = math.radians(72 * i)
        kids.append(part("Point%d" % (i + 1), cone("BlueberryCrown", 0.012, 0.03, 4),
                         (0.03 * math.sin(a), 0.095, 0.03 * math.cos(a))))
    return node("Blueberry", comps=[sphere("Blueberry", 0.09, 10)], kids=kids)


@model
def CherryTree():
    # A round, spreading crown with a few blossoms left and pairs of cherries hanging under it.
    centre = (0, 0, 0)
    crown = [
        part("Leaves1", sphere("LeavesDark", 0.78, 9), centre, scale=(1.1, 0.9, 1.1)),
        part("Leaves2", sphere("Leaves", 0.5, 8), (0.62, -0.12, 0.1)),
        part("Leaves3", sphere("Leaves", 0.5, 8), (-0.6, -0.1, -0.12)),
        part("Leaves4", sphere("LeavesLight", 0.42, 8), (0.1, 0.48, -0.05)),
    ]
    blossoms = []
    for i, (yaw, pitch) in enumerate(((60, 35), (160, 20), (250, 40), (320, 10))):
        blossoms.append(part("Blossom%d" % (i + 1), sphere("PetalPink", 0.07, 6),
                             on_sphere(centre, 0.8, yaw, pitch, 1.0), scale=(1, 0.6, 1)))
    fruit = crown_fruit("Cherry", [
        (on_sphere(centre, 0.8, 0, -20), 0, 0),
        (on_sphere(centre, 0.8, 330, 10), 30, 0),
        (on_sphere(centre, 0.8, 35, 5), -20, 0),
        (on_sphere((0.62, -0.12, 0.1), 0.5, 70, -20), 0, 0),
        (on_sphere((-0.6, -0.1, -0.12), 0.5, 290, -15), 40, 0),
        (on_sphere(centre, 0.8, 180, -10), 0, 0),
        (on_sphere(centre, 0.8, 20, 35), 0, 0),
        (on_sphere(centre, 0.8, 315, -35), 0, 0),
    ], 1.15)
    return node("CherryTree", kids=[
        node("Grown", kids=[
            part("Flare", cone("Bark", 0.22, 0.28, 7), (0, 0.14, 0)),
            part("Trunk", cylinder("Bark", 0.12, 1.2, 7), (0, 0.6, 0)),
            part("BranchLeft", cylinder("Bark", 0.05, 0.5, 6), (-0.16, 1.15, 0), (0, 0, 44)),
            part("BranchRight", cylinder("Bark", 0.05, 0.5, 6), (0.16, 1.15, 0.03), (0, 0, -44)),
            node("Crown", (0, 1.8, 0), kids=crown + blossoms + fruit),
        ]),
        copy("Sapling", "Sprout", active=False),
    ])


@model
def LemonTree():
    # A smaller, upright citrus crown in dark leaves with a few white flowers and yellow lemons.
    centre = (0, 0, 0)
    crown = [
        part("Leaves1", sphere("LeavesDark", 0.7, 9), centre, scale=(1, 1.2, 1)),
        part("Leaves2", sphere("Leaves", 0.45, 8), (0.48, -0.3, -0.12)),
        part("Leaves3", sphere("Leaves", 0.42, 8), (-0.46, -0.25, 0.18)),
        part("Leaves4", sphere("LeavesDark", 0.38, 8), (0.0, 0.7, 0.05)),
    ]
    flowers = []
    for i, (yaw, pitch) in enumerate(((40, 30), (200, 45), (290, 15))):
        flowers.append(part("Flower%d" % (i + 1), sphere("PetalWhite", 0.06, 6),
                            on_sphere(centre, 0.72, yaw, pitch, 1.0), scale=(1, 0.6, 1)))
    fruit = crown_fruit("Lemon", [
        (on_sphere(centre, 0.72, 5, -20), 0, 10),
        (on_sphere(centre, 0.72, 320, 5), 30, -8),
        (on_sphere(centre, 0.72, 40, 15), 0, 8),
        (on_sphere((0.48, -0.3, -0.12), 0.45, 80, -20), 0, 0),
        (on_sphere((-0.46, -0.25, 0.18), 0.42, 290, -10), 0, 12),
        (on_sphere(centre, 0.72, 180, -20), 0, 0),
        (on_sphere(centre, 0.72, 350, 40), 0, -10),
    ], 0.9)
    return node("LemonTree", kids=[
        node("Grown", kids=[
            part("Flare", cone("Bark", 0.2, 0.26, 7), (0, 0.13, 0)),
            part("Trunk", cylinder("Bark", 0.11, 1.1, 7), (0, 0.55, 0)),
            part("Branch", cylinder("Bark", 0.045, 0.4, 6), (0.13, 1.05, 0), (0, 0, -38)),
            node("Crown", (0, 1.75, 0), kids=crown + flowers + fruit),
        ]),
        copy("Sapling", "Sprout", active=False),
    ])


@model
def BlueberryBush():
    # A low rounded bush, 0.6 m high and 1.1 m across, blue berries in small bunches round it.
    leaves = []
    for i, (yaw, r, y, size, mat) in enumerate([
            (0, 0.26, 0.24, 0.28, "LeavesDark"), (72, 0.28, 0.22, 0.26, "Leaves"),
            (144, 0.26, 0.24, 0.28, "LeavesDark"), (216, 0.28, 0.22, 0.26, "Leaves"),
            (288, 0.26, 0.24, 0.27, "LeavesDark"), (0, 0.0, 0.38, 0.3, "Leaves")]):
        a = math.radians(yaw)
        leaves.append(part("Leaves%d" % (i + 1), sphere(mat, size, 8),
                           (r * math.sin(a), y, r * math.cos(a)), (0, yaw, 0), (1, 0.75, 1)))
    berries = []
    bunches = [(0, 0.46, 0.22), (40, 0.47, 0.28), (320, 0.45, 0.3), (85, 0.47, 0.2),
               (275, 0.46, 0.22), (180, 0.45, 0.26), (140, 0.46, 0.22), (15, 0.3, 0.5)]
    for i, (yaw, r, y) in enumerate(bunches):
        a = math.radians(yaw)
        berries.append(copy("Blueberry", "Fruit%d" % (i + 1), (r * math.sin(a), y, r * math.cos(a)),
                            (0, yaw, 0), (0.7, 0.7, 0.7)))
        # A smaller berry beside each, so they read as bunches.
        b = math.radians(yaw + 9)
        berries.append(copy("Blueberry", "Fruit%d" % (len(bunches) + i + 1),
                            ((r - 0.02) * math.sin(b), y - 0.06, (r - 0.02) * math.cos(b)),
                            (0, yaw + 40, 0), (0.55, 0.55, 0.55)))
    return node("BlueberryBush", kids=[
        node("Grown", kids=[part("Mound", sphere("Soil", 0.46, 9), scale=(1, 0.25, 1))] + leaves + berries),
        copy("BushSprout", "Sprout", active=False),
    ])


@model
def SwayTree():
    # A decorative tree; its crown pivots at the top of the trunk.
    return node("SwayTree", kids=[
        part("Flare", cone("Bark", 0.24, 0.3, 7), (0, 0.15, 0)),
        part("Trunk", cylinder("Bark", 0.14, 1.5, 7), (0, 0.75, 0)),
        node("Crown", (0, 1.45, 0), kids=[
            part("Leaves1", sphere("Leaves", 0.82, 9), (0, 0.5, 0)),
            part("Leaves2", sphere("LeavesLight", 0.56, 8), (0.55, 0.3, -0.1)),
            part("Leaves3", sphere("LeavesLight", 0.52, 8), (-0.52, 0.35, 0.22)),
            part("Leaves4", sphere("LeavesDark", 0.5, 8), (0.0, 0.98, 0.05)),
            part("Leaves5", sphere("Leaves", 0.46, 8), (-0.1, 0.3, -0.55)),
        ]),
    ])


@model
def Flowers():
    kids = [part("Leaves", sphere("Leaves", 0.2, 8), (0, 0.03, 0), scale=(1, 0.3, 1))]
    specs = [((0.0, 0.0), 0.32, "PetalPink"), ((0.12, 0.07), 0.24, "PetalYellow"),
             ((-0.11, 0.06), 0.27, "PetalWhite"), ((0.05, -0.12), 0.22, "PetalPurple"),
             ((-0.08, -0.09), 0.2, "PetalPink")]
    for i, ((x, z), h, petal) in enumerate(specs):
        kids.append(node("Flower%d" % (i + 1), (x, 0, z), kids=[
            part("Stem", cylinder("Stem", 0.01, h, 5), (0, h / 2, 0)),
            part("Petals", sphere(petal, 0.055, 6), (0, h + 0.01, 0), scale=(1, 0.4, 1)),
            part("Heart", sphere("PetalYellow" if petal != "PetalYellow" else "Hair", 0.02, 6),
                 (0, h + 0.03, 0)),
        ]))
    return node("Flowers", kids=kids)


@model
def Rock():
    return node("Rock", kids=[
        part("Big", sphere("Stone", 0.34, 6), (0, 0.1, 0), (0, 20, 0), (1.1, 0.62, 0.9)),
        part("Middle", sphere("StoneDark", 0.2, 6), (0.36, 0.06, -0.08), (0, 50, 0), (1, 0.7, 1)),
        part("Small", sphere("StoneLight", 0.13, 5), (-0.3, 0.04, -0.18), (0, 10, 0), (1, 0.7, 1.1)),
    ])


@model
def Path():
    # One 1 m square tile of sandy path with stepping stones; tiles line up edge to edge.
    return node("Path", kids=[
        part("Tile", box("Path", 1.0, 0.02, 1.0), (0, 0.01, 0)),
        part("Stone1", cylinder("StoneLight", 0.16, 0.02, 7), (-0.18, 0.025, 0.22), (0, 15, 0)),
        part("Stone2", cylinder("StoneLight", 0.13, 0.02, 6), (0.22, 0.025, -0.1), (0, 40, 0)),
        part("Stone3", cylinder("StoneLight", 0.1, 0.02, 6), (-0.2, 0.025, -0.3), (0, 5, 0)),
    ])


@model
def Fence():
    # One 2 m segment along X, centred; segments join post to post.
    kids = []
    for side, x in (("Left", -0.95), ("Right", 0.95)):
        kids.append(part("Post" + side, box("WoodLight", 0.1, 0.72, 0.1), (x, 0.36, 0)))
        kids.append(part("Cap" + side, cone("WoodLight", 0.075, 0.1, 4), (x, 0.77, 0), (0, 45, 0)))
    kids += [
        part("RailTop", box("WoodLight", 1.86, 0.08, 0.045), (0, 0.56, 0.0)),
        part("RailBottom", box("WoodLight", 1.86, 0.08, 0.045), (0, 0.28, 0.0)),
    ]
    return node("Fence", kids=kids)


@model
def PlantBed():
    # A low round terracotta planter, 0.92 m across, full of soil; plants stand at PlantPoint.
    return node("PlantBed", kids=[
        part("Pot", cylinder("Terracotta", 0.42, 0.28, 14), (0, 0.14, 0)),
        part("Foot", cylinder("TerracottaDark", 0.38, 0.04, 14), (0, 0.02, 0)),
        part("Rim", cylinder("TerracottaDark", 0.46, 0.07, 14), (0, 0.27, 0)),
        part("Soil", cylinder("Soil", 0.4, 0.02, 14), (0, 0.3, 0)),
        part("Clod1", sphere("SoilDark", 0.07, 6), (0.16, 0.3, -0.12), scale=(1, 0.4, 1)),
        part("Clod2", sphere("SoilDark", 0.05, 6), (-0.2, 0.3, 0.1), scale=(1, 0.4, 1)),
        node("PlantPoint", (0, 0.31, 0)),
    ])


@model
def FruitBox():
    # An open crate, 0.72 m by 0.52 m, 0.36 m high; fruit dropped from Spawn lies on its floor.
    w, d, h = 0.72, 0.52, 0.36
    kids = [part("Floor", box("WoodDark", w - 0.04, 0.04, d - 0.04), (0, 0.03, 0))]
    for i, y in enumerate((0.1, 0.27)):
        kids.append(part("Front%d" % (i + 1), box("Wood", w, 0.12, 0.03), (0, y, d / 2 - 0.015)))
        kids.append(part("Back%d" % (i + 1), box("Wood", w, 0.12, 0.03), (0, y, -d / 2 + 0.015)))
        kids.append(part("Left%d" % (i + 1), box("Wood", 0.03, 0.12, d - 0.06), (-w / 2 + 0.015, y, 0)))
        kids.append(part("Right%d" % (i + 1), box("Wood", 0.03, 0.12, d - 0.06), (w / 2 - 0.015, y, 0)))
    for name, x, z in (("CornerFL", -1, 1), ("CornerFR", 1, 1), ("CornerBL", -1, -1), ("CornerBR", 1, -1)):
        kids.append(part(name, box("WoodDark", 0.05, h, 0.05), (x * (w / 2 - 0.01), h / 2, z * (d / 2 - 0.01))))
    kids.append(node("Spawn", (0, 0.7, 0)))
    return node("FruitBox", kids=kids)


@model
def Basket():
    # A round wicker basket heaped with fruit. Its own mesh is Basket (faded when it tips);
    # the fruit lie under Fruits, the basket's collider belongs on Collider.
    handle = []
    for i in range(7):
        a = math.radians(-90 + 30 * i)
        handle.append(part("Handle%d" % (i + 1), box("WickerDark", 0.13, 0.03, 0.03),
                           (0.23 * math.sin(a), 0.2 + 0.23 * math.cos(a), 0), (0, 0, -math.degrees(a))))
    return node("Basket", kids=[
        part("Basket", cylinder("Wicker", 0.22, 0.2, 10), (0, 0.1, 0)),
        part("Weave", cylinder("WickerDark", 0.225, 0.04, 10), (0, 0.08, 0)),
        part("Rim", cylinder("WickerDark", 0.235, 0.035, 10), (0, 0.2, 0)),
        node("Handle", kids=handle),
        node("Fruits", kids=[
            copy("Apple", "Fruit1", (-0.08, 0.26, -0.06), (0, 30, 10), (0.75, 0.75, 0.75)),
            copy("Orange", "Fruit2", (0.09, 0.26, 0.03), (0, -20, -8), (0.75, 0.75, 0.75)),
            copy("Strawberry", "Fruit3", (-0.04, 0.27, 0.11), (0, 60, 20), (0.6, 0.6, 0.6)),
            copy("Apple", "Fruit4", (0.03, 0.33, -0.02), (0, 120, 0), (0.7, 0.7, 0.7)),
        ]),
        node("Collider", (0, 0.12, 0)),
    ])


# People


@model
def Character():
    # The farmer, 1.65 m with the hat, facing +Z. Body is the skinned mesh the game fades; the
    # other parts are meshes of their own, all directly under the root so that they cast one
    # shadow. Carried things hang at Hand, by the right fist, where the follow camera sees them.
    kids = []

    def limb(prefix, pivot, rot, parts):
        q = euler(*rot)
        for name, mesh, offset in parts:
            kids.append(part(prefix + name, mesh, add(pivot, rotate(q, offset)), q))

    for side, x in (("Left", -0.1), ("Right", 0.1)):
        limb("Leg" + side, (x, 0.72, 0), (0, 0, 0), [
            ("", capsule("Trousers", 0.09, 0.68, 8), (0, -0.33, 0)),
            ("Boot", box("Boots", 0.14, 0.1, 0.24), (0, -0.67, 0.035)),
        ])
    kids += [
        part("Body", capsule("Shirt", 0.21, 0.66, 10, skinned=True), (0, 1.0, 0)),
        part("Bib", cylinder("Trousers", 0.215, 0.3, 10), (0, 0.86, 0)),
        part("StrapLeft", box("Trousers", 0.05, 0.34, 0.43), (-0.1, 1.04, 0), (0, 0, 0)),
        part("StrapRight", box("Trousers", 0.05, 0.34, 0.43), (0.1, 1.04, 0), (0, 0, 0)),
        part("Neck", cylinder("Skin", 0.07, 0.1, 8), (0, 1.3, 0)),
    ]
    # The right arm reaches forward a little more: it carries things at its side.
    for side, x, tilt, z in (("Left", -0.27, -18, 8), ("Right", 0.27, -32, 6)):
        limb("Arm" + side, (x, 1.22, 0), (tilt, 0, z), [
            ("", capsule("Shirt", 0.07, 0.34, 8), (0, -0.14, 0)),
            ("Forearm", capsule("Skin", 0.055, 0.3, 8), (0, -0.37, 0)),
            ("Fist", sphere("Skin", 0.065, 8), (0, -0.52, 0)),
        ])
    limb("Head", (0, 1.43, 0), (0, 0, 0), [
        ("", sphere("Skin", 0.16, 10), (0, 0, 0)),
        ("Hair", sphere("Hair", 0.165, 10), (0, 0.03, -0.035)),
        ("Nose", sphere("Skin", 0.03, 6), (0, -0.01, 0.16)),
        ("EyeLeft", sphere("Eye", 0.022, 6), (-0.06, 0.02, 0.14)),
        ("EyeRight", sphere("Eye", 0.022, 6), (0.06, 0.02, 0.14)),
    ])
    limb("Hat", (0, 1.43, 0), (-6, 0, 0), [
        ("Brim", cylinder("Straw", 0.27, 0.02, 14), (0, 0.12, 0)),
        ("Band", cylinder("HatBand", 0.152, 0.04, 12), (0, 0.15, -0.01)),
        ("", cylinder("Straw", 0.145, 0.11, 12), (0, 0.2, -0.015)),
    ])
    fist = add((0.27, 1.22, 0), rotate(euler(-32, 0, 6), (0, -0.52, 0)))
    kids.append(node("Hand", tuple(round(c, 3) for c in add(fist, (0.06, -0.05, 0.1)))))
    return node("Character", comps=[animator(("Run", 0), ("Take", 0))], kids=kids)


@model
def Guard():
    # The push minigame's guard, asleep on a stump, facing +Z. Body pivots at the hips and
    # leans forward while he sleeps (turn it back to raise him); ArmRight pivots at the
    # shoulder and swings the club. Parts on one node share one shadow.
    kids = [
        part("Stump", cylinder("Bark", 0.24, 0.44, 9), (0, 0.22, 0)),
        part("StumpTop", cylinder("WoodLight", 0.22, 0.012, 9), (0, 0.44, 0)),
    ]
    for side, x in (("Left", -0.11), ("Right", 0.11)):
        kids += [
            part("Thigh" + side, capsule("GuardTrousers", 0.085, 0.4, 8), (x, 0.47, 0.19), (90, 0, 0)),
            part("Shin" + side, capsule("GuardTrousers", 0.075, 0.44, 8), (x, 0.27, 0.36)),
            part("Boot" + side, box("Boots", 0.14, 0.1, 0.24), (x, 0.05, 0.4)),
        ]
    body = [
        part("Torso", capsule("GuardCoat", 0.2, 0.62, 10), (0, 0.28, 0)),
        part("Collar", cylinder("GuardCoat", 0.12, 0.1, 10), (0, 0.58, 0.01)),
        part("Belt", cylinder("Boots", 0.2, 0.06, 10), (0, 0.1, 0)),
        part("Buckle", box("Gold", 0.07, 0.05, 0.02), (0, 0.1, 0.2)),
    ]
    shoulder_left, q_left = (-0.25, 0.5, 0.02), euler(-62, 0, 10)
    body += [
        part("ArmLeft", capsule("GuardCoat", 0.07, 0.36, 8), add(shoulder_left, rotate(q_left, (0, -0.15, 0))), q_left),
        part("FistLeft", sphere("Skin", 0.065, 8), add(shoulder_left, rotate(q_left, (0, -0.36, 0))), q_left),
    ]
    head, q_head = (0, 0.7, 0.03), euler(22, 0, 0)
    for name, mesh, offset, scale in [
            ("Head", sphere("Skin", 0.16, 10), (0, 0, 0), (1, 1, 1)),
            ("Beard", sphere("Beard", 0.13, 8), (0, -0.08, 0.07), (1.05, 0.9, 0.8)),
            ("Nose", sphere("Skin", 0.035, 6), (0, 0.0, 0.16), (1, 1, 1)),
            ("EyeLeft", box("Eye", 0.05, 0.012, 0.01), (-0.06, 0.04, 0.148), (1, 1, 1)),
            ("EyeRight", box("Eye", 0.05, 0.012, 0.01), (0.06, 0.04, 0.148), (1, 1, 1)),
            ("Cap", sphere("GuardCap", 0.168, 10), (0, 0.045, -0.005), (1, 0.78, 1)),
            ("Peak", box("GuardCap", 0.22, 0.02, 0.12), (0, 0.05, 0.16), (1, 1, 1))]:
        body.append(part(name, mesh, add(head, rotate(q_head, offset)), q_head, scale))
    body.append(node("ArmRight", (0.25, 0.5, 0.02), (-55, 0, -8),
                     comps=[animation("Strike", ROTATE, (-110, 0, 0), 0.6)], kids=[
        part("Sleeve", capsule("GuardCoat", 0.07, 0.36, 8), (0, -0.15, 0)),
        part("Fist", sphere("Skin", 0.065, 8), (0, -0.36, 0)),
        part("Club", capsule("WoodDark", 0.045, 0.7, 8), (0, -0.38, 0.12), (75, 0, 0)),
    ]))
    kids += [
        node("Body", (0, 0.48, -0.02), (20, 0, 0),
             comps=[animation("Breathe", SCALE, (0.03, 0.05, 0.03), 3.2, loop=True, autoplay=True)],
             kids=body),
        node("SleepEffect", (0.12, 1.3, 0.3), comps=[particles(
            playOnAwake=True, looping=True, duration=2, lifetime=2.2, speed=0.28, spread=0.25,
            startSize=0.07, startColor=(0.85, 0.92, 1, 0.85), rate=1.5, maxParticles=8, seed=5)]),
        view("AttackView", (0.35, 1.35, 1.75), (0, 0.75, 0)),
    ]
    return node("Guard", comps=[animator(("WakeUp", 0), ("Attack", 1))], kids=kids)


# Tools


@model
def Secateurs():
    # Pruning shears, 0.34 m long, pivot at the joint (the origin), jaws towards +Z, both halves
    # flat in the XZ plane. The Cut clip squeezes X, which closes jaws and handles together.
    opening = 16.0

    def half(name, sign, y):
        a = math.radians(opening) * sign
        blade_dir = (math.sin(a), 0, math.cos(a))
        handle_dir = (-math.sin(a), 0, -math.cos(a))
        yaw = math.degrees(a)
        return node(name, (0, y, 0), kids=[
            part("Blade", box("Metal", 0.022, 0.008, 0.13),
                 tuple(k * 0.07 for k in blade_dir), (0, yaw, 0)),
            part("Edge", box("MetalDark", 0.006, 0.0085, 0.12),
                 add(tuple(k * 0.07 for k in blade_dir), (-0.011 * sign * math.cos(a), 0, 0)), (0, yaw, 0)),
            part("Grip", box("Red", 0.034, 0.024, 0.15),
                 tuple(k * 0.11 for k in handle_dir), (0, yaw, 0)),
            part("GripEnd", sphere("Red", 0.02, 8), tuple(k * 0.185 for k in handle_dir)),
        ])

    return node("Secateurs", comps=[animation("Cut", SCALE, (-0.75, 0, 0), 0.3)], kids=[
        half("UpperHalf", 1, 0.005),
        half("LowerHalf", -1, -0.005),
        part("Joint", cylinder("MetalDark", 0.018, 0.028, 8)),
        part("Spring", cylinder("Metal", 0.008, 0.07, 5), (0, 0, -0.07), (0, 0, 90)),
        part("CutPlane", cylinder("CutFlash", 0.07, 0.004, 12), (0, 0, 0.1), active=False),
        node("CutEffect", (0, 0, 0.1), comps=[particles(
            burst=14, rate=0, lifetime=0.6, speed=0.8, spread=1.0, startSize=0.03,
            startColor=(0.55, 0.8, 0.3, 1), gravity=0.5, maxParticles=20, seed=3)]),
    ])


@model
def Saw():
    # A hand saw whose stroke runs along its local Y and whose teeth face +X, the way it
    # advances through a stalk; the origin is the middle of the toothed edge. Its own mesh is
    # Blade, the first mesh under the root.
    kids = []
    for i in range(9):
        kids.append(part("Tooth%d" % (i + 1), cone("MetalDark", 0.014, 0.026, 4),
                         (0.0, -0.2 + 0.05 * i, 0), (0, 0, -90)))
    kids += [
        part("Spine", box("MetalDark", 0.018, 0.46, 0.01), (-0.13, 0.0, 0)),
        part("Handle", box("Wood", 0.16, 0.13, 0.035), (-0.08, 0.3, 0)),
        part("Grip", box("WoodDark", 0.08, 0.07, 0.04), (-0.08, 0.3, 0)),
        part("Bolt1", cylinder("Metal", 0.012, 0.045, 6), (-0.12, 0.27, 0), (90, 0, 0)),
        part("Bolt2", cylinder("Metal", 0.012, 0.045, 6), (-0.04, 0.27, 0), (90, 0, 0)),
        node("Sawdust", comps=[particles(
            looping=True, lifetime=0.7, speed=0.5, spread=0.6, startSize=0.025,
            startColor=(0.95, 0.82, 0.55, 1), rate=18, gravity=0.4, maxParticles=30, seed=9)]),
    ]
    blade = part("Blade", box("Metal", 0.13, 0.48, 0.008), (-0.065, 0, 0))
    return node("Saw", kids=[blade] + kids)


@model
def Stalk():
    # A fruit's stalk for the minigames: the origin is where it hangs from its branch, the
    # stem hangs down, a fruit's centre goes at Fruit. CutPoint is where blades meet it.
    return node("Stalk", kids=[
        part("Twig", cylinder("Bark", 0.03, 0.3, 6), (0, 0.0, 0), (0, 0, 90)),
        part("Stem", cylinder("Stem", 0.014, 0.5, 6), (0, -0.25, 0)),
        part("Leaf", sphere("Leaves", 0.07, 8), (0.06, -0.08, 0), (0, 0, -35), (1, 0.22, 0.5)),
        node("CutPoint", (0, -0.3, 0)),
        node("Fruit", (0, -0.615, 0)),
        view("View", (0, -0.2, -1.15), (0, -0.38, 0)),
    ])


@model
def Pipette():
    # A glass dropper with a rubber bulb, 0.34 m; the origin is the tip. Water is the liquid
    # column: its local Z runs up the tube, so scaling Z fills it. Drop hangs under the tip.
    return node("Pipette", kids=[
        part("Tip", cone("Glass", 0.026, 0.06, 8), (0, 0.03, 0), (180, 0, 0)),
        part("Tube", cylinder("Glass", 0.026, 0.2, 8), (0, 0.16, 0)),
        part("Collar", cylinder("Rubber", 0.032, 0.02, 8), (0, 0.265, 0)),
        part("Bulb", capsule("Rubber", 0.042, 0.12, 8), (0, 0.32, 0)),
        part("Liquid1", cone("PipetteLiquid", 0.017, 0.045, 8), (0, 0.028, 0), (180, 0, 0)),
        node("Water", (0, 0.05, 0), (-90, 0, 0), kids=[
            part("Liquid", cylinder("PipetteLiquid", 0.018, 0.17, 8), (0, 0, 0.085), (90, 0, 0)),
        ]),
        node("DropPoint", (0, -0.02, 0), kids=[
            part("Drop", sphere("PipetteLiquid", 0.02, 8), scale=(1, 1.2, 1)),
        ]),
    ])


# Stations


@model
def SlicingMachine():
    # A slicer, 0.8 m wide, front towards +Z: fruit goes into the funnel on top (Intake), the
    # lever on the right drives the guillotine Blade, slices slide out of the front through
    # the blade (Slicing, whose -Z points out of the machine) onto the Result tray.
    kids = []
    for name, x, z in (("LegFL", -1, 1), ("LegFR", 1, 1), ("LegBL", -1, -1), ("LegBR", 1, -1)):
        kids.append(part(name, box("MetalDark", 0.07, 0.36, 0.07), (x * 0.34, 0.18, z * 0.24)))
    kids += [
        part("Body", box("MachineBody", 0.8, 0.62, 0.6), (0, 0.66, 0)),
        part("Trim", box("MachineTrim", 0.84, 0.06, 0.64), (0, 0.98, 0)),
        part("Base", box("MachineTrim", 0.84, 0.05, 0.64), (0, 0.36, 0)),
        part("Outlet", box("MetalDark", 0.34, 0.2, 0.02), (0, 0.6, 0.3)),
        part("Dial", cylinder("Paper", 0.06, 0.02, 10), (-0.25, 0.8, 0.3), (90, 0, 0)),
        part("Needle", box("Red", 0.008, 0.05, 0.01), (-0.24, 0.81, 0.312), (0, 0, -30)),
        copy("OrangeSlice", "Emblem", (0.24, 0.82, 0.315), (90, 0, 0), (0.55, 0.55, 0.55)),
        node("Funnel", (0, 1.01, -0.04), kids=[
            part("Chute", cylinder("Metal", 0.11, 0.1, 10), (0, 0.05, 0)),
            part("Hopper", cone("Metal", 0.3, 0.34, 10), (0, 0.25, 0), (180, 0, 0)),
            part("Lip", cylinder("MachineTrim", 0.32, 0.04, 10), (0, 0.42, 0)),
            part("Mouth", cylinder("MetalDark", 0.27, 0.042, 10), (0, 0.4215, 0)),
            node("Intake", (0, 0.62, 0)),
        ]),
        node("Lever", (0.45, 0.72, 0.05), kids=[
            part("Hub", cylinder("MetalDark", 0.06, 0.06, 10), (0.02, 0, 0), (0, 0, 90)),
            part("Arm", cylinder("Metal", 0.022, 0.42, 6), (0.05, 0.21, 0)),
            part("Knob", sphere("Red", 0.055, 8), (0.05, 0.44, 0)),
        ]),
        node("Blade", (0, 0.72, 0.34), kids=[
            part("Knife", box("Metal", 0.36, 0.1, 0.012), (0, -0.02, 0)),
            part("Edge", box("MetalDark", 0.36, 0.012, 0.014), (0, -0.07, 0)),
            part("Head", box("MachineTrim", 0.4, 0.05, 0.04), (0, 0.04, 0)),
        ]),
        part("RailLeft", box("MetalDark", 0.03, 0.3, 0.04), (-0.2, 0.6, 0.34)),
        part("RailRight", box("MetalDark", 0.03, 0.3, 0.04), (0.2, 0.6, 0.34)),
        node("Slicing", (0, 0.58, 0.22), (0, 180, 0)),
        node("Result", (0, 0.42, 0.58), kids=[
            part("Tray", box("Metal", 0.5, 0.02, 0.34)),
            part("LipFront", box("MetalDark", 0.5, 0.05, 0.02), (0, 0.025, 0.17)),
            part("LipLeft", box("MetalDark", 0.02, 0.05, 0.34), (-0.25, 0.025, 0)),
            part("LipRight", box("MetalDark", 0.02, 0.05, 0.34), (0.25, 0.025, 0)),
            part("Stand", box("MetalDark", 0.06, 0.4, 0.06), (0, -0.21, 0.05)),
        ]),
        node("Juice", (0, 0.62, 0.4), comps=[particles(
            looping=True, lifetime=0.6, speed=0.9, spread=0.5, startSize=0.035,
            startColor=(1, 0.7, 0.2, 1), rate=25, gravity=0.6, maxParticles=30, seed=4)]),
        view("IntakeView", (0, 2.3, 1.05), (0, 1.3, -0.04)),
        view("LeverView", (1.35, 1.25, 1.35), (0.15, 0.68, 0.15)),
        view("ResultView", (0, 1.2, 1.5), (0, 0.48, 0.45)),
    ]
    return node("SlicingMachine", kids=kids)


@model
def MixingPot():
    # A copper pot of staves and bands, 0.9 m across, 0.8 m high; its liquid surface lies at
    # 0.72 m. Water spins about its local Z (up); Stick's node stays at the origin (the mixer
    # is moved by its local position) and its shaft rises out of the liquid.
    staves = []
    count, radius = 14, 0.42
    width = 2 * math.pi * radius / count + 0.005
    for i in range(count):
        yaw = 360.0 * i / count
        a = math.radians(yaw)
        staves.append(part("Stave%d" % (i + 1), box("Copper" if i % 2 == 0 else "CopperLight", width, 0.74, 0.05),
                           (radius * math.sin(a), 0.43, radius * math.cos(a)), (0, yaw, 0)))
    # The bands and the floor are rings of flat pieces, each piece one side of a 14-sided
    # prism (the sides a 14-segment cylinder has): their tops inside the pot lie under the
    # liquid, hidden, and solid discs there would be drawn for nothing over the pot's opening.
    def ring(name, material, outer, inner, y, height):
        apothem = outer * math.cos(math.pi / count)
        side = 2 * outer * math.sin(math.pi / count)
        pieces = []
        for k in range(count):
            face = 2 * math.pi * (k + 0.5) / count  # the cylinder's k-th side faces this way
            middle = (apothem + inner) / 2
            pieces.append(part("%s_%d" % (name, k + 1), box(material, side, height, apothem - inner),
                               (middle * math.cos(face), y, middle * math.sin(face)),
                               (0, 90 - math.degrees(face), 0)))
        return pieces
    bands = []
    for i, y in enumerate((0.16, 0.42, 0.66)):
        # Their inner edge lies within the staves.
        bands += ring("Band%d" % (i + 1), "CopperDark", 0.468, 0.41, y, 0.055)
        for k in range(4):
            a = math.radians(45 + 90 * k)
            bands.append(part("Rivet%d_%d" % (i + 1, k + 1), sphere("CopperShine", 0.016, 6),
                              (0.47 * math.sin(a), y, 0.47 * math.cos(a))))
    # Floor, staves, bands and handles share one parent: one pot, one blob shadow (under nodes of
    # their own they cast three, stacked under the pot and laid on the ground one after another).
    return node("MixingPot", kids=ring("Floor", "CopperDark", 0.42, 0.36, 0.06, 0.12) + staves + bands + [
        part("HandleLeft", box("CopperDark", 0.06, 0.05, 0.2), (-0.49, 0.68, 0)),
        part("HandleRight", box("CopperDark", 0.06, 0.05, 0.2), (0.49, 0.68, 0)),
        node("Water", (0, 0.71, 0), (-90, 0, 0), kids=[
            part("Liquid", cylinder("Liquid", 0.4, 0.02, 24), rot=(90, 0, 0)),
        ]),
        node("Stick", kids=[
            part("Shaft", cylinder("Wood", 0.03, 0.8, 6), (0.05, 0.95, 0.0), (0, 0, -12)),
            part("Paddle", box("Wood", 0.1, 0.18, 0.025), (0.0, 0.62, 0.0), (0, 0, -12)),
            part("Knob", sphere("WoodDark", 0.045, 8), (0.133, 1.34, 0.0)),
        ]),
        node("FruitSpawn", (0, 0.95, 0)),
        node("PipetteStart", (0.16, 0.74, -0.1), kids=[]),
        node("Pipette", (0.16, 0.74, -0.1), kids=[copy("Pipette", "Body", active=False)]),
        node("Bubbles", (0, 0.73, 0), comps=[particles(
            playOnAwake=True, looping=True, lifetime=1.3, speed=0.45, spread=0.15, startSize=0.07,
            startColor=(0.85, 0.95, 1, 0.85), rate=6, maxParticles=40, radius=0.3, seed=3)]),
        view("PotView", (0, 1.95, -1.05), (0, 0.72, 0.05)),
    ])


@model
def ExperimentTable():
    # A wooden work table, 1.2 m by 0.7 m, top at 0.6 m, front towards +Z. The specimen dish
    # stands in the middle (Specimen: Start, Win, Loss looks); the pipette rig appears at its
    # holder, moves to PipettePoint and lets its drop fall onto the specimen.
    legs = [part(name, box("WoodDark", 0.07, 0.56, 0.07), (x * 0.53, 0.28, z * 0.28))
            for name, x, z in (("LegFL", -1, 1), ("LegFR", 1, 1), ("LegBL", -1, -1), ("LegBR", 1, -1))]

    def dish(kids):
        return [part("Dish", cylinder("Glass", 0.16, 0.035, 14), (0, 0.018, 0)),
                part("Soil", cylinder("Soil", 0.135, 0.012, 12), (0, 0.036, 0))] + kids

    start = dish([
        part("Seed", sphere("Bark", 0.03, 8), (0, 0.045, 0), scale=(1, 0.7, 1)),
        part("Stem", cylinder("Stem", 0.012, 0.1, 5), (0, 0.09, 0)),
        part("LeafLeft", sphere("Sprout", 0.05, 8), (-0.045, 0.14, 0), (0, 0, 30), (1, 0.25, 0.6)),
        part("LeafRight", sphere("Sprout", 0.05, 8), (0.045, 0.145, 0), (0, 0, -30), (1, 0.25, 0.6)),
    ])
    win = dish([
        part("Stem", cylinder("Stem", 0.012, 0.16, 5), (0, 0.11, 0)),
        part("LeafLeft", sphere("LeavesGolden", 0.055, 8), (-0.05, 0.16, 0), (0, 0, 30), (1, 0.25, 0.6)),
        part("LeafRight", sphere("LeavesGolden", 0.055, 8), (0.05, 0.17, 0), (0, 0, -30), (1, 0.25, 0.6)),
        copy("GoldenPear", "Pear", (0, 0.24, 0), scale=(0.35, 0.35, 0.35)),
    ])
    loss = dish([
        part("Seed", sphere("Bark", 0.03, 8), (0, 0.045, 0), scale=(1, 0.7, 1)),
        part("Stem", cylinder("Wilted", 0.012, 0.09, 5), (0.02, 0.075, 0), (0, 0, -35)),
        part("LeafLeft", sphere("Wilted", 0.045, 8), (0.055, 0.09, 0), (0, 0, -70), (1, 0.25, 0.6)),
        part("LeafRight", sphere("Wilted", 0.04, 8), (0.075, 0.06, 0.03), (0, 40, -80), (1, 0.25, 0.6)),
    ])
    tubes = []
    for i, (x, color) in enumerate(((-0.05, "Apple"), (0.0, "PipetteLiquid"), (0.05, "LeavesLight"))):
        tubes += [part("Tube%d" % (i + 1), cylinder("Glass", 0.016, 0.14, 8), (x, 0.1, 0)),
                  part("Fill%d" % (i + 1), cylinder(color, 0.012, 0.07, 8), (x, 0.065, 0))]
    return node("ExperimentTable", kids=legs + [
        part("Top", box("Wood", 1.2, 0.05, 0.7), (0, 0.575, 0)),
        part("Apron", box("WoodDark", 1.1, 0.08, 0.6), (0, 0.51, 0)),
        node("Specimen", (0, 0.6, 0.02), kids=[
            node("Start", kids=start),
            node("Win", kids=win, active=False),
            node("Loss", kids=loss, active=False),
        ]),
        node("Rack", (-0.4, 0.6, -0.15), kids=[
            part("Stand", box("WoodLight", 0.18, 0.03, 0.06), (0, 0.1, 0)),
            part("Foot", box("WoodLight", 0.2, 0.02, 0.08), (0, 0.01, 0)),
        ] + tubes),
        node("Book", (0.38, 0.6, -0.17), (0, -15, 0), kids=[
            part("Cover", box("HatBand", 0.22, 0.04, 0.28), (0, 0.02, 0)),
            part("Pages", box("Paper", 0.2, 0.03, 0.26), (0.01, 0.022, 0)),
        ]),
        node("Holder", (0.42, 0.6, 0.14), kids=[
            part("Foot", cylinder("WoodLight", 0.06, 0.02, 8), (0, 0.01, 0)),
            part("Post", cylinder("WoodLight", 0.012, 0.3, 6), (-0.05, 0.15, 0)),
            part("Clip", box("WoodLight", 0.07, 0.02, 0.02), (-0.02, 0.28, 0)),
        ]),
        node("Pipette", (0.42, 0.64, 0.14), kids=[copy("Pipette", "Body")], active=False),
        node("PipettePoint", (0, 0.84, 0.02)),
        node("DropEffect", (0, 0.7, 0.02), comps=[particles(
            burst=12, rate=0, lifetime=0.5, speed=0.6, spread=0.8, startSize=0.03,
            startColor=(0.45, 0.78, 0.92, 1), gravity=0.8, maxParticles=16, radius=0.02, seed=6)]),
        # Small bursts at the specimen, seen from the table's close view (as the cut minigame's).
        node("WinEffect", (0, 0.75, 0.02), comps=[particles(
            burst=18, rate=0, duration=0.3, lifetime=1.1, speed=0.45, spread=1.0, startSize=0.014,
            startColor=(1, 0.86, 0.35, 1), gravity=-0.1, maxParticles=24, radius=0.03, seed=8)]),
        node("LossEffect", (0, 0.72, 0.02), comps=[particles(
            burst=12, rate=0, duration=0.3, lifetime=1.3, speed=0.25, spread=0.4, startSize=0.03,
            startColor=(0.5, 0.48, 0.45, 0.8), maxParticles=16, radius=0.03, gravity=-0.05, seed=2)]),
        view("TableView", (0, 1.4, 1.15), (0, 0.78, 0.02)),
    ])


@model
def OrderBoard():
    # A notice board on two posts, 1.3 m wide, under a little roof, with three order notes
    # pinned to its front (+Z): the farm's orders.
    kids = []
    for side, x in (("Left", -0.62), ("Right", 0.62)):
        kids.append(part("Post" + side, box("WoodDark", 0.1, 1.75, 0.1), (x, 0.875, 0)))
    kids += [
        part("Board", box("Wood", 1.3, 0.86, 0.06), (0, 1.1, 0)),
        part("FrameTop", box("WoodDark", 1.36, 0.06, 0.08), (0, 1.55, 0)),
        part("FrameBottom", box("WoodDark", 1.36, 0.06, 0.08), (0, 0.65, 0)),
        part("RoofLeft", box("WoodDark", 0.78, 0.05, 0.3), (-0.34, 1.86, 0), (0, 0, 22)),
        part("RoofRight", box("WoodDark", 0.78, 0.05, 0.3), (0.34, 1.86, 0), (0, 0, -22)),
    ]
    for i, (x, y, turn) in enumerate(((-0.4, 1.12, 4), (0.0, 1.08, -3), (0.4, 1.13, 2))):
        kids.append(part("Note%d" % (i + 1), box("Paper", 0.32, 0.42, 0.012), (x, y, 0.036), (0, 0, turn), kids=[
            part("Pin", sphere("Red", 0.028, 8), (0, 0.17, 0.012)),
            part("Line1", box("WoodDark", 0.2, 0.02, 0.004), (0, 0.06, 0.008)),
            part("Line2", box("WoodDark", 0.16, 0.02, 0.004), (0, -0.01, 0.008)),
            part("Line3", box("WoodDark", 0.2, 0.02, 0.004), (0, -0.08, 0.008)),
        ]))
    return node("OrderBoard", kids=kids)


# ---- Gallery -----------------------------------------------------------------------------

GALLERY_ROWS = [
    # (z, spacing, [models]) or (z, None, [(model, x)]), front row first
    (0.0, 0.6, ["Apple", "Orange", "OrangeSliced", "OrangeSlice", "OrangeSlices", "Strawberry",
                "GoldenPear", "Cherry", "Lemon", "LemonSliced", "LemonSlice", "Blueberry", "Seedling",
                "Pipette"]),
    (1.35, 1.0, ["Secateurs", "Saw", "Basket", "FruitBox", "PlantBed", "Flowers", "Rock", "Path",
                 "BlueberryBush"]),
    (3.3, 1.65, ["Character", "Guard", "Stalk", "SlicingMachine", "MixingPot", "ExperimentTable",
                 "OrderBoard"]),
    (6.2, None, [("AppleTree", -5.3), ("OrangeTree", -3.4), ("StrawberryBush", -1.8),
                 ("GoldenPearTree", -0.2), ("Sapling", 1.65), ("BushSprout", 2.65), ("Fence", 3.95),
                 ("SwayTree", 5.75)]),
    (9.2, None, [("CherryTree", -1.9), ("LemonTree", 2.0)]),
]

# How each model stands in the gallery: (lift, rotation). Models with a front turn it to the
# camera; tools lie on the ground; hanging things hang from a stand (below).
FACE_CAMERA = euler(0, 180, 0)
GALLERY_POSE = {
    "Apple": (0.11, IDENTITY), "Orange": (0.115, IDENTITY), "OrangeSliced": (0.05, IDENTITY),
    "OrangeSlice": (0.016, IDENTITY), "OrangeSlices": (0.125, IDENTITY),
    "Strawberry": (0.15, IDENTITY), "GoldenPear": (0.11, IDENTITY), "Seedling": (0.07, IDENTITY),
    "Cherry": (0.075, IDENTITY), "Lemon": (0.16, IDENTITY), "LemonSliced": (0.05, IDENTITY),
    "LemonSlice": (0.016, IDENTITY), "Blueberry": (0.09, IDENTITY),
    "Pipette": (0.045, basis((0, -1, 0), (1, 0, 0), (0, 0, 1))),
    "Secateurs": (0.02, euler(0, 90, 0)),
    "Saw": (0.006, basis((0, 0, 1), (1, 0, 0), (0, 1, 0))),
    "Stalk": (1.0, FACE_CAMERA), "Basket": (0, IDENTITY), "FruitBox": (0, FACE_CAMERA),
    "PlantBed": (0, IDENTITY), "Flowers": (0, IDENTITY), "Rock": (0, IDENTITY), "Path": (0, IDENTITY),
    "Fence": (0, FACE_CAMERA), "MixingPot": (0, IDENTITY),
}


def gallery():
    eye = (0, 4.9, -6.2)
    objects = [
        node("Main Camera", eye, look_at(eye, (0, 0.85, 3.5)),
             comps=[{"_type": "Camera", "_fieldOfView": 40, "_farClip": 150}]),
        part("Ground", plane("Grass", 60, 60), (0, 0, 10)),
    ]
    for z, spacing, names in GALLERY_ROWS:
        for i, name in enumerate(names):
            if spacing is None:
                name, x = name
            else:
                x = (i - (len(names) - 1) / 2) * spacing
            lift, rot = GALLERY_POSE.get(name, (0, FACE_CAMERA))
            objects.append(copy(name, name, (x, lift, z), rot))
            if name == "Stalk":
                # A post and an arm to hang the stalk from, an apple at its fruit point.
                objects.append(node("StalkStand", (x, 0, z), kids=[
                    part("Post", box("WoodDark", 0.05, 1.05, 0.05), (0.3, 0.525, 0)),
                    part("Arm", box("WoodDark", 0.36, 0.04, 0.04), (0.14, 1.02, 0)),
                ]))
                objects.append(copy("Apple", "StalkApple", (x, 1.0 - 0.615, z)))
            if name == "FruitBox":
                # The box as it stands in the farm, a few fruit in it.
                for k, (fruit, dx, dz, yaw) in enumerate((("Apple", -0.18, 0.05, 20), ("Apple", 0.0, -0.08, 80),
                                                          ("Orange", 0.17, 0.06, 0))):
                    objects.append(copy(fruit, "BoxFruit%d" % (k + 1), (x + dx, 0.17, z + dz), (0, yaw, 0)))
    return {"objects": objects}


# ---- Output ------------------------------------------------------------------------------


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    for name, guid in MATERIAL_IDS.items():
        write(os.path.join(MATERIALS_DIR, name + ".asset.json"),
              json.dumps(material_document(name, guid), indent=2) + "\n")
    for name, build in MODELS.items():
        root = build()
        assert root["name"] == name, name
        write(os.path.join(MODELS_DIR, name + ".template.json"), written({"root": root}))
    write(GALLERY_FILE, written(gallery()))


if __name__ == "__main__":
    main()
