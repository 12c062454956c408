#!/usr/bin/env python3
"""Writes the shipped farm: assets/scenes/farm.scene.json, the game templates in
assets/farm/game/templates and the data assets in assets/farm/game/data.

The models come from assets/farm/models; this script places them and adds the game's
components. Identifiers are derived from the asset names, so they stay the same on every run.
Run it from anywhere: python3 assets/farm/game/make_farm.py
"""
import json
import math
import os
import random
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(os.path.dirname(HERE))
TEMPLATES = os.path.join(HERE, "templates")
DATA = os.path.join(HERE, "data")
SCENE = os.path.join(ASSETS, "scenes", "farm.scene.json")

# Set once the minigames and stations are part of the assets.
HAS_MINIGAMES = os.path.exists(os.path.join(ASSETS, "minigames", "templates", "CutMinigame.template.json"))
HAS_STATIONS = os.path.exists(os.path.join(ASSETS, "stations"))
# Set once data assets can name templates.
ASSETS_NAME_TEMPLATES = os.environ.get("FARM_TEMPLATE_FIELDS", "1") == "1"

NAMESPACE = uuid.UUID("7a1f3c9e-2b4d-4e8f-9a6b-0c1d2e3f4a5b")

# Shared providers (assets/game/providers).
CAMERA_PROVIDER = "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f01"
BUTTONS_PARENT = "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f02"
VISIBILITY_PROVIDER = "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f03"
CHARACTER_PROVIDER = "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f04"
EMOJI_PROVIDER = "5d0f3a52-7c1e-4b8a-9e61-2a7c4d9b1f05"
# Events the tutorial and the harvest rewards listen to (assets/game/events).
EVENTS = {}
for _file in sorted(os.listdir(os.path.join(ASSETS, "game", "events"))):
    with open(os.path.join(ASSETS, "game", "events", _file)) as _f:
        EVENTS[_file[: -len(".asset.json")]] = json.load(_f)["_id"]["_guid"]
MOVE_SPEED_STAT = "38e743ee-62a0-4340-a57c-874a466a3342"


def profile_stat(name):
    with open(os.path.join(ASSETS, "profile", "stats", name + ".asset.json")) as f:
        return json.load(f)["_id"]["_guid"]


with open(os.path.join(ASSETS, "profile_play", "economy", "harvest_fruit_reward.asset.json")) as _f:
    HARVEST_REWARD = json.load(_f)["_id"]["_guid"]
# The profile (assets/profile).
USER_CARRIER = "83412cd4-5bb7-482a-a366-e10c8bd904d7"
CONTENT_TABLE = "b59d8d62-0104-4971-bdb5-0dab21df3245"


def material_id(name):
    with open(os.path.join(ASSETS, "farm", "materials", name + ".asset.json")) as f:
        return json.load(f)["_id"]["_guid"]


def coins_id():
    with open(os.path.join(ASSETS, "profile", "economy", "coins.asset.json")) as f:
        return json.load(f)["_id"]["_guid"]


def gid(name):
    return str(uuid.uuid5(NAMESPACE, name))


def v3(x, y, z):
    return {"x": x, "y": y, "z": z}


def v2(x, y):
    return {"x": x, "y": y}


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def yaw(degrees):
    half = math.radians(degrees) / 2
    return {"x": 0, "y": round(math.sin(half), 7), "z": 0, "w": round(math.cos(half), 7)}


def pitch(degrees):
    half = math.radians(degrees) / 2
    return {"x": round(math.sin(half), 7), "y": 0, "z": 0, "w": round(math.cos(half), 7)}


