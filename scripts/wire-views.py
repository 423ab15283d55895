#!/usr/bin/env python3
"""Puts the view models and views into the bundled content: the customers' templates, every
level scene and the materials the outlines change. Run it again after a scene or template was
edited: it first takes out what it put in (the view model and view components, the "Price
Indicator" and "Dirt Indicator" children, the hook calls to their Initialize), then wires
everything afresh from the objects' own components, so designers keep editing the models.

    scripts/wire-views.py [content folder]
"""
import json
import os
import sys

VIEW_MODELS = {"PurchasableVM", "PriceIndicatorVM", "SelectableVM", "DirtynessVM", "ToiletVM", "CleanerVM",
               "CurrencyVM", "CustomerVM", "QueueTimerVM", "InteractionTimerVM", "UnlockableVM"}
VIEWS = {"SetActiveView", "WorldTextView", "CanvasTextView", "ShaderOutlineView", "SkinnedShaderOutlineView",
         "CustomerAnimatorView", "CleanerAnimatorView", "ToiletAnimatorView", "SetAnimatorParameterBoolView",
         "Animator", "UISpawner"}
INDICATORS = {"Price Indicator", "Dirt Indicator"}
SLOTS = {"QueueSlot", "Toilet", "MultiCustomerSlot"}
STAFF = {"Cleaner", "Joker", "Paper"}
HOOKS = ["_onInitialized", "_onInitialize"]

RIGHT = [0.2, 0.9, 0.3, 1]
WRONG = [0.95, 0.2, 0.2, 1]
RESTING = [0, 0, 0, 0]
OUTLINED_MATERIALS = ["Counter", "CustomerCommon", "CustomerHandicapped", "CustomerVip", "Gate", "QueuePlace",
                      "Toilet"]


def types(obj):
    return [c["type"] for c in obj.get("components", [])]


def strip(obj, keep_spawners=False):
    """Takes out what an earlier run put on this object."""
    managed = VIEW_MODELS | (VIEWS - {"UISpawner"} if keep_spawners else VIEWS)
    obj["components"] = [c for c in obj.get("components", []) if c["type"] not in managed]
    for c in obj["components"]:
        for hook in HOOKS:
            if hook in c:
                c[hook] = [call for call in c[hook] if call.get("component") not in VIEW_MODELS | {"UISpawner"}]
                if not c[hook]:
                    del c[hook]
    if "children" in obj:
        obj["children"] = [ch for ch in obj["children"] if ch.get("name") not in INDICATORS]


def hook(model, target, view_models, spawn=None):
    name = "_onInitialize" if model["type"] in STAFF | {"DataManager", "Customer"} else "_onInitialized"
    calls = model.setdefault(name, [])
    calls += [{"target": target, "component": vm, "method": "Initialize"} for vm in view_models]
    if spawn:
        calls.append({"target": spawn, "component": "UISpawner", "method": "Spawn"})


def vm_ref(target, vm):
    return {"ref": target, "component": vm}


def outline(kind, target, renderer_field, reset=False):
    view = {"type": kind, "baseViewModel": vm_ref(target, "SelectableVM"),
            "_isEnabledOutlinePropertyId": "Is Selected", "_isRightPropertyId": "Is Right Selection",
            "_trueColorPropertyValue": RIGHT, "_falseColorPropertyValue": WRONG,
            "_originalColorPropertyValue": RESTING}
    view.update(renderer_field)
    if reset:
        view["_resetOutline"] = True
    return view


def world_text(name, text_id, height, color, size=64):
    return {"name": name, "id": text_id, "transform": {"position": [0, height, 0]},
            "components": [{"type": "TextMesh", "_fontSize": size, "_characterSize": 0.15, "_color": color,
                            "_anchor": 4, "_alignment": 1}]}


def add_price(obj, oid, height):
    """The price over the object while it is on offer, gold while the balance covers it."""
    obj["components"] += [
        {"type": "PurchasableVM", "_modelRoot": {"ref": oid}},
        {"type": "PriceIndicatorVM", "_modelRoot": {"ref": oid}},
        {"type": "SetActiveView", "baseViewModel": vm_ref(oid, "PriceIndicatorVM"), "_propertyID": "Indicator Enabled",
         "_valueIsTrueObjects": [{"ref": oid + "Price"}], "_invokeOnInitialize": True},
        {"type": "SetActiveView", "baseViewModel": vm_ref(oid, "PurchasableVM"), "_propertyID": "Can Purchase",
         "_valueIsTrueObjects": [{"ref": oid + "Affordable"}], "_valueIsFalseObjects": [{"ref": oid + "TooDear"}],
         "_invokeOnInitialize": True},
        {"type": "WorldTextView", "baseViewModel": vm_ref(oid, "PurchasableVM"), "_propertyID": "Price",
         "_textComponent": {"ref": oid + "Affordable", "component": "TextMesh"}},
        {"type": "WorldTextView", "baseViewModel": vm_ref(oid, "PurchasableVM"), "_propertyID": "Price",
         "_textComponent": {"ref": oid + "TooDear", "component": "TextMesh"}}]
    indicator = {"name": "Price Indicator", "id": oid + "Price", "active": False,
                 "children": [world_text("Price", oid + "Affordable", height, [1, 0.8, 0.15, 1]),
                              world_text("Price Too Dear", oid + "TooDear", height, [0.62, 0.62, 0.66, 1])]}
    obj.setdefault("children", []).append(indicator)
    return ["PurchasableVM", "PriceIndicatorVM"]