def obj(name, components=None, children=None, position=None, rotation=None, scale=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def copy(template, name=None, position=None, rotation=None, scale=None, overrides=None):
    o = {"template": template}
    if name:
        o["name"] = name
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if overrides:
        o["overrides"] = overrides
    return o


def box_mesh(size):
    return {"kind": 1, "size": size}


def rect(size=None, anchor_min=None, anchor_max=None, pivot=None, position=None):
    c = {"_type": "RectTransform"}
    if anchor_min is not None:
        c["_anchorMin"] = anchor_min
    if anchor_max is not None:
        c["_anchorMax"] = anchor_max
    if pivot is not None:
        c["_pivot"] = pivot
    if size is not None:
        c["_sizeDelta"] = size
    if position is not None:
        c["_anchoredPosition"] = position
    return c


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


# --- data assets ----------------------------------------------------------------------------

assets = {}


def asset(file_name, type_name, fields):
    guid = gid(file_name)
    assets[file_name] = dict({"_type": type_name, "_id": {"_guid": guid}}, **fields)
    return guid


SPRITES = {name: asset("sprite_" + name.lower(), "Sprite", {"_name": name})
           for name in ["Apple", "Circle", "Heart", "Drop", "Leaf", "Tap", "Plus", "Star", "Swirl", "Coin", "Check",
                        "Basket", "Hand", "Orange", "Strawberry", "GoldenPear"]}
# The icons of the plants sold after the tutorial (drawn in game/looks).
SPRITES.update({name: asset("sprite_" + name.lower(), "Sprite", {"_name": name})
                for name in ["Cherry", "Lemon", "Blueberry"]})

SLICING = asset("slicing_refiner", "RefinerCreator", {})

FRUIT_KINDS = [
    # name, model, colour, icon, refined model
    ("Apple", "AppleView", rgba(0.86, 0.16, 0.14), "Apple", None),
    ("Orange", "OrangeView", rgba(0.98, 0.55, 0.08), "Orange", "OrangeSlicedView"),
    ("Strawberry", "StrawberryView", rgba(0.78, 0.06, 0.2), "Strawberry", None),
    ("GoldenPear", "GoldenPearView", rgba(0.96, 0.78, 0.2), "GoldenPear", None),
    ("Cherry", "CherryView", rgba(0.8, 0.05, 0.1), "Cherry", None),
    ("Lemon", "LemonView", rgba(1.0, 0.88, 0.2), "Lemon", "LemonSlicedView"),
    ("Blueberry", "BlueberryView", rgba(0.27, 0.35, 0.76), "Blueberry", None),
]

FRUIT_CREATORS = {}
for name, model, colour, icon, refined in FRUIT_KINDS:
    fields = {}
    if refined:
        method = {"_type": "CommonRefining", "_targetCreator": SLICING}
        if ASSETS_NAME_TEMPLATES:
            method["_refinedView"] = refined
        fields["_refiningMethod"] = method
    else:
        fields["_refiningMethod"] = {"_type": "NoRefining"}
    if ASSETS_NAME_TEMPLATES:
        fields["_defaultView"] = model
    fields["_viewColor"] = colour
    fields["_viewSprite"] = SPRITES[icon]
    FRUIT_CREATORS[name] = asset(name.lower() + "_creator", "FruitCreator", fields)

PLANT_KINDS = [
    # plant template, model, fruit template
    ("AppleTreePlant", "AppleTree", "AppleFruit"),
    ("OrangeTreePlant", "OrangeTree", "OrangeFruit"),
    ("StrawberryBushPlant", "StrawberryBush", "StrawberryFruit"),
    ("GoldenPearTreePlant", "GoldenPearTree", "GoldenPearFruit"),
    ("CherryTreePlant", "CherryTree", "CherryFruit"),
    ("LemonTreePlant", "LemonTree", "LemonFruit"),
    ("BlueberryBushPlant", "BlueberryBush", "BlueberryFruit"),
]
PLANT_CREATORS = {}
SNAKE = {"AppleTree": "apple_tree", "OrangeTree": "orange_tree", "StrawberryBush": "strawberry_bush", "GoldenPearTree": "golden_pear_tree"}
SNAKE.update({"CherryTree": "cherry_tree", "LemonTree": "lemon_tree", "BlueberryBush": "blueberry_bush"})
for plant, model, fruit in PLANT_KINDS:
    fields = {"_fruitTemplate": fruit} if ASSETS_NAME_TEMPLATES else {}
    PLANT_CREATORS[plant] = asset(SNAKE[model] + "_plant_creator", "PlantCreator", fields)


# The table the kept farm resolves its stored identifiers through (the crops it can make again).
FARM_CONTENT_TABLE = asset("farm_content_table", "MainContentList",
                           {"_items": list(PLANT_CREATORS.values()) + list(FRUIT_CREATORS.values())})


def recipe(file_name, fruits, result):
    fields = {"RequiredFruits": fruits}
    if ASSETS_NAME_TEMPLATES:
        fields["Result"] = result
    return asset(file_name, "Recipe", fields)


RECIPES = [
    recipe("recipe_sliced_orange_apple", [FRUIT_CREATORS["Orange"], FRUIT_CREATORS["Apple"]], "GoldenPearTreePlant"),
    recipe("recipe_strawberry_apple", [FRUIT_CREATORS["Strawberry"], FRUIT_CREATORS["Apple"]], "GoldenPearTreePlant"),
    recipe("recipe_strawberry_orange", [FRUIT_CREATORS["Strawberry"], FRUIT_CREATORS["Orange"]], "StrawberryBushPlant"),
    # The sliced lemon's mixes.
    recipe("recipe_sliced_lemon_strawberry", [FRUIT_CREATORS["Lemon"], FRUIT_CREATORS["Strawberry"]],
           "BlueberryBushPlant"),
    recipe("recipe_sliced_lemon_apple", [FRUIT_CREATORS["Lemon"], FRUIT_CREATORS["Apple"]], "CherryTreePlant"),
]
# Every recipe counts once its level is reached (the first from the start): new mixes come with
# the levels.
RECIPES_BOOK = asset("recipes_book", "RecipesBook",
                     {"Items": RECIPES, "_unlocks": gid("unlock_table"), "_everyRecipe": True})

# --- the farm level, its unlocks and the seedlings the shop sells -------------------------------

with open(os.path.join(ASSETS, "profile", "progress", "farm_levels.asset.json")) as _f:
    FARM_LEVELS = json.load(_f)["_id"]["_guid"]
EXPERIENCE = "95f9ac20-a62e-402d-8eaa-0de643cc9d21"  # assets/profile/economy/experience
# The shop's seedlings: plant template, price in coins, the text keys of its title in the shop and
# of its name in the level's notice and the next goal. A new seedling for sale is one more row
# here (and, to keep it for a level, a row of UNLOCK_ROWS).
SHOP_SEEDLINGS = [
    ("GoldenPearTreePlant", 40, "shop.seedling.golden_pear", "progress.name.golden_pear_seedling"),
    ("CherryTreePlant", 60, "plant.cherry_tree", "plant.cherry_tree"),
    ("LemonTreePlant", 80, "plant.lemon_tree", "plant.lemon_tree"),
    ("BlueberryBushPlant", 100, "plant.blueberry_bush", "plant.blueberry_bush"),
]
# The shipped upgrades the levels unlock (assets/profile/stats), with the names the level's notice
# and the next goal read (the shop's titles).
UPGRADES = {
    "regrowth": ("d6a43a00-d706-484e-97d5-bf897d59d7ac", "shop.upgrade.regrowth"),
    "guard_sleep": ("0f45b469-4ca0-4e63-ba1e-039d63b89a04", "shop.upgrade.guard_sleep"),
    "bonus_stages": ("f2830f86-9b71-4f81-b7a0-e5867eb806b0", "shop.upgrade.bonus_stages"),
    "extra_beds": ("6c43d8cf-bd77-4069-a2ad-e5f169ff4d73", "shop.upgrade.extra_beds"),
}
# What each farm level unlocks: level, the assets. An asset no row names is there from the start.
# Each level brings a plant and an upgrade: the beds first, so a new plant has somewhere to grow.
# The mixes the levels unlock, with their names.
MIXES = {
    "strawberry_apple": (gid("recipe_strawberry_apple"), "progress.name.recipe.strawberry_apple"),
    "sliced_lemon_apple": (gid("recipe_sliced_lemon_apple"), "progress.name.recipe.sliced_lemon_apple"),
    "sliced_lemon_strawberry": (gid("recipe_sliced_lemon_strawberry"), "progress.name.recipe.sliced_lemon_strawberry"),
    "strawberry_orange": (gid("recipe_strawberry_orange"), "progress.name.recipe.strawberry_orange"),
}
UNLOCK_ROWS = [
    (2, [PLANT_CREATORS["GoldenPearTreePlant"], UPGRADES["extra_beds"][0]]),
    (3, [PLANT_CREATORS["CherryTreePlant"], UPGRADES["regrowth"][0], MIXES["strawberry_apple"][0]]),
    (4, [PLANT_CREATORS["LemonTreePlant"], UPGRADES["guard_sleep"][0], MIXES["sliced_lemon_apple"][0]]),
    (5, [PLANT_CREATORS["BlueberryBushPlant"], UPGRADES["bonus_stages"][0], MIXES["sliced_lemon_strawberry"][0]]),
    (6, [MIXES["strawberry_orange"][0]]),
]
HARVEST_EXPERIENCE = 2  # experience per fruit dropped into a crate


def progress_assets():
    """The unlock table (with the names a player reads), the harvest's experience and the plant
    kinds added to the profile's content table, so that a saved inventory restores them."""
    names = [{"asset": PLANT_CREATORS[plant], "nameKey": key} for plant, _, _, key in SHOP_SEEDLINGS]
    names += [{"asset": upgrades, "nameKey": key} for upgrades, key in UPGRADES.values()]
    names += [{"asset": mix, "nameKey": key} for mix, key in MIXES.values()]
    asset("unlock_table", "UnlockTable", {
        "_levels": FARM_LEVELS,
        "_rows": [{"level": level, "assets": ids} for level, ids in UNLOCK_ROWS],
        "_names": names})
    asset("profile_content_addition", "ContentTableAddition",
          {"_table": CONTENT_TABLE, "_items": list(PLANT_CREATORS.values())})
    return asset("harvest_experience_reward", "UserRewardAsset", {
        "_userCarrier": USER_CARRIER,
        "_reward": {"_type": "CurrencyReward", "_currencyVolume": {"Currency": EXPERIENCE, "Volume": HARVEST_EXPERIENCE}}})


UNLOCKS = gid("unlock_table")
HARVEST_EXPERIENCE_REWARD = progress_assets()

# --- templates ------------------------------------------------------------------------------

templates = {}


def template(name, root):
    root["name"] = name
    templates[name] = {"root": root}


def player_character():
    """The model's parts straight under the character's root, so its animator is the one that
    "Run" and "Take" are set on (the drawn hop follows the nearest animator)."""
    with open(os.path.join(ASSETS, "farm", "models", "Character.template.json")) as f:
        model = json.load(f)["root"]
    root = "PlayerCharacter"
    components = [
        {"_type": "CharacterController", "_center": v3(0, 0.85, 0), "_radius": 0.35, "_height": 1.7},
        model["components"][0],
        {"_type": "CharacterCurrentItem", "_currentItemParent": root + "/Hand"},
        {"_type": "CharacterMovement", "_speed": 3.5, "_characterController": root + ":CharacterController"},
        {"_type": "Character", "_interactionsController": root + "/InteractionZone:CharacterInteractionsController"},
        {"_type": "CharacterAssigner", "_relatedProvider": CHARACTER_PROVIDER, "_item": root + ":Character"},
        # The walking-speed upgrade of the shop: 3.5 m/s per unit of the stat (1 at the start).
        {"_type": "MoveSpeedFromStat", "_userCarrier": USER_CARRIER, "_stat": MOVE_SPEED_STAT,
         "_movement": root + ":CharacterMovement", "_speedPerStatUnit": 3.5},
    ]
    # The trigger zone on an object of its own: the controller's own capsule also meets the
    # stations' zones, and on the same object each station would be entered (and left) twice.
    zone = obj("InteractionZone", [
        {"_type": "CapsuleCollider", "_isTrigger": True, "_center": v3(0, 0.85, 0), "_radius": 0.75,
         "_height": 1.8},
        {"_type": "CharacterInteractionsController", "_character": root + ":Character"},
    ])
    template(root, obj(root, components, model["children"] + [zone]))


def fruit_template(name, kind, refine_type=0):
    """A fruit: it falls into its box on a body of its own; the shown model (the creator's view)
    becomes its first and only child."""
    root = name
    view = {"_type": "FruitView", "_targetCreator": FRUIT_CREATORS[kind]}
    if refine_type:
        view["FruitRefineType"] = refine_type
    template(name, obj(root, [
        {"_type": "SphereCollider", "_radius": 0.12},
        {"_type": "Rigidbody", "_mass": 0.2, "_drag": 0.5, "_angularDrag": 1.0},
        view,
    ]))


def fruit_view_template(model, radius, base=None):
    """A fruit's shown model (the model's parts under a root of its own) with the body the pot
    floats: a kinematic rigid body and a collider that stays off until the fruit goes in."""
    with open(os.path.join(ASSETS, "farm", "models", model + ".template.json")) as f:
        source = json.load(f)["root"]
    name = model + "View"
    text = json.dumps(source).replace('"' + model + '/', '"' + name + '/')
    source = json.loads(text)
    components = list(source.get("components", []))
    if base:
        components.insert(0, base)
    components += [
        {"_type": "Rigidbody", "_mass": 0.2, "_drag": 1.0, "_angularDrag": 1.0, "_isKinematic": True},
        {"_type": "SphereCollider", "_enabled": False, "_radius": radius},
    ]
    template(name, obj(name, components, source.get("children", [])))


def sliced_view_template(model, radius, flesh, disc_radius):
    """A sliced look: its slices rest on a round of flesh, the mesh the pot floats."""
    fruit_view_template(model, radius, {
        "_type": "MeshRenderer", "_materials": [material_id(flesh)],
        "_mesh": {"kind": 3, "radius": disc_radius, "height": 0.03, "segments": 16}})


# Where each plant's staged rig (branch, stalks, the guard) stands in the world: on the ground
# in front of the farm's front fence, behind every view the follow camera has of the farm (it
# looks up the farm, along +Z, from above), and so far apart along X that no rig's views take in
# another. The rigs look up the farm as the camera does, so a staged move swoops back and down
# without turning round, over the fields and under no crown.
RIG_SPOTS = {
    # plant: (its slot's place, as in SLOTS below; where its rig's origin stands)
    "AppleTreePlant": ((-3.4, 5.0), (-13.0, -14.0)),
    "OrangeTreePlant": ((3.4, 5.0), (3.0, -14.0)),
    "StrawberryBushPlant": ((-3.4, 10.0), (-29.5, -14.0)),
    "GoldenPearTreePlant": ((3.4, 10.0), (19.0, -14.0)),
    # The plants sold after the tutorial, planted in the empty bed: clear of the trees and hills
    # of the countryside.
    "CherryTreePlant": ((3.4, 10.0), (35.0, -14.0)),
    "LemonTreePlant": ((3.4, 10.0), (11.0, -14.0)),
    "BlueberryBushPlant": ((3.4, 10.0), (-45.5, -14.0)),
}
PLANT_POINT_HEIGHT = 0.31  # the bed model's PlantPoint, where the plant stands


def place_rig(plant, rig):
    """Stands the rig at its spot, on the ground: the plant under its slot is turned to face the
    camera (180 degrees about Y), so the rig is turned back and its offset mirrored."""
    (sx, sz), (x, z) = RIG_SPOTS[plant]
    rig["position"] = v3(round(sx - x, 3), -PLANT_POINT_HEIGHT, round(sz - z, 3))
    rig["rotation"] = yaw(180)
    return rig


def plant_template(name, model, creator, minigame, harvested=None):
    """A plant with its harvest minigame, whose staged rig stands at its spot in RIG_SPOTS."""
    root = name
    view = {
        "_type": "PlantView",
        "_uiParentProvider": BUTTONS_PARENT,
        "_interactionIcon": SPRITES["Basket"],
        "_interactionButton": "TimerInteractionButton",
        "_creator": creator,
        "_duration": 70,
    }
    if harvested:
        view["_harvestReported"] = EVENTS[harvested]
    # The model's fruit, bare while the plant regrows.
    view["_ripeFruit"] = [root + "/Model/" + path for path in model_fruit(model)]
    children = [copy(model, "Model")]
    if minigame:
        view["_minigame"] = root + "/Minigame:" + minigame[1]
        children.append(place_rig(name, minigame[0]))
    template(name, obj(root, [
        {"_type": "BoxCollider", "_isTrigger": True, "_center": v3(0, 1, 0), "_size": v3(2.4, 2, 2.4)},
        view,
    ] + upgrade_hooks(root, minigame) + bed_rig(root, minigame), children))


def bed_rig(root, minigame):
    """The plant's staged rig stands at the spot of the bed it grows in (BED_RIG_SPOTS)."""
    if not minigame:
        return []
    return [{"_type": "RigAtBed", "_plant": root + ":PlantView", "_rig": root + "/Minigame"}]


def upgrade_hooks(root, minigame):
    """The shop's upgrades on a plant: its regrowth, its minigame's bonus stages and, for the
    push minigame, the guard's sleep follow the profile's stats."""
    hooks = [{"_type": "RegrowthFromStat", "_userCarrier": USER_CARRIER, "_stat": profile_stat("regrowth_time"),
              "_plant": root + ":PlantView"}]
    if minigame:
        game = root + "/Minigame:" + minigame[1]
        hooks.append({"_type": "BonusStagesFromStat", "_userCarrier": USER_CARRIER,
                      "_stat": profile_stat("bonus_stages"), "_minigame": game})
        if minigame[1] == "PushMinigame":
            hooks.append({"_type": "GuardSleepFromStat", "_userCarrier": USER_CARRIER,
                          "_stat": profile_stat("guard_sleep"), "_minigame": game})
    return hooks


def model_fruit(model):
    """Paths in a plant model to the fruit it shows while grown (its nodes named Fruit<N>)."""
    with open(os.path.join(ASSETS, "farm", "models", model + ".template.json")) as f:
        root = json.load(f)["root"]
    found = []

    def walk(node, path):
        for child in node.get("children", []):
            name = child.get("name", "")
            at = path + [name]
            if name.startswith("Fruit") and name[len("Fruit"):].isdigit():
                found.append("/".join(at))
            else:
                walk(child, at)

    walk(root, [])
    return found


def minigame_copy(kind, stages, fruit, side, distance=16.6):
    """The minigame's copy under its plant; `plant_template` stands it at its spot (`side` and
    `distance` only set where it stands until then)."""
    if not HAS_MINIGAMES:
        return None
    at = v3(-distance * side, 0, 0)
    # The game's result names its fruit: "minigame.result.apple" for "AppleFruit".
    result = "minigame.result." + fruit[: -len("Fruit")].lower()
    if kind == "cut":
        return (copy("CutMinigame", "Minigame", position=at, overrides={
            ":CutMinigameManger": {"_fruitTemplate": fruit, "_stageManagerTemplate": stages, "_resultKey": result}}),
            "CutMinigameManger")
    return (copy("FarmPushMinigame", "Minigame", position=at, overrides={
        ":PushMinigame": {"_fruitTemplate": fruit, "_stageManagerTemplate": stages, "_resultKey": result}}),
        "PushMinigame")


def farm_push_minigame():
    """The push minigame (the minigames' PushMinigame under its own name) with the model
    library's guard, asleep on his stump, and its saw, in place of the minigame's blocky ones."""
    if not HAS_MINIGAMES:
        return
    with open(os.path.join(ASSETS, "minigames", "templates", "PushMinigame.template.json")) as f:
        text = f.read()
    name = "FarmPushMinigame"
    root = json.loads(text.replace('"PushMinigame/', '"' + name + '/').replace('"PushMinigame:', '"' + name + ':'))["root"]
    guard = next(child for child in root["children"] if child.get("name") == "Guard")
    guard["children"] = [copy("Guard", "Model")]
    # Nearer the stalks' row than the standing guard was, so that seen from every stage's camera
    # he sits below the saw's stroke, never behind the blade.
    guard["position"] = v3(2.7, 0, 1.0)
    for component in guard["components"]:
        if component["_type"] == "GuardMotion":
            component["_body"] = name + "/Guard/Model/Body"
            component["_strike"] = name + "/Guard/Model/Body/ArmRight:Animation"
            component["_sleepAngles"] = v3(20, 0, 0)  # the model's own sleeping lean
    for component in root["components"]:
        if component["_type"] == "PushMinigame":
            component["_particleSystem"] = name + "/Guard/Model/SleepEffect:ParticleEffect"
    # The library's saw, turned over so its handle trails below as the minigame's did, its teeth
    # where the minigame's teeth were.
    saw = next(child for child in root["children"] if child.get("name") == "Saw")
    saw["children"] = [copy("Saw", "Model", position=v3(0.105, 0.1, 0), rotation={"x": 1, "y": 0, "z": 0, "w": 0})]
    for component in saw["components"]:
        if component["_type"] == "Saw":
            component["_meshRenderer"] = name + "/Saw/Model/Blade:MeshRenderer"
    template(name, root)


def golden_pear_stages():
    """The apple tree's three stalks (the minigames' CutStagesApple, spelled out under its own
    name) with golden pears hanging from them."""
    if not HAS_MINIGAMES:
        return
    with open(os.path.join(ASSETS, "minigames", "templates", "CutStagesApple.template.json")) as f:
        text = f.read()
    name = "CutStagesGoldenPear"
    root = json.loads(text.replace('"CutStagesApple', '"' + name))["root"]
    apple, pear = material_id_in("minigames", "Apple"), material_id("GoldenPear")
    for stage in root["children"]:
        for child in stage.get("children", []):
            if child["name"] == "Fruit":
                for component in child.get("components", []):
                    if component["_type"] == "MeshRenderer" and component.get("_materials") == [apple]:
                        component["_materials"] = [pear]
    template(name, root)


BONUS_STAGES = 2  # the most the more-fruit upgrade adds (assets/profile/stats/bonus_stages_upgrades)


def bonus_rig(source, bonus=BONUS_STAGES):
    """A stage rig with `bonus` more stages after its last one, along its branch, played only as
    far as the more-fruit upgrade grants them: the farm's own copy ("Farm" + the name) of a
    minigames' rig, or a farm rig itself. Each bonus stage's stretch of branch (and, where the
    stalks stand apart from the stages, its stalk) is one of the series' bonus parts."""
    if not HAS_MINIGAMES:
        return source
    if source in templates:
        name, root = source, templates[source]["root"]
    else:
        with open(os.path.join(ASSETS, "minigames", "templates", source + ".template.json")) as f:
            text = f.read()
        name = "Farm" + source
        root = json.loads(text.replace('"' + source + '/', '"' + name + '/').replace('"' + source + ':', '"' + name + ':'))["root"]
        root["name"] = name
        templates[name] = {"root": root}
    series = root["components"][0]
    stages = [c for c in root["children"] if c["name"].startswith("Stage")]
    branch = next(c for c in root["children"] if c["name"] == "Branch")
    stalks = {c["name"]: c for c in root["children"] if c["name"].startswith("Stalk")}
    last, before = stages[-1], stages[-2]
    step = last.get("position", {}).get("x", 0) - before.get("position", {}).get("x", 0)
    branch_end = branch["position"]["x"] + branch["components"][0]["_mesh"]["size"]["x"] / 2
    parts = []
    for k in range(1, bonus + 1):
        number = len(stages) + k
        stage = json.loads(json.dumps(last).replace(name + "/" + last["name"] + "/",
                                                    name + "/Stage%d/" % number))
        stage["name"] = "Stage%d" % number
        at = dict(last.get("position", v3(0, 0, 0)))
        at["x"] = round(at.get("x", 0) + step * k, 3)
        at.setdefault("y", 0)
        at.setdefault("z", 0)
        stage["position"] = at
        root["children"].append(stage)
        series["_stages"].append(name + "/Stage%d:%s" % (number, series["_stages"][-1].split(":")[1]))
        piece = json.loads(json.dumps(branch))
        piece["name"] = "Branch"
        piece["components"][0]["_mesh"]["size"]["x"] = step
        piece["position"] = v3(round(branch_end + step * (k - 0.5), 3), branch["position"]["y"], branch["position"].get("z", 0))
        kids = [piece]
        stalk = stalks.get("Stalk%d" % len(stages))
        if stalk:
            extra = json.loads(json.dumps(stalk))
            extra["name"] = "Stalk"
            extra["position"] = dict(stalk["position"], x=round(stalk["position"]["x"] + step * k, 3))
            kids.append(extra)
        root["children"].append(obj("BonusParts%d" % k, children=kids))
        parts.append(name + "/BonusParts%d" % k)
    series["_bonusStages"] = bonus
    series["_bonusParts"] = parts
    return name


def material_id_in(folder, name):
    with open(os.path.join(ASSETS, folder, "materials", name + ".asset.json")) as f:
        return json.load(f)["_id"]["_guid"]


def restaged(source, name, fruit):
    """A stage series of the minigames (`source`) under its own name, each stage's hanging fruit
    replaced by what `fruit(stage's fruit node, stalk material)` gives."""
    with open(os.path.join(ASSETS, "minigames", "templates", source + ".template.json")) as f:
        text = f.read()
    root = json.loads(text.replace('"' + source, '"' + name))["root"]
    stalk = material_id_in("minigames", "Stalk")
    for stage in root["children"]:
        kids = stage.get("children", [])
        for i, child in enumerate(kids):
            if child["name"] == "Fruit":
                kids[i] = fruit(child, stalk)
    template(name, root)


def shape_part(name, material, mesh, position, rotation=None):
    """A part drawing one of the engine's shapes (`mesh`: its kind and sizes) in `material`."""
    return obj(name, [{"_type": "MeshRenderer", "_materials": [material], "_mesh": mesh}], position=position,
               rotation=rotation)


def berry(name, material, radius, position):
    return shape_part(name, material, {"kind": 2, "radius": radius, "segments": 12}, position)


def cherry_pair(fruit, stalk):
    """Two cherries on a forked stem at the stalk's end, where the apple hung."""
    cherry = material_id("Cherry")
    stems = [shape_part("Stem" + side, stalk, {"kind": 3, "radius": 0.014, "height": 0.2, "segments": 6},
                        v3(x, 0.12, 0), {"x": 0, "y": 0, "z": round(math.sin(math.radians(turn) / 2), 7),
                                         "w": round(math.cos(math.radians(turn) / 2), 7)})
             for side, x, turn in (("Left", -0.07, -22), ("Right", 0.07, 22))]
    return obj("Fruit", position=fruit.get("position"), children=[
        berry("Left", cherry, 0.12, v3(-0.11, -0.02, 0)), berry("Right", cherry, 0.115, v3(0.11, 0.0, 0))] + stems)


def lemon_hanging(fruit, stalk):
    """A lemon where the apple hung: an oval body with a nub at each end."""
    lemon = material_id("Lemon")
    return obj("Fruit", position=fruit.get("position"), children=[
        berry("Body", lemon, 0.17, v3(0, 0, 0)),
        shape_part("Tip", lemon, {"kind": 5, "radius": 0.07, "height": 0.08, "segments": 8}, v3(0, -0.19, 0),
                   pitch(180)),
        shape_part("Top", lemon, {"kind": 5, "radius": 0.08, "height": 0.08, "segments": 8}, v3(0, 0.18, 0))])


def blueberry_bunch(fruit, stalk):
    """A bunch of blueberries where the orange hung, inside the stage's own collider."""
    blue, crown = material_id("Blueberry"), material_id("BlueberryCrown")
    spots = [(-0.1, 0.06, -0.02), (0.1, 0.07, 0.0), (0.0, -0.1, -0.03), (0.02, 0.05, -0.11)]
    kids = [berry("Berry%d" % (i + 1), blue, 0.12, v3(*at)) for i, at in enumerate(spots)]
    kids += [shape_part("Crown%d" % (i + 1), crown, {"kind": 3, "radius": 0.04, "height": 0.02, "segments": 5},
                        v3(x, y + 0.11, z)) for i, (x, y, z) in enumerate(spots) if y > 0]
    return obj("Fruit", position=fruit.get("position"), children=kids)


# The kinds the slicing machine shows otherwise than the orange: the slices through its blade and
# its line (`sliced_lemon`).
SLICER_LOOKS = []


def sliced_lemon():
    """The lemon as it leaves the slicing machine: the stations' sliced orange in the lemon's
    colours, and the machine's line naming the lemon."""
    folder = os.path.join(ASSETS, "stations", "templates")
    if not os.path.exists(os.path.join(folder, "SlicedOrange.template.json")):
        return
    with open(os.path.join(folder, "SlicedOrange.template.json")) as f:
        text = f.read()
    text = text.replace(material_id_in("stations", "StationOrangeFlesh"), material_id("LemonFlesh"))
    text = text.replace(material_id_in("stations", "StationOrangePeel"), material_id("Lemon"))
    template("SlicedLemon", json.loads(text.replace('"SlicedOrange', '"SlicedLemon'))["root"])
    SLICER_LOOKS.append({"fruit": FRUIT_CREATORS["Lemon"], "slicingFruitView": "SlicedLemon",
                         "hintKey": "slicer.hint.lemon"})


def new_plants():
    """The plants sold after the tutorial: their fruit, their minigames' stages and the plants."""
    fruit_view_template("Cherry", 0.1)
    fruit_view_template("Lemon", 0.115)
    fruit_view_template("Blueberry", 0.09)
    sliced_view_template("LemonSliced", 0.11, "LemonFlesh", 0.09)
    fruit_template("CherryFruit", "Cherry")
    fruit_template("LemonFruit", "Lemon", refine_type=1)
    fruit_template("BlueberryFruit", "Blueberry")
    sliced_lemon()
    if HAS_MINIGAMES:
        restaged("CutStagesApple", "CutStagesCherry", cherry_pair)
        restaged("CutStagesApple", "CutStagesLemon", lemon_hanging)
        restaged("PushStagesOrange", "PushStagesBlueberry", blueberry_bunch)
    plant_template("CherryTreePlant", "CherryTree", PLANT_CREATORS["CherryTreePlant"],
                   minigame_copy("cut", bonus_rig("CutStagesCherry"), "CherryFruit", 1))
    plant_template("LemonTreePlant", "LemonTree", PLANT_CREATORS["LemonTreePlant"],
                   minigame_copy("cut", bonus_rig("CutStagesLemon"), "LemonFruit", 1))
    plant_template("BlueberryBushPlant", "BlueberryBush", PLANT_CREATORS["BlueberryBushPlant"],
                   minigame_copy("push", bonus_rig("PushStagesBlueberry"), "BlueberryFruit", 1))


def slot_template():
    root = "FarmPlantSlot"
    template(root, obj(root, [
        {"_type": "BoxCollider", "_isTrigger": True, "_center": v3(0, 0.5, 0), "_size": v3(2.4, 1, 2.4)},
        {
            "_type": "PlantSlot",
            "_uiParentProvider": BUTTONS_PARENT,
            "_interactionIcon": SPRITES["Plus"],
            "_timerInteractionButton": "CommonInteractionButton",
            "_viewContainer": root + "/Bed/PlantPoint",
            "pot": root + "/Bed",
        },
        {"_type": "RigSpot"},
    ], [copy("PlantBed", "Bed")] + inventory_planting(root)))


def inventory_planting(root):
    """One button per seedling kind the shop sells, each on an object of its own beside the bed:
    it plants a seedling of that kind from the inventory, or stores a carried one at a full bed."""
    out = []
    for plant, _, _, _ in SHOP_SEEDLINGS:
        fruit = next(f for p, _, f in PLANT_KINDS if p == plant)
        name = "Bag" + plant
        out.append(obj(name, [
            {"_type": "BoxCollider", "_isTrigger": True, "_center": v3(0, 0.5, 0), "_size": v3(2.4, 1, 2.4)},
            {"_type": "InventoryPlanting", "_uiParentProvider": BUTTONS_PARENT,
             "_interactionIcon": SPRITES[fruit[: -len("Fruit")]], "_storeIcon": SPRITES["Check"],
             "_userCarrier": USER_CARRIER, "_creator": PLANT_CREATORS[plant], "_plant": plant,
             "_seedling": "GoldenPearSeedling", "_interactionButton": "CommonInteractionButton"},
        ], position=v3(1.3 * (len(out) + 1), 0, 0)))
    return out


def bought_bed_template():
    """A bed bought in the shop: the farm's slot with a lock that keeps it a fenced plot with a
    "for sale" sign (and no button) until the extra-beds upgrade reaches its index."""
    root = "FarmBoughtBed"
    slot = json.loads(json.dumps(templates["FarmPlantSlot"]["root"]).replace('"FarmPlantSlot/', '"' + root + '/'))
    wood, post = "WoodLight", "WoodDark"
    edge = 1.0  # the plot's half width, inside the slot's zone
    plot = [mesh_part("Soil", "SoilDark", box_mesh(v3(2 * edge - 0.2, 0.04, 2 * edge - 0.2)), v3(0, 0.02, 0))]
    for side, x, z, sx, sz in (("Front", 0, edge, 2 * edge, 0.08), ("Back", 0, -edge, 2 * edge, 0.08),
                               ("Left", -edge, 0, 0.08, 2 * edge), ("Right", edge, 0, 0.08, 2 * edge)):
        plot.append(mesh_part("Rail" + side, wood, box_mesh(v3(sx, 0.07, sz)), v3(x, 0.3, z)))
    for corner, x, z in (("FL", -edge, edge), ("FR", edge, edge), ("BL", -edge, -edge), ("BR", edge, -edge)):
        plot.append(mesh_part("Post" + corner, post, box_mesh(v3(0.1, 0.45, 0.1)), v3(x, 0.225, z)))
    # The sign at the plot's front corner, facing the camera (the slot is turned to face it):
    # a board on a post with a coin, the price tag a player knows.
    face = {"x": round(math.sin(math.radians(90) / 2), 7), "y": 0, "z": 0, "w": round(math.cos(math.radians(90) / 2), 7)}
    sign = [mesh_part("Post", post, box_mesh(v3(0.09, 1.2, 0.09)), v3(0, 0.6, 0)),
            mesh_part("Board", post, box_mesh(v3(0.92, 0.6, 0.06)), v3(0, 1.15, 0.05)),
            mesh_part("Face", "Paper", box_mesh(v3(0.8, 0.48, 0.02)), v3(0, 1.15, 0.085)),
            mesh_part("Coin", "Gold", cylinder_mesh(0.18, 0.03, 16), v3(0, 1.15, 0.1), face),
            mesh_part("CoinMark", "PetalYellow", cylinder_mesh(0.1, 0.032, 12), v3(0, 1.15, 0.105), face)]
    plot.append(obj("Sign", children=sign, position=v3(0.55, 0, edge + 0.12)))
    slot["components"].append({
        "_type": "BedLock", "_userCarrier": USER_CARRIER, "_upgrades": profile_stat("extra_beds_upgrades"),
        "_slot": root + ":PlantSlot", "_zone": root + ":BoxCollider",
        "_lockedLook": [root + "/ForSale"], "_boughtLook": [root + "/Bed"]})
    slot["children"].append(obj("ForSale", children=plot, active=False))
    template(root, dict(slot, name=root))


def box_template():
    root = "FarmFruitBox"
    s = 1.5  # the crate model at 1.5 times its size: 1.08 x 0.54 x 0.78 m
    w, h, d, t = 0.72 * s, 0.36 * s, 0.52 * s, 0.06
    walls = [
        obj("Floor", [{"_type": "BoxCollider", "_center": v3(0, -0.05, 0), "_size": v3(w, 0.14, d)}]),
        obj("WallFront", [{"_type": "BoxCollider", "_center": v3(0, h, -d / 2), "_size": v3(w, 2 * h, t)}]),
        obj("WallBack", [{"_type": "BoxCollider", "_center": v3(0, h, d / 2), "_size": v3(w, 2 * h, t)}]),
        obj("WallLeft", [{"_type": "BoxCollider", "_center": v3(-w / 2, h, 0), "_size": v3(t, 2 * h, d)}]),
        obj("WallRight", [{"_type": "BoxCollider", "_center": v3(w / 2, h, 0), "_size": v3(t, 2 * h, d)}]),
    ]
    template(root, obj(root, [
        {"_type": "BoxCollider", "_isTrigger": True, "_center": v3(0, 0.5, 0), "_size": v3(2.0, 1, 1.8)},
        {
            "_type": "FruitBox",
            "_uiParentProvider": BUTTONS_PARENT,
            "_interactionIcon": SPRITES["Hand"],
            "spawnPoint": root + "/Model/Spawn",
            "_interactionButton": "CommonInteractionButton",
            "_fruitDropped": EVENTS["fruit_dropped_in_box"],
        },
    ], [copy("FruitBox", "Model", scale=v3(s, s, s))] + walls))


def seedling_template():
    root = "GoldenPearSeedling"
    template(root, obj(root, [{"_type": "SeedlingView", "_plantTarget": root + "/Model"}],
                       [copy("Seedling", "Model")]))


player_character()
fruit_view_template("Apple", 0.12)
fruit_view_template("Orange", 0.125)
fruit_view_template("Strawberry", 0.105)
fruit_view_template("GoldenPear", 0.11)
sliced_view_template("OrangeSliced", 0.12, "OrangeFlesh", 0.1)
fruit_template("AppleFruit", "Apple")
fruit_template("OrangeFruit", "Orange", refine_type=1)
fruit_template("StrawberryFruit", "Strawberry")
fruit_template("GoldenPearFruit", "GoldenPear")
plant_template("AppleTreePlant", "AppleTree", PLANT_CREATORS["AppleTreePlant"],
               minigame_copy("cut", bonus_rig("CutStagesApple"), "AppleFruit", -1), "apple_tree_harvested")
plant_template("OrangeTreePlant", "OrangeTree", PLANT_CREATORS["OrangeTreePlant"],
               minigame_copy("push", bonus_rig("PushStagesOrange"), "OrangeFruit", 1), "orange_tree_harvested")
plant_template("StrawberryBushPlant", "StrawberryBush", PLANT_CREATORS["StrawberryBushPlant"],
               minigame_copy("cut", bonus_rig("CutStagesStrawberry"), "StrawberryFruit", -1, 30.0))
plant_template("GoldenPearTreePlant", "GoldenPearTree", PLANT_CREATORS["GoldenPearTreePlant"],
               minigame_copy("cut", "CutStagesGoldenPear", "GoldenPearFruit", 1, 30.0))
golden_pear_stages()
new_plants()
bonus_rig("CutStagesGoldenPear")
farm_push_minigame()
slot_template()
box_template()
seedling_template()

# --- the order board ------------------------------------------------------------------------

EXPERIENCE = "95f9ac20-a62e-402d-8eaa-0de643cc9d21"  # assets/profile/economy/experience
CROSS_SPRITE = "e6f96017-8907-42d2-aeb3-e48c32f65604"  # assets/profile_play/sprites/Cross
ORDER_WAIT_SECONDS = 8


def order_reward(file_name, coins, experience):
    """A reward an order pays: coins and farm experience, deposited into the player's wallet."""
    return asset(file_name, "UserRewardAsset", {"_userCarrier": USER_CARRIER, "_reward": {
        "_type": "UserRewardsCollection", "_rewards": [
            {"_type": "CurrencyReward", "_currencyVolume": {"Currency": coins_id(), "Volume": coins}},
            {"_type": "CurrencyReward", "_currencyVolume": {"Currency": EXPERIENCE, "Volume": experience}}]}})


def order_table():
    """What the board asks for: (asks [(fruit, sliced, count)], reward, plants needed, weight). An
    entry is drawn only while every plant it needs grows on the farm."""
    small = order_reward("order_reward_small", 20, 10)
    medium = order_reward("order_reward_medium", 35, 20)
    large = order_reward("order_reward_large", 60, 35)
    apple, orange = PLANT_CREATORS["AppleTreePlant"], PLANT_CREATORS["OrangeTreePlant"]
    strawberry, pear = PLANT_CREATORS["StrawberryBushPlant"], PLANT_CREATORS["GoldenPearTreePlant"]
    entries = [
        ([("Apple", False, 2)], small, [apple], 4),
        ([("Orange", False, 2)], small, [orange], 3),
        ([("Orange", True, 1)], small, [orange], 3),
        ([("Apple", False, 1), ("Orange", False, 1)], small, [apple, orange], 3),
        ([("Apple", False, 3)], medium, [apple], 2),
        ([("Strawberry", False, 2)], medium, [strawberry], 2),
        ([("Apple", False, 1), ("Orange", True, 1)], medium, [apple, orange], 2),
        ([("GoldenPear", False, 1)], medium, [pear], 2),
        ([("Apple", False, 1), ("Orange", True, 1), ("Strawberry", False, 1)], large, [apple, orange, strawberry], 1),
        ([("GoldenPear", False, 2), ("Apple", False, 1)], large, [pear, apple], 1),
    ]
    return asset("order_table", "OrderTable", {"_waitSeconds": ORDER_WAIT_SECONDS, "_entries": [
        {"asks": [{"fruit": FRUIT_CREATORS[fruit], "sliced": sliced, "count": count} for fruit, sliced, count in asks],
         "reward": reward, "needs": needs, "weight": weight} for asks, reward, needs, weight in entries]})


def order_board_template():
    """The board by the gate: the model library's notice board, solid, with the zone in front
    of it where its button shows."""
    name = "FarmOrderBoard"
    icon = asset("sprite_clipboard", "Sprite", {"_name": "Clipboard"})
    template(name, obj(name, [
        {"_type": "BoxCollider", "_isTrigger": True, "_center": v3(0, 0.5, 0.6), "_size": v3(2.4, 1, 2.2)},
        {"_type": "OrderBoard", "_uiParentProvider": BUTTONS_PARENT, "_interactionIcon": icon,
         "_interactionButton": "CommonInteractionButton", "_table": ORDER_TABLE},
    ], [copy("OrderBoard", "Model"),
        obj("Body", [{"_type": "BoxCollider", "_center": v3(0, 0.9, 0), "_size": v3(1.4, 1.8, 0.3)}])]))
    return name


def order_panel_template():
    """The board's panel, in the shop's style: a card with a row per order (what it asks and
    what it pays, or the wait for the next), a close button and a message line."""
    name = "OrderBoardPanel"
    ink, grey = rgba(0.16, 0.17, 0.2), rgba(0.42, 0.42, 0.46)
    top = {"anchor_min": v2(0.5, 1), "anchor_max": v2(0.5, 1), "pivot": v2(0.5, 1)}
    top_left = {"anchor_min": v2(0, 1), "anchor_max": v2(0, 1), "pivot": v2(0, 1)}

    def label(size, font, color, alignment=1, key=None, **where):
        parts = [rect(size=size, **where), {"_type": "TextLabel", "_color": color, "_fontSize": font,
                                             "_alignment": alignment}]
        if key is not None:
            parts.append({"_type": "LocalizedLabel", "_key": key} if key else {"_type": "LocalizedLabel"})
        return parts

    def item(k):
        return obj("Item%d" % k, [rect(size=v2(190, 200), position=v2((k - 1) * 195, 0), **top_left)], [
            obj("Icon", [rect(size=v2(100, 100), position=v2(0, -6), **top),
                         {"_type": "Image", "_color": rgba(1, 1, 1)}]),
            obj("Count", label(v2(190, 56), 46, ink, position=v2(0, -110), **top)),
            obj("Sliced", label(v2(190, 40), 28, rgba(0.86, 0.45, 0.12), key="orders.sliced",
                                position=v2(0, -162), **top)),
        ])

    def row(i):
        reward = obj("Reward", [rect(size=v2(250, 200), anchor_min=v2(1, 0.5), anchor_max=v2(1, 0.5),
                                     pivot=v2(1, 0.5), position=v2(-20, 0))], [
            obj("CoinIcon", [rect(size=v2(64, 64), position=v2(10, -18), **top_left),
                             {"_type": "Image", "_color": rgba(1, 0.78, 0.2), "_sprite": SPRITES["Coin"]}]),
            obj("Coins", label(v2(160, 70), 52, ink, 0, position=v2(86, -15), **top_left)),
            obj("XpIcon", [rect(size=v2(64, 64), position=v2(10, -118), **top_left),
                           {"_type": "Image", "_color": rgba(0.32, 0.56, 0.94), "_sprite": SPRITES["Star"]}]),
            obj("Experience", label(v2(160, 70), 52, ink, 0, position=v2(86, -115), **top_left)),
        ])
        items = obj("Items", label(v2(585, 200), 46, grey, 0, key="", position=v2(24, -10), **top_left),
                    [item(k) for k in (1, 2, 3)])
        return obj("Order%d" % i, [rect(size=v2(880, 220), position=v2(0, -160 - (i - 1) * 240), **top),
                                   {"_type": "RoundedImage", "_color": rgba(1, 1, 1), "_cornerRadius": 32}],
                   [items, reward])

    close = obj("Close", [rect(size=v2(130, 130), anchor_min=v2(1, 1), anchor_max=v2(1, 1), pivot=v2(1, 1),
                               position=v2(-30, -30)),
                          {"_type": "RoundedImage", "_color": rgba(0.86, 0.33, 0.27), "_cornerRadius": 65},
                          {"_type": "Button", "_onClick": [{"target": name + ":OrderBoardPanel", "action": "Close"}]}],
                [obj("Icon", [rect(size=v2(64, 64)), {"_type": "Image", "_color": rgba(1, 1, 1), "_sprite": CROSS_SPRITE}])])
    card = obj("Card", [rect(size=v2(960, 1000)),
                        {"_type": "RoundedImage", "_color": rgba(0.98, 0.95, 0.88), "_cornerRadius": 48},
                        {"_type": "UiGroup", "_blocksInput": True}], [
        obj("Title", label(v2(620, 110), 80, ink, key="orders.title", position=v2(0, -30), **top)),
        close] + [row(i) for i in (1, 2, 3)] + [
        obj("Message", label(v2(880, 100), 46, rgba(0.78, 0.2, 0.15), key="", anchor_min=v2(0.5, 0),
                             anchor_max=v2(0.5, 0), pivot=v2(0.5, 0), position=v2(0, 25)))])
    panel = obj("Panel", [rect(size=v2(0, 0), anchor_min=v2(0, 0), anchor_max=v2(1, 1)), {"_type": "UiGroup"},
                          {"_type": "Image", "_color": rgba(0, 0, 0, 0.45)},
                          {"_type": "Button", "_onClick": [{"target": name + ":OrderBoardPanel", "action": "Close"}]}],
                [card])
    cards = name + "/Panel/Card/"
    template(name, obj(name, [
        rect(size=v2(0, 0), anchor_min=v2(0, 0), anchor_max=v2(1, 1)),
        {"_type": "OrderBoardPanel", "_panel": name + "/Panel",
         "_rows": [cards + "Order%d" % i for i in (1, 2, 3)],
         "_message": cards + "Message:LocalizedLabel", "_coins": coins_id(), "_experience": EXPERIENCE},
    ], [panel]))
    return name


ORDER_TABLE = order_table()
ORDER_BOARD_AT = (-3.6, -0.6)


def order_board():
    """The board by the gate, left of the path, its panel on the screen."""
    board = order_board_template()
    return copy(board, "OrderBoard", position=v3(ORDER_BOARD_AT[0], 0, ORDER_BOARD_AT[1]), rotation=FACE,
                overrides={":OrderBoard": {"_panel": "Canvas/OrderBoardPanel:OrderBoardPanel"}})


def order_panel():
    return copy(order_panel_template(), "OrderBoardPanel",
                overrides={":OrderBoardPanel": {"_board": "OrderBoard:OrderBoard"}})


# --- the scene ------------------------------------------------------------------------------

# Layout, in metres: the character starts at the origin looking up the path (+Z); the follow
# camera looks along +Z from behind. Stations face the camera (turned 180 degrees about Y).
FACE = yaw(180)
SLOTS = [
    # name, slot position, box position, default plant
    ("AppleSlot", (-3.4, 5.0), (-1.6, 3.6), "AppleTreePlant"),
    ("OrangeSlot", (3.4, 5.0), (1.6, 3.6), "OrangeTreePlant"),
    ("StrawberrySlot", (-3.4, 10.0), (-1.6, 8.6), "StrawberryBushPlant"),
    ("EmptySlot", (3.4, 10.0), (1.6, 8.6), None),
]
# The beds bought in the shop, in the order they are sold (bed i is usable at the extra-beds
# upgrade's level i): a column each side beyond the first beds, their crates between.
BOUGHT_BEDS = [
    # name, slot position, box position
    ("ExtraSlot1", (-7.8, 5.0), (-5.6, 3.6)),
    ("ExtraSlot2", (7.8, 5.0), (5.6, 3.6)),
    ("ExtraSlot3", (-7.8, 10.0), (-5.6, 8.6)),
    ("ExtraSlot4", (7.8, 10.0), (5.6, 8.6)),
]
# Where the staged rig of a plant in each bed stands: the first beds' plants keep their
# RIG_SPOTS, the bought beds' spots continue the row outwards, 16 m apart.
BED_RIG_SPOTS = {
    "AppleSlot": RIG_SPOTS["AppleTreePlant"][1], "OrangeSlot": RIG_SPOTS["OrangeTreePlant"][1],
    "StrawberrySlot": RIG_SPOTS["StrawberryBushPlant"][1], "EmptySlot": RIG_SPOTS["GoldenPearTreePlant"][1],
    "ExtraSlot1": (-45.5, -14.0), "ExtraSlot2": (35.0, -14.0), "ExtraSlot3": (-61.5, -14.0), "ExtraSlot4": (51.0, -14.0),
}
SLICER_AT = (-3.0, 14.2)
POT_AT = (0.0, 15.4)
TABLE_AT = (3.0, 14.2)
FARM_X = 10.0  # fences at x = +-10, room for the bought beds
FARM_Z0, FARM_Z1 = -3.0, 18.0


def mesh_part(name, material, mesh, position, rotation=None, scale=None):
    return obj(name, [{"_type": "MeshRenderer", "_materials": [material_id(material)], "_mesh": mesh}],
               position=position, rotation=rotation, scale=scale)


def sphere_mesh(radius, segments=10):
    return {"kind": 2, "radius": radius, "segments": segments}


def cylinder_mesh(radius, height, segments=10):
    return {"kind": 3, "radius": radius, "height": height, "segments": segments}


def cone_mesh(radius, height, segments=8):
    return {"kind": 5, "radius": radius, "height": height, "segments": segments}


def plane_mesh(sx, sz):
    return {"kind": 6, "size": v3(sx, 1, sz)}


def gate():
    """The farm's gate where the path meets the front fence: two tall posts, a crossbar and two
    closed wings (fence segments between the posts)."""
    parts = []
    for side, x in (("Left", -2.0), ("Right", 2.0)):
        parts.append(mesh_part("Post" + side, "WoodDark", box_mesh(v3(0.16, 1.3, 0.16)), v3(x, 0.65, 0)))
        parts.append(mesh_part("Cap" + side, "WoodLight", cone_mesh(0.12, 0.14, 4), v3(x, 1.37, 0), yaw(45)))
    parts.append(mesh_part("Bar", "WoodDark", box_mesh(v3(4.16, 0.12, 0.1)), v3(0, 1.22, 0)))
    wings = [copy("Fence", "Wing%s" % side, position=v3(x, 0, 0)) for side, x in (("Left", -1.0), ("Right", 1.0))]
    # A cross brace on each wing, so the gap reads as a closed gate.
    for side, x, turn in (("Left", -1.0, 16), ("Right", 1.0, -16)):
        parts.append(mesh_part("Brace" + side, "WoodLight", box_mesh(v3(1.9, 0.07, 0.04)), v3(x, 0.42, -0.04),
                               {"x": 0, "y": 0, "z": round(math.sin(math.radians(turn) / 2), 7),
                                "w": round(math.cos(math.radians(turn) / 2), 7)}))
    return obj("Gate", children=parts + wings, position=v3(0, 0, FARM_Z0))


def countryside():
    """What lies beyond the fences, so that no view of the farm ends in the void: fields, rows of
    trees and a ring of hills, all far enough out to cast no shadows of their own."""
    rng = random.Random(11)
    out = []
    # Fields: striped patches of crops outside the fences.
    fields = []
    for i, (x, z, sx, sz, crops) in enumerate([
            (-15, -10, 10, 9, ("FieldWheat", "FieldGreen")), (15.5, -10, 11, 8, ("FieldGreen", "GrassDark")),
            (-15, 28, 14, 9, ("FieldGreen", "FieldWheat")), (14, 29, 12, 10, ("FieldWheat", "GrassDark")),
            (0, -9.5, 14, 7, ("GrassDark", "FieldGreen")), (-24, -2, 8, 14, ("FieldWheat", "FieldGreen")),
            (24, 0, 8, 14, ("FieldGreen", "FieldWheat"))]):
        stripes = int(sx)
        width = sx / stripes
        kids = [mesh_part("Row%d" % (k + 1), crops[k % 2], plane_mesh(width, sz),
                          v3(round(-sx / 2 + width * (k + 0.5), 3), 0, 0)) for k in range(stripes)]
        fields.append(obj("Field%d" % (i + 1), children=kids, position=v3(x, 0.015, z)))
    out.append(obj("Fields", children=fields))
    # Trees in loose rows round the farm, clear of the minigames' staged rigs beside it.
    trees = []
    spots = []
    for k in range(14):
        spots.append((-44 + k * 6.5 + rng.uniform(-1.5, 1.5), 34 + rng.uniform(-2, 3)))
        spots.append((-44 + k * 6.5 + rng.uniform(-1.5, 1.5), -22 + rng.uniform(-3, 2)))
    for k in range(2, 8):  # clear of the staged rigs' row at z -14
        for x in (-56, 56):
            spots.append((x + rng.uniform(-3, 3), -14 + k * 6 + rng.uniform(-1.5, 1.5)))
    for i, (x, z) in enumerate(spots):
        height = rng.uniform(3.2, 5.0)
        leaves = "FarLeaves" if i % 3 else "FarLeavesLight"
        if i % 2:
            crown = mesh_part("Crown", leaves, sphere_mesh(height * 0.32, 8), v3(0, height * 0.7, 0))
        else:
            crown = mesh_part("Crown", leaves, cone_mesh(height * 0.3, height * 0.8, 8), v3(0, height * 0.6, 0))
        trees.append(obj("Tree%d" % (i + 1), children=[
            mesh_part("Trunk", "FarBark", cylinder_mesh(0.18, height * 0.45, 6), v3(0, height * 0.22, 0)), crown],
            position=v3(round(x, 2), 0, round(z, 2))))
    out.append(obj("FarTrees", children=trees))
    # Hills all round, the horizon of every view.
    hills = []
    for i in range(16):
        angle = math.radians(i * 360 / 16 + rng.uniform(-8, 8))
        distance = rng.uniform(90, 102)  # beyond the outermost staged rigs
        radius = rng.uniform(22, 28)
        hills.append(mesh_part("Hill%d" % (i + 1), "Hill" if i % 2 else "HillDark", sphere_mesh(radius, 14),
                               v3(round(distance * math.sin(angle), 2), -radius * 0.1, round(8 + distance * math.cos(angle), 2)),
                               scale=v3(1, round(rng.uniform(0.3, 0.42), 3), 1)))
    out.append(obj("Hills", children=hills))
    return obj("Countryside", children=out)


def world():
    children = [obj("Ground", [
        {"_type": "MeshRenderer", "_materials": [material_id("Grass")], "_mesh": {"kind": 6, "size": v3(320, 1, 320)}},
        {"_type": "PlaneCollider"},
    ], position=v3(0, 0, 8))]
    # The path up the middle and a branch to each side row.
    tiles = []
    for z in range(-2, 16):
        tiles.append(copy("Path", "Tile%d" % len(tiles), position=v3(0, 0.0, z + 0.5)))
    for z in (4, 9, 14):
        for x in (-2, -1, 1, 2):
            tiles.append(copy("Path", "Tile%d" % len(tiles), position=v3(x, 0.0, z + 0.5)))
    children.append(obj("Path", children=tiles))
    # Fences round the farm; the path ends at the closed gate in the front fence.
    fences = []

    def fence(x, z, turned):
        fences.append(copy("Fence", "Fence%d" % len(fences), position=v3(x, 0, z), rotation=yaw(90) if turned else None,
                           overrides=None))

    for i in range(int(FARM_X)):
        x = -FARM_X + 1 + 2 * i
        fence(x, FARM_Z1, False)
        if abs(x) > 1.5:
            fence(x, FARM_Z0, False)
    z = FARM_Z0 + 1
    while z < FARM_Z1:
        fence(-FARM_X, z, True)
        fence(FARM_X, z, True)
        z += 2
    fence_colliders = [
        obj("Left", [{"_type": "BoxCollider", "_center": v3(-FARM_X, 0.5, (FARM_Z0 + FARM_Z1) / 2),
                      "_size": v3(0.3, 1, FARM_Z1 - FARM_Z0)}]),
        obj("Right", [{"_type": "BoxCollider", "_center": v3(FARM_X, 0.5, (FARM_Z0 + FARM_Z1) / 2),
                       "_size": v3(0.3, 1, FARM_Z1 - FARM_Z0)}]),
        obj("Back", [{"_type": "BoxCollider", "_center": v3(0, 0.5, FARM_Z1), "_size": v3(2 * FARM_X, 1, 0.3)}]),
        obj("FrontLeft", [{"_type": "BoxCollider", "_center": v3(-(FARM_X + 1) / 2, 0.5, FARM_Z0),
                           "_size": v3(FARM_X - 1, 1, 0.3)}]),
        obj("FrontRight", [{"_type": "BoxCollider", "_center": v3((FARM_X + 1) / 2, 0.5, FARM_Z0),
                            "_size": v3(FARM_X - 1, 1, 0.3)}]),
        obj("Gate", [{"_type": "BoxCollider", "_center": v3(0, 0.5, FARM_Z0), "_size": v3(2.4, 1, 0.3)}]),
    ]
    children.append(obj("Fences", children=fences + [gate(), obj("Colliders", children=fence_colliders)]))
    # Decoration outside the fences.
    deco = [copy("Rock", "Rock1", position=v3(-5.0, 0, -1.8)), copy("Flowers", "Flowers1", position=v3(5.0, 0, -1.6)),
            copy("Flowers", "Flowers2", position=v3(-5.2, 0, 12.5)), copy("Flowers", "Flowers3", position=v3(5.2, 0, 12.5)),
            copy("Rock", "Rock2", position=v3(5.0, 0, 17.0)), copy("Basket", "Basket", position=v3(-5.0, 0, 17.0)),
            # Baskets of the harvest by the slicing machine and the table, and outside the gate.
            copy("Basket", "Basket2", position=v3(-4.6, 0, 15.6), rotation=yaw(30)),
            copy("Basket", "Basket3", position=v3(4.6, 0, 15.6), rotation=yaw(-20)),
            copy("Basket", "Basket4", position=v3(-2.9, 0, -3.9), rotation=yaw(10))]
    children.append(obj("Decoration", children=deco))
    trees = []
    for i, (x, z) in enumerate([(-12, 0), (12, 1), (-12.5, 6), (12.5, 7), (-12, 12), (12, 13), (-6, 20.5), (-1.5, 21),
                                (3, 20.5), (7.5, 19.5)]):
        trees.append(copy("SwayTree", "SwayTree%d" % (i + 1), position=v3(x, 0, z)))
    children.append(obj("SwayTrees", [{
        "_type": "TreeSwinger",
        "swingSpeedX": 1.1, "swingSpeedRandomnessX": 0.3,
        "swingSpeedY": 0.6, "swingSpeedRandomnessY": 0.2,
        "swingMaxAngleX": 3, "swingMaxAngleRandomnessX": 1,
        "swingMaxAngleY": 4, "swingMaxAngleRandomnessY": 2,
        "direction": 90, "directionRandomness": 30,
        "enableYAxisSwinging": False,
    }], trees))
    children.append(countryside())
    return obj("World", children=children)


def stations():
    """The stations stand at the top of the scene under their own names (the tutorial names
    them so): AppleSlot and AppleBox, ..., SlicingMachine, Pot, ExperimentTable."""
    out = []
    for name, (sx, sz), (bx, bz), plant in SLOTS:
        box = name.replace("Slot", "Box")
        # The slot's name in the kept farm: stable across builds, never renamed.
        overrides = {":PlantSlot": {"_fruitBox": box + ":FruitBox", "_slotId": name},
                     ":RigSpot": {"_position": v3(BED_RIG_SPOTS[name][0], 0, BED_RIG_SPOTS[name][1])}}
        if plant:
            overrides[":PlantSlot"]["_defaultPlant"] = plant
        else:
            overrides[":PlantSlot"]["_planted"] = EVENTS["seedling_planted"]
        out.append(copy("FarmPlantSlot", name, position=v3(sx, 0, sz), rotation=FACE, overrides=overrides))
        box_overrides = {":FruitBox": {"_fruitTaken": EVENTS["apple_box_fruit_taken"]}} if name == "AppleSlot" else None
        out.append(copy("FarmFruitBox", box, position=v3(bx, 0, bz), rotation=FACE, overrides=box_overrides))
    out += bought_beds()
    out += station_placeholders()
    out.append(order_board())
    # The tutorial's first step: the character has come near the apple tree.
    ax, az = SLOTS[0][1]
    out.append(obj("AppleSlotArrival", [{"_type": "ArrivalEvent", "_characterProvider": CHARACTER_PROVIDER,
                                         "_radius": 2.5, "_event": EVENTS["tutorial_reached_apple_tree"]}],
                   position=v3(ax, 0, az)))
    # Every fruit dropped into a box pays the harvest reward.
    out.append(obj("HarvestRewards", [{"_type": "ScriptableEventListener", "_event": EVENTS["fruit_dropped_in_box"],
                                       "_handler": [{"_asset": HARVEST_REWARD, "_action": "ApplyToCurrentUser"}]}]))
    return out


def bought_beds():
    """The beds sold in the shop, each with its crate (shown once the bed is bought) and its
    stable name in the kept farm."""
    bought_bed_template()
    out = []
    for index, (name, (sx, sz), (bx, bz)) in enumerate(BOUGHT_BEDS):
        box = name.replace("Slot", "Box")
        out.append(copy("FarmBoughtBed", name, position=v3(sx, 0, sz), rotation=FACE, overrides={
            ":PlantSlot": {"_fruitBox": box + ":FruitBox", "_slotId": name},
            # The bed, its crate and its seedling buttons (zones of their own) come with the purchase.
            ":BedLock": {"_bedIndex": index + 1, "_boughtLook": [name + "/Bed", box] +
                         [name + "/Bag" + plant for plant, _, _, _ in SHOP_SEEDLINGS]},
            ":RigSpot": {"_position": v3(BED_RIG_SPOTS[name][0], 0, BED_RIG_SPOTS[name][1])}}))
        out.append(copy("FarmFruitBox", box, position=v3(bx, 0, bz), rotation=FACE))
    return out


def station_template(component):
    """The stations' template (assets/stations/templates) whose root carries `component`, or
    None while the stations are not part of the assets."""
    folder = os.path.join(ASSETS, "stations", "templates")
    if not os.path.isdir(folder):
        return None
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".template.json"):
            continue
        with open(os.path.join(folder, file_name)) as f:
            root = json.load(f)["root"]
        if any(c.get("_type") == component for c in root.get("components", [])):
            return file_name[: -len(".template.json")]
    return None


def station_root(file_name, name):
    """A station template's root (assets/stations/templates) under a new name, its own paths
    renamed with it."""
    with open(os.path.join(ASSETS, "stations", "templates", file_name + ".template.json")) as f:
        text = f.read()
    text = text.replace('"' + file_name + '/', '"' + name + '/').replace('"' + file_name + ':', '"' + name + ':')
    return json.loads(text)["root"]


def station_child(root, name):
    return next(child for child in root.get("children", []) if child.get("name") == name)


def station_component(root, type_name):
    return next(c for c in root["components"] if c["_type"] == type_name)


def farm_slicer(station):
    """The slicing machine as the farm shows it: the station's components on the model
    library's teal machine (`Model`), whose named parts it drives. The fruit drops into the
    funnel and rests in its mouth, in sight of the intake view; the slices land on the tray."""
    name = "FarmSlicingMachine"
    root = station_root(station, name)
    machine = station_component(root, "SlicingMachine")
    model = name + "/Model/"
    machine.update({
        "spawnFruitPosition": model + "Funnel/Intake",
        "startPosition": model + "IntakeView",
        "mainPosition": model + "LeverView",
        "finishPosition": model + "ResultView",
        "slicingPosition": model + "Slicing",
        "lever": model + "Lever",
        "particleSystem": model + "Juice:ParticleEffect",
        "audioSource": name + "/Sound:AudioSource",
    })
    collider = station_component(root, "BoxCollider")
    collider.update({"_center": v3(0, 0.5, 0), "_size": v3(0.9, 1.0, 0.7)})
    mouth = 1.01 + 0.4425  # the top of the funnel's mouth (Funnel, Mouth)
    catch = [obj("Mouth", [{"_type": "BoxCollider", "_center": v3(0, mouth - 0.02, -0.04),
                            "_size": v3(0.4, 0.04, 0.4)}])]
    for side, x, z, sx, sz in (("Left", -0.17, -0.04, 0.04, 0.4), ("Right", 0.17, -0.04, 0.04, 0.4),
                               ("Front", 0, 0.13, 0.4, 0.04), ("Back", 0, -0.21, 0.4, 0.04)):
        catch.append(obj("Mouth" + side, [{"_type": "BoxCollider", "_center": v3(x, mouth + 0.1, z),
                                           "_size": v3(sx, 0.2, sz)}]))
    catch.append(obj("Tray", [{"_type": "BoxCollider", "_center": v3(0, 0.42, 0.58), "_size": v3(0.5, 0.03, 0.34)}]))
    children = [copy("SlicingMachine", "Model"), station_child(root, "Sound"), obj("Colliders", children=catch)]
    template(name, obj(name, root["components"], children))
    return name