def add_dirt(obj, oid, height):
    obj["components"] += [
        {"type": "DirtynessVM", "_modelRoot": {"ref": oid}},
        {"type": "SetActiveView", "baseViewModel": vm_ref(oid, "DirtynessVM"), "_propertyID": "Is Dirty",
         "_valueIsTrueObjects": [{"ref": oid + "Dirt"}], "_invokeOnInitialize": True}]
    dirt = world_text("Dirt Indicator", oid + "Dirt", height, [0.45, 0.28, 0.1, 1], size=56)
    dirt["active"] = False
    dirt["components"][0]["_text"] = "Dirty!"
    obj.setdefault("children", []).append(dirt)
    return ["DirtynessVM"]


def child_with(obj, component, wanted_id):
    for ch in obj.get("children", []):
        if component in types(ch):
            ch.setdefault("id", wanted_id)
            return ch["id"]
    return None


def wire_object(obj, used_ids):
    kinds = set(types(obj))
    model_type = next((t for t in types(obj) if t in SLOTS | STAFF | {"NextLevelArea", "DataManager"}), None)
    if not model_type:
        return
    strip(obj)
    if "id" not in obj:
        base = obj["name"].replace(" ", "")
        base = base[0].lower() + base[1:]
        oid, n = base, 1
        while oid in used_ids:
            n += 1
            oid = f"{base}{n}"
        obj["id"] = oid
        used_ids.add(oid)
    oid = obj["id"]
    model = next(c for c in obj["components"] if c["type"] == model_type)
    vms = []
    if model_type == "DataManager":
        obj["components"] += [
            {"type": "CurrencyVM", "_dataManager": {"ref": oid, "component": "DataManager"}},
            {"type": "UISpawner", "_viewModel": vm_ref(oid, "CurrencyVM"),
             "_uiTemplates": [{"prefab": "prefabs/UI/Balance.json"}]}]
        hook(model, oid, ["CurrencyVM"], spawn=oid)
        return
    if model_type == "QueueSlot":
        vms += add_price(obj, oid, 0.4) + add_dirt(obj, oid, 0.9) + ["SelectableVM"]
        obj["components"] += [{"type": "SelectableVM", "_modelRoot": {"ref": oid}},
                              outline("ShaderOutlineView", oid, {"_meshRenderers": [vm_ref(oid, "MeshRenderer")]})]
    elif model_type == "Toilet":
        bowl = child_with(obj, "MeshRenderer", oid + "Bowl")
        vms += add_price(obj, oid, 2.6) + add_dirt(obj, oid, 2.1) + ["SelectableVM", "ToiletVM"]
        obj["components"] += [
            {"type": "SelectableVM", "_modelRoot": {"ref": oid}},
            {"type": "ToiletVM", "_toilet": {"ref": oid, "component": "Toilet"}},
            outline("ShaderOutlineView", oid, {"_meshRenderers": [vm_ref(bowl, "MeshRenderer")]}),
            {"type": "Animator", "_controller": "animators/Toilet.json"},
            {"type": "ToiletAnimatorView", "baseViewModel": vm_ref(oid, "ToiletVM"),
             "_isRightSelectionPropertyId": "Is Right Selection", "_isUnderInteractionPropertyId": "Is Under Interaction",
             "_animator": {"ref": oid}, "_rightTrigger": "Right", "_wrongTrigger": "Wrong",
             "_interactionStartTrigger": "InteractionStart", "_interactionStopTrigger": "InteractionStop"},
            {"type": "SetAnimatorParameterBoolView", "baseViewModel": vm_ref(oid, "ToiletVM"),
             "_boolInputPropertyId": "Is Under Interaction", "_animator": {"ref": oid}, "_parameterName": "Occupied"}]
    elif model_type == "MultiCustomerSlot":
        vms += add_price(obj, oid, 1.0)
    elif model_type == "NextLevelArea":
        vms += add_price(obj, oid, 3.2)
    elif model_type in STAFF:
        body = child_with(obj, "MeshRenderer", oid + "Body")
        vms += add_price(obj, oid, 2.3) + ["SelectableVM"]
        obj["components"] += [{"type": "SelectableVM", "_modelRoot": {"ref": oid}},
                              outline("ShaderOutlineView", oid, {"_meshRenderers": [vm_ref(body, "MeshRenderer")]})]
        if model_type == "Cleaner":
            vms.append("CleanerVM")
            obj["components"] += [
                {"type": "CleanerVM", "_cleaner": {"ref": oid, "component": "Cleaner"}},
                {"type": "Animator", "_controller": "animators/Cleaner.json"},
                {"type": "CleanerAnimatorView", "baseViewModel": vm_ref(oid, "CleanerVM"),
                 "_statePropertyId": "Cleaner State", "_animator": {"ref": oid}, "_waitTrigger": "Wait",
                 "_interactTrigger": "Clean", "_walkTrigger": "Walk"}]
    hook(model, oid, vms)