def farm_table(station):
    """The experiment table as the farm shows it: the station's components on the model
    library's table with its book, rack and pipette holder (`Model`). The pipette rig stands at
    the holder, hidden until the experiment shows it."""
    name = "FarmExperimentTable"
    root = station_root(station, name)
    table = station_component(root, "Experemental")
    model = name + "/Model/"
    table.update({
        "pipette": name + "/Pipette:Pipette",
        "point": model + "TableView",
        "pipettePoint": model + "PipettePoint",
        "dropEffect": model + "DropEffect:ParticleEffect",
        "winEffect": model + "WinEffect:ParticleEffect",
        "losEffect": model + "LossEffect:ParticleEffect",
        "start": model + "Specimen/Start",
        "win": model + "Specimen/Win",
        "los": model + "Specimen/Loss",
        "audioSource": name + "/Sound:AudioSource",
        "_particleDrops": [model + "DropEffect:ParticleEffect"],
    })
    collider = station_component(root, "BoxCollider")
    collider.update({"_center": v3(0, 0.33, 0), "_size": v3(1.2, 0.66, 0.7)})
    body = name + "/Pipette/Body/"
    rig = obj("Pipette", [{"_type": "Pipette", "water": body + "Water",
                           "_waterRenderer": body + "Water/Liquid:MeshRenderer",
                           "_water1Renderer": body + "Liquid1:MeshRenderer",
                           "_dropRenderer": body + "DropPoint/Drop:MeshRenderer",
                           "pipette": name + "/Pipette/Body", "drop": body + "DropPoint/Drop"}],
              [copy("Pipette", "Body")], position=model_point("ExperimentTable", "Pipette"), active=False)
    template(name, obj(name, root["components"], [copy("ExperimentTable", "Model"), rig, station_child(root, "Sound")]))
    return name


def farm_pot(station):
    """The mixing pot as the farm shows it: the station's components on the model library's
    copper pot (`Model`): its liquid, its stirring stick, its view; the pot's pipette rig
    stands where the pipette dips in, its body hidden until it draws the liquid."""
    name = "FarmMixingPot"
    root = station_root(station, name)
    pot = station_component(root, "PotMinigame")
    model = name + "/Model/"
    pot.update({
        "position": model + "PotView",
        "mixer": model + "Stick",
        "meshRenderer": model + "Water/Liquid:MeshRenderer",
        "water": model + "Water",
        "pipette": name + "/Pipette:Pipette",
        "pipetteStartPosition": model + "PipetteStart",
        "fruitSpawnPosition": model + "FruitSpawn",
        "audioSource": name + "/Sound:AudioSource",
    })
    body = name + "/Pipette/Body/"
    rig = obj("Pipette", [{"_type": "Pipette", "water": body + "Water",
                           "_waterRenderer": body + "Water/Liquid:MeshRenderer",
                           "_water1Renderer": body + "Liquid1:MeshRenderer",
                           "_dropRenderer": body + "DropPoint/Drop:MeshRenderer",
                           "pipette": name + "/Pipette/Body", "drop": body + "DropPoint/Drop"}],
              [dict(copy("Pipette", "Body"), active=False)], position=model_point("MixingPot", "Pipette"))
    template(name, obj(name, root["components"], [copy("MixingPot", "Model"), rig, station_child(root, "Sound")]))
    return name