def all_ids(objs, out):
    for o in objs:
        if "id" in o:
            out.add(o["id"])
        all_ids(o.get("children", []), out)


def wire_scene(path):
    scene = json.load(open(path))
    used = set()
    all_ids(scene["objects"], used)

    def walk(objs):
        for o in objs:
            wire_object(o, used)
            walk([ch for ch in o.get("children", []) if ch.get("name") not in INDICATORS])

    walk(scene["objects"])
    for o in scene["objects"]:
        if "Canvas" in types(o):
            for c in o["components"]:
                if c["type"] == "Canvas":
                    # An upright phone: laid out at 1080 x 1920, scaled between width and height.
                    c.update({"_scaleMode": 1, "_referenceResolution": [1080, 1920], "_matchWidthOrHeight": 0.5})
    write(path, scene)


CUSTOMER_TRIGGERS = {
    "_movePooTrigger": "MovePoo", "_movePeeTrigger": "MovePee", "_moveVomitTrigger": "MoveVomit",
    "_waitPooTrigger": "WaitPoo", "_waitPeeTrigger": "WaitPee", "_waitVomitTrigger": "WaitVomit",
    "_failPooTrigger": "FailPoo", "_failPeeTrigger": "FailPee", "_failVomitTrigger": "FailVomit",
    "_pooTrigger": "Poo", "_peeTrigger": "Pee", "_vomitTrigger": "Vomit",
    "_moveTrigger": "Move", "_failWalkTrigger": "FailWalk"}


def wire_customer(path):
    t = json.load(open(path))
    strip(t, keep_spawners=True)
    t["id"] = "customer"
    customer = next(c for c in t["components"] if c["type"] == "Customer")
    vip = customer.get("CustomerType") == 2
    vm = lambda name: vm_ref("customer", name)
    body = child_with(t, "SkinnedMeshRenderer", "body")
    t["components"] += [
        {"type": "CustomerVM", "_customer": vm("Customer")},
        {"type": "QueueTimerVM", "_customer": vm("Customer")},
        {"type": "InteractionTimerVM", "_actorRoot": {"ref": "customer"}, "_transform": {"ref": "customer"}},
        {"type": "SelectableVM", "_modelRoot": {"ref": "customer"}},
        {"type": "Animator", "_controller": "animators/Customer.json"},
        dict({"type": "CustomerAnimatorView", "baseViewModel": vm("CustomerVM"), "_needPropertyId": "Customer Need",
              "_statePropertyId": "Customer State", "_animator": {"ref": "customer"}}, **CUSTOMER_TRIGGERS),
        # A wrong pairing blinks red and then lets the customer go, to be tapped afresh.
        outline("SkinnedShaderOutlineView", "customer", {"_body": {"ref": body}}, reset=True)]
    hook(customer, "customer", ["CustomerVM", "QueueTimerVM", "InteractionTimerVM", "SelectableVM"])
    spawners = {"queueTimer": ("QueueTimerVM", "VipQueueTimer" if vip else "QueueTimer"),
                "interactionTimer": ("InteractionTimerVM", "InteractionTimer")}
    for ch in t["children"]:
        if ch.get("id") in spawners:
            vm_name, ui = spawners[ch["id"]]
            spawner = next(c for c in ch["components"] if c["type"] == "UISpawner")
            spawner["_viewModel"] = vm(vm_name)
            spawner["_uiTemplates"] = [{"prefab": f"prefabs/UI/{ui}.json"}]
    write(path, t)


def wire_material(path):
    m = json.load(open(path))
    # The resting outline: the width the outline views return to, in a colour nobody sees.
    m.setdefault("floats", {})["_OutlineWidth"] = 0.6
    m.setdefault("colors", {})["_OutlineColor"] = RESTING
    write(path, m)


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    for name in sorted(os.listdir(os.path.join(root, "scenes"))):
        if name.startswith("Level") and name.endswith(".scene.json"):
            wire_scene(os.path.join(root, "scenes", name))
    for name in sorted(os.listdir(os.path.join(root, "prefabs", "Customers"))):
        wire_customer(os.path.join(root, "prefabs", "Customers", name))
    for name in OUTLINED_MATERIALS:
        wire_material(os.path.join(root, "materials", name + ".json"))


if __name__ == "__main__":
    main()