def model_point(model, child):
    """Where a model's named child stands in the model."""
    with open(os.path.join(ASSETS, "farm", "models", model + ".template.json")) as f:
        root = json.load(f)["root"]
    position = next(c for c in root["children"] if c.get("name") == child).get("position", {})
    return v3(position.get("x", 0), position.get("y", 0), position.get("z", 0))


def station_placeholders():
    """The slicing machine, the pot and the experiment table where they stand: the stations'
    components on the model library's models once the stations are part of the assets, the
    bare models until then."""
    camera_follow = "Main Camera:CameraMovement"
    slicer = station_template("SlicingMachine")
    pot = station_template("PotController")
    table = station_template("Experemental")
    out = []
    if slicer:
        out.append(copy(farm_slicer(slicer), "SlicingMachine", position=v3(SLICER_AT[0], 0, SLICER_AT[1]),
                        rotation=FACE,
                        overrides={":SlicingMachine": {"cameraMovement": camera_follow, "FruitRefineType": 1,
                                                       "_looks": SLICER_LOOKS}}))
    else:
        out.append(copy("SlicingMachine", "SlicingMachine", position=v3(SLICER_AT[0], 0, SLICER_AT[1]), rotation=FACE))
    if pot:
        out.append(copy(farm_pot(pot), "Pot", position=v3(POT_AT[0], 0, POT_AT[1]), rotation=FACE,
                        overrides={":PotMinigame": {"RecipesBook": RECIPES_BOOK}}))
    else:
        out.append(copy("MixingPot", "Pot", position=v3(POT_AT[0], 0, POT_AT[1]), rotation=FACE))
    if table:
        out.append(copy(farm_table(table), "ExperimentTable", position=v3(TABLE_AT[0], 0, TABLE_AT[1]),
                        rotation=FACE,
                        overrides={":Experemental": {"cameraMovement": camera_follow,
                                                     "seedlingView": "GoldenPearSeedling",
                                                     "finishPlant": "GoldenPearTreePlant"}}))
    else:
        out.append(copy("ExperimentTable", "ExperimentTable", position=v3(TABLE_AT[0], 0, TABLE_AT[1]), rotation=FACE))
    return out


def pot_panel():
    """The stations' screen pieces: the pot's panel, the line a staged station shows, and the
    coins that rise from a crate to the balance."""
    panel = station_template("PotMinigameUi")
    hint = station_template("StationHint")
    coins = station_template("CoinPopups")
    out = [copy(panel, "PotPanel")] if panel else []
    if hint:
        out.append(copy(hint, "StationHintPanel"))
    if coins:
        out.append(copy(coins, "CoinPopups", overrides={":CoinPopups": {
            "_reward": HARVEST_REWARD, "_target": "Canvas/CoinBalance:RectTransform"}}))
    return out


def camera():
    """The follow camera, 13 m up and tilted 40 degrees down, 6.5 m ahead of the point it would
    frame the farmer at: the farmer stands in the lower third of a portrait screen looking up the
    farm, whose front fence runs along the bottom and whose stations stand below the HUD at the
    start; a landscape screen shows the same depth with the countryside at the sides."""
    shake = {"_type": "CameraShaker", "offset": 0.25, "duration": 0.3}
    emojis = copy("Emojis", "Emojis", position=v3(0, 0.35, 2.5))
    return obj("Main Camera", [
        {"_type": "Camera", "_fieldOfView": 60, "_farClip": 140},
        {"_type": "CameraMovement", "_cameraTransform": "Main Camera", "_characterTransform": "Character",
         "_offset": v3(0, 0, 6.5), "_speed": 4},
        shake,
        {"_type": "CameraAssigner", "_relatedProvider": CAMERA_PROVIDER, "_relatedCamera": "Main Camera:Camera"},
    ], [emojis], position=v3(0, 13, -9), rotation=pitch(40))


def canvas():
    dark = rgba(0.1, 0.13, 0.16, 0.7)
    joystick = obj("Joystick", [
        # The left half of the screen takes the thumb; the base appears where it lands.
        rect(size=v2(0, 0), anchor_min=v2(0, 0), anchor_max=v2(0.5, 0.75)),
        {"_type": "Joystick", "_mode": 1, "_radius": 110, "_deadZone": 0.1,
         "_background": "Canvas/Joystick/Base:RectTransform", "_handle": "Canvas/Joystick/Base/Knob:RectTransform"},
    ], [obj("Base", [
        rect(size=v2(220, 220)),
        {"_type": "Image", "_color": rgba(1, 1, 1, 0.35), "_sprite": SPRITES["Circle"]},
    ], [obj("Knob", [
        rect(size=v2(100, 100)),
        {"_type": "Image", "_color": rgba(1, 1, 1, 0.85), "_sprite": SPRITES["Circle"]},
    ])])])
    # The top of the screen, row by row: the balance, the gear and the cart (110..245 below the
    # top edge); the nickname under the balance (255..339); the tutorial's hint (360..490) and
    # a failed save's notice under it (505..635). The interaction buttons keep clear of all of
    # them; the marker of them and of the interaction buttons.
    rows = ["Canvas/CoinBalance", "Canvas/NicknameTag", "Canvas/TutorialOverlay/Hint", "Canvas/SaveNotice",
            "Canvas/SettingsGear", "Canvas/ShopOverlay/Cart"] + PROGRESS_ROWS
    hud = rows + ["Canvas/InteractionButtons"]
    buttons = obj("InteractionButtons", [
        rect(size=v2(0, 0), anchor_min=v2(0, 0), anchor_max=v2(1, 1)),
        {"_type": "TransformAssigner", "_relatedProvider": BUTTONS_PARENT, "_relatedTransform": "Canvas/InteractionButtons"},
        {"_type": "HudClearance", "_keepClearOf": rows},
    ])
    tutorial = {":OverlayHider": hide_away(),
                "Hint:RectTransform": {"_anchoredPosition": v2(0, -360)},
                # Solid enough to read as one panel over the path.
                "Hint:RoundedImage": {"_color": rgba(0.12, 0.14, 0.16, 0.94)},
                "Marker:TutorialMarker": {"_keepClearOf": hud}}
    return obj("Canvas", [
        rect(size=v2(1080, 1920), anchor_min=v2(0, 0), anchor_max=v2(0, 0), position=v2(540, 960)),
        {"_type": "Canvas"},
        {"_type": "VisibilityController", "_joystick": "Canvas/Joystick",
         "_interactionButtonsContainer": "Canvas/InteractionButtons"},
        {"_type": "VisibilityControllerAssigner", "_relatedProvider": VISIBILITY_PROVIDER,
         "_item": "Canvas:VisibilityController"},
        # A screen on its side has room in the top row, between the balance and the gear, for
        # the hint, and the notice goes right under it, clear of the nickname: the farm stays seen.
        {"_type": "OrientationLayout", "_targets": ["Canvas/TutorialOverlay/Hint", "Canvas/SaveNotice"],
         "_landscapePositions": [v2(0, -110), v2(60, -260)]},
    ], [joystick, buttons, copy("CoinBalance", "CoinBalance", overrides={":OverlayHider": hide_away()}),
        copy("TutorialOverlay", "TutorialOverlay", overrides=tutorial),
        # A failed save is told under the tutorial's hint, beneath every panel.
        copy("SaveNotice", "SaveNotice", overrides={":RectTransform": {"_anchoredPosition": v2(0, -505)}})] +
        level_hud() +
        panels() + [
                    # The nickname under the balance; the gear left of the cart; the shop's panel
                    # over them (its backdrop hides them), the settings panel over all.
                    copy("NicknameTag", "NicknameTag",
                         overrides={":RectTransform": {"_anchoredPosition": v2(40, -255)},
                                    ":OverlayHider": hide_away()}),
                    copy("SettingsGear", "SettingsGear",
                         overrides={":RectTransform": {"_anchoredPosition": v2(-210, -105)},
                                    ":OverlayHider": hide_away()}),
                    copy("ShopOverlay", "ShopOverlay", overrides=dict({"Cart:OverlayHider": hide_away()},
                                                                      **shop_seedlings())),
                    order_panel(),
                    copy("PausePanel", "PausePanel"), copy("SettingsPanel", "SettingsPanel")], position=v3(540, 960, 0))


# The level badge under the gear and the cart; the next goal (and a level's notice) under a
# failed save's notice, in landscape under it in the middle.
PROGRESS_ROWS = ["Canvas/LevelBadge", "Canvas/NextGoal"]


def level_hud():
    white = rgba(1, 1, 1)
    badge = obj("LevelBadge", [
        rect(size=v2(330, 96), anchor_min=v2(1, 1), anchor_max=v2(1, 1), pivot=v2(1, 1), position=v2(-40, -255)),
        {"_type": "RoundedImage", "_color": rgba(0.12, 0.14, 0.16, 0.6), "_cornerRadius": 40},
        {"_type": "UiGroup", "_blocksInput": False},
        dict(hide_away(), _type="OverlayHider", _group="Canvas/LevelBadge:UiGroup"),
        {"_type": "LevelHud", "_userCarrier": USER_CARRIER, "_levels": FARM_LEVELS, "_unlocks": UNLOCKS,
         "_levelLabel": "Canvas/LevelBadge/Label:LocalizedLabel", "_fill": "Canvas/LevelBadge/Bar/Fill:RectTransform",
         "_fillWidth": 280, "_goal": "Canvas/NextGoal", "_goalLabel": "Canvas/NextGoal/Text:LocalizedLabel",
         "_noticeSeconds": 4},
    ], [obj("Label", [
        rect(size=v2(-24, 56), anchor_min=v2(0, 1), anchor_max=v2(1, 1), pivot=v2(0.5, 1), position=v2(0, -8)),
        {"_type": "TextLabel", "_color": white, "_fontSize": 40, "_alignment": 1, "_outlineWidth": 2},
        {"_type": "LocalizedLabel", "_key": "progress.level"},
    ]), obj("Bar", [
        rect(size=v2(280, 16), anchor_min=v2(0.5, 0), anchor_max=v2(0.5, 0), pivot=v2(0.5, 0), position=v2(0, 12)),
        {"_type": "RoundedImage", "_color": rgba(1, 1, 1, 0.25), "_cornerRadius": 8},
    ], [obj("Fill", [
        rect(size=v2(0, 16), anchor_min=v2(0, 0.5), anchor_max=v2(0, 0.5), pivot=v2(0, 0.5), position=v2(0, 0)),
        {"_type": "RoundedImage", "_color": rgba(1, 0.78, 0.2), "_cornerRadius": 8},
    ])])])
    goal = obj("NextGoal", [
        rect(size=v2(920, 110), anchor_min=v2(0.5, 1), anchor_max=v2(0.5, 1), pivot=v2(0.5, 1), position=v2(0, -650)),
        {"_type": "RoundedImage", "_color": rgba(0.12, 0.14, 0.16, 0.85), "_cornerRadius": 40},
        {"_type": "UiGroup", "_blocksInput": False},
        dict(hide_away(), _type="OverlayHider", _group="Canvas/NextGoal:UiGroup"),
        {"_type": "OrientationLayout", "_targets": ["Canvas/NextGoal"], "_landscapePositions": [v2(0, -405)]},
    ], [obj("Text", [
        rect(size=v2(-48, 0), anchor_min=v2(0, 0), anchor_max=v2(1, 1)),
        {"_type": "TextLabel", "_color": white, "_fontSize": 40, "_alignment": 1},
        {"_type": "LocalizedLabel"},
    ])], active=False)
    return [badge, goal]


def shop_seedlings():
    """The shop's catalogue of seedlings (after its upgrades) and the table that locks them."""
    return {":ShopPanel": {"_unlocks": UNLOCKS, "_seedlings": [
        {"plant": PLANT_CREATORS[plant], "price": {"Currency": coins_id(), "Volume": price}, "titleKey": key}
        for plant, price, key, _ in SHOP_SEEDLINGS]}}


# The farm screen's corners and the tutorial's hint make way for the minigames' and the staged
# scenes' own top UI: they fade out while the farm's joystick is taken away or a minigame's panel
# shows (the pot keeps the farm's joystick while its own takes the stirring).
def hide_away():
    # Gone at once when a panel starts fading in, so no minigame's title is drawn over them.
    return {"_watched": "Canvas/Joystick", "_panels": ["Canvas/" + panel["name"] for panel in panels()],
            "_fadeSeconds": 0}


def panels():
    """The minigames' panels, over everything else."""
    if not HAS_MINIGAMES:
        return []
    return [copy("CutMinigamePanel", "CutMinigamePanel"), copy("PushMinigamePanel", "PushMinigamePanel")] + pot_panel()


MUSIC_CLIP = "2de5312d-9b25-48d0-8c0f-4e784b116c42"  # assets/audio/music_loop
USER_CARRIER = "83412cd4-5bb7-482a-a366-e10c8bd904d7"  # assets/profile/user_carrier


def scene():
    character = copy("PlayerCharacter", "Character", position=v3(0, 0, 0), overrides={
        ":CharacterMovement": {"_joystick": "Canvas/Joystick:Joystick"}})
    # The profile (assets/profile/profile.scene.json) is loaded ahead of every game scene by the
    # program, so the balance label finds the restored user.
    # The music, and the profile's audio settings driving the mixer.
    audio = obj("Audio", [
        {"_type": "AudioSource", "_clip": MUSIC_CLIP, "_loop": True, "_channel": "music"},
        {"_type": "AudioSettingsApplier", "_userCarrier": USER_CARRIER, "_music": "Audio:AudioSource"},
    ])
    return {"objects": [world()] + stations() + [character, camera(), canvas(), audio] + progress_objects() +
            [farm_keeper()]}


def progress_objects():
    """Every fruit dropped into a crate also pays the harvest's experience."""
    return [obj("HarvestExperience", [{"_type": "ScriptableEventListener", "_event": EVENTS["fruit_dropped_in_box"],
                                       "_handler": [{"_asset": HARVEST_EXPERIENCE_REWARD,
                                                     "_action": "ApplyToCurrentUser"}]}])]


def farm_keeper():
    """Keeps the farm in the profile; last, so that the stations have started when it restores."""
    keeper = {"_type": "FarmKeeper", "_userCarrier": USER_CARRIER, "_contentTable": FARM_CONTENT_TABLE}
    if HAS_STATIONS and station_template("PotController"):
        keeper["_pot"] = "Pot:PotController"
    if ASSETS_NAME_TEMPLATES:
        keeper["_plants"] = [plant for plant, _, _ in PLANT_KINDS]
        keeper["_fruits"] = [fruit for _, _, fruit in PLANT_KINDS]
        keeper["_seedling"] = "GoldenPearSeedling"
        keeper["_pipette"] = station_template("PipetteInArm") or ""
    keeper["_orderBoard"] = "OrderBoard:OrderBoard"
    return obj("FarmKeeper", [keeper])


def main():
    farm = scene()  # the stations add their farm templates as they are placed
    for old in (TEMPLATES, DATA):
        if os.path.isdir(old):
            for f in os.listdir(old):
                os.remove(os.path.join(old, f))
    for name, value in templates.items():
        write_json(os.path.join(TEMPLATES, name + ".template.json"), value)
    for name, value in assets.items():
        write_json(os.path.join(DATA, name + ".asset.json"), value)
    write_json(SCENE, farm)


main()
