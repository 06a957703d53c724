"""The main scene "Game", its interface screens and the shared materials.

The scene keeps what was there before the levels existed (camera, settings, player record,
characters, input, audio) and adds the game flow, the level assembly, god mode, the runner, the
follow camera and the interface.
"""

from . import screens_achievements, screens_lobby, screens_prompts, screens_results, screens_shop
from .obstacles import OBSTACLE_LAYER, debris
from .palette import DANGER, GOLD, LEVEL_MATERIALS, SHADE, WHITE
from .scene import MATERIALS, asset, comp, obj, ref, template
from .ui import image, rect, stretch, text

SCREENS_SETTINGS = "assets/ui/ScreensSettings"
SCREEN_DIR = "templates/screens/"
# Screens shown by the manager's signals; a screen without a builder of its own is a bare screen.
# The achievements and prompt screens follow in their modules' order.
SCREEN_BUILDERS = {**screens_lobby.BUILDERS, **screens_results.BUILDERS, **screens_shop.BUILDERS,
                   **screens_achievements.BUILDERS, **screens_prompts.BUILDERS}
SCREENS = ["MainMenuScreen", "InGameScreen", "LevelFailedScreen", "LevelCompleteScreen", "ShopScreen",
           *screens_achievements.BUILDERS, *screens_prompts.BUILDERS]


def write_materials(writer):
    for name in sorted(LEVEL_MATERIALS):
        writer.asset(MATERIALS + name, "Material", {"name": name, "colors": {"_Color": LEVEL_MATERIALS[name] + [1]}})


def write_screens(writer):
    screens_results.write_effects(writer)
    screens_shop.write_templates(writer)
    screens_achievements.write_templates(writer)
    screens_prompts.write_templates(writer)
    entries = []
    for name in SCREENS:
        build = SCREEN_BUILDERS.get(name)
        screen = build() if build else obj(name, components=[comp("BaseScreen", {"_gameObject": ref(name)})])
        writer.write(SCREEN_DIR + name + ".json", screen)
        entries.append({"screenType": name, "screenPrefab": template(SCREEN_DIR + name)})
    writer.asset(SCREENS_SETTINGS, "ScreensSettings", {"screensPrefabs": entries})


def camera():
    return obj("Main Camera", pos=[0, 6, -10], rot=[20, 0, 0], components=[
        comp("Camera", {"FieldOfView": 60, "ClearColor": [0.53, 0.81, 0.92]}),
        comp("CameraBrain", {"DefaultBlend": 0}),
        comp("SetColorFromConfigToObject", {"ground": True}),
        # After the finish the camera glides to the level's own finish view.
        comp("CameraBehaviourOnFinish", {"smoothing": 2})])


def follow_camera():
    return obj("Follow Camera", pos=[0, 7, -13], components=[
        comp("VirtualCamera", {"Priority": 10, "FieldOfView": 50, "Follow": ref("Player"),
                               "FollowOffset": [0, 7, -13], "OffsetInTargetSpace": True, "FollowDamping": 0.15,
                               "LookAt": ref("Player/Look Target"), "LookAtDamping": 0.1}),
        comp("FollowZoom", {"Width": 12, "Damping": 0.5, "MinFOV": 50, "MaxFOV": 65}),
        comp("Zoom", {"fadeDuration": 0.25})])


def managers():
    return obj("Managers", children=[
        obj("Settings", components=[comp("SettingsManager", {
            "GameSettings": asset("assets/settings/GameSettings"), "UISettings": asset("assets/settings/UISettings"),
            "MonetizationSettings": asset("assets/settings/MonetizationSettings")})]),
        obj("GameValues", components=[comp("GameValues")]),
        # The object pools: the runner takes its character's model from them.
        obj("Pools", components=[comp("GenericPooler")]),
        # The pool the level complete screen's marks effect comes from.
        obj("AutoPools", components=[comp("AutoPooler")]),
        obj("Characters", components=[comp("CharacterManager", {
            "_characterList": asset("assets/characters/CharacterList")})]),
        obj("Input", components=[comp("InputController"), comp("Orientation")]),
        obj("Audio", components=[comp("AudioManager")]),
        # Rewarded videos: the continue after a knock-out and the multiplied level reward.
        obj("Ads", components=[comp("GameSettingsObsolete"), comp("AdsController", {"_enableDebug": False})]),
        # Opens the rating prompt by itself at the level complete screen, when it is due.
        obj("RateUs", components=[comp("RateUsManager")]),
        obj("Level", components=[comp("LevelManager", {"dangerZoneColor": DANGER, "roadWidth": 6})]),
        obj("GodMode", components=[comp("GodModeManager")]),
        obj("Game", components=[comp("GameManager", {"mainConfig": asset("assets/levels/MainConfig"),
                                                     "enableLog": True})]),
        # The rate a windowed run paces its frames to: the engine's own default, written down here.
        obj("Framerate", components=[comp("Framerate", {"targetFrameRate": 60})]),
    ])


def trail():
    explosion = obj("GodModeExplosion", components=[
        comp("GodModeExplosion", {"root": ref("Player/GodModeTrail/GodModeExplosion/Burst")})], children=[
        obj("Burst", active=False, pos=[0, 1, 0], components=[comp("ParticleSystem", {
            "main": {"duration": 0.6, "looping": True, "startLifetime": {"min": 0.3, "max": 0.6},
                     "startSpeed": {"min": 4, "max": 8}, "startSize": {"min": 0.3, "max": 0.7},
                     "startColor": {"min": [1, 0.85, 0.2, 1], "max": [1, 1, 0.6, 1]},
                     "simulationSpace": "Local", "maxParticles": 120, "playOnAwake": True},
            "emission": {"rateOverTime": 60},
            "shape": {"type": "Sphere", "radius": 1.0, "emitFromShell": True}})])])
    return obj("GodModeTrail", pos=[0, 1, 0], components=[
        comp("ParticleSystem", {
            "main": {"duration": 3, "looping": False, "startLifetime": {"min": 0.4, "max": 0.7},
                     "startSpeed": {"min": 0.5, "max": 1.5}, "startSize": {"min": 0.4, "max": 0.8},
                     "startColor": {"min": [1, 0.85, 0.2, 1], "max": [1, 0.85, 0.2, 1]},
                     "simulationSpace": "World", "maxParticles": 300, "playOnAwake": False},
            "emission": {"rateOverTime": 80},
            "shape": {"type": "Sphere", "radius": 0.5}}),
        comp("GodModeTrail")], children=[explosion])


def runner_trail(name, y, width, color):
    return obj(name, pos=[0, y, 0], components=[comp("TrailRenderer", {
        "lifetime": 0.35, "startWidth": width, "endWidth": 0, "startColor": color, "endColor": color[:3] + [0],
        "minVertexDistance": 0.5, "emitting": False})])


def player(rng):
    # The runner's own debris sits on the obstacle layer: the runner ignores that layer from the
    # moment it is knocked out until the burst is over, so the pieces fly free of its capsule.
    burst = debris("Player/DestroyEffect", rng, 8, "RunnerDebris", (0.3, 0.6, 0.3), 1.0, piece=0.35,
                   layer=OBSTACLE_LAYER)
    # The runner plays its speed particles once it moves; playing by themselves they would hang
    # about the legs of the runner standing in the lobby.
    speed = obj("SpeedParticles", pos=[0, 1, -0.5], rot=[0, 180, 0], components=[comp("ParticleSystem", {
        "main": {"duration": 1, "looping": True, "startLifetime": {"min": 0.2, "max": 0.4},
                 "startSpeed": {"min": 3, "max": 6}, "startSize": {"min": 0.1, "max": 0.25},
                 "simulationSpace": "World", "maxParticles": 100, "playOnAwake": False},
        "emission": {"rateOverTime": 30},
        "shape": {"type": "Cone", "radius": 0.4, "angle": 15}})])
    # The character's model is attached under "Model", which the runner hides when knocked out.
    model = obj("Model", components=[comp("ScaleEffect", {"targetScale": [1.3, 1.3, 1.3], "duration": 0.1,
                                                          "amount": 1})])
    return obj("Player", layer="Player", components=[
        comp("PathFollower", {"speed": 0}),
        comp("PlayerController"),
        comp("Rigidbody", {"isKinematic": True, "useGravity": False}),
        comp("CapsuleCollider", {"radius": 0.5, "height": 2, "center": [0, 1, 0], "direction": 1}),
        comp("Character", {
            "defaultCharacterData": asset("assets/characters/Characters/Tourist"),
            "characterMaterial": asset("assets/characters/materials/CharacterMaterial"),
            "defaultCharacterMaterial": asset("assets/characters/materials/DefaultCharacterMaterial"),
            "parent": ref("Player/Model"), "defaultTrail": ref("Player/Trail"),
            "backingTrail": ref("Player/BackingTrail"), "useVolotilePS": True,
            "volotilePS": ref("Player/SpeedParticles"), "characterModel": ref("Player/Model")})], children=[
        model,
        obj("Look Target", pos=[0, 1.5, 6]),
        runner_trail("Trail", 0.2, 0.6, [1, 1, 1, 0.8]),
        runner_trail("BackingTrail", 1.0, 0.3, [1, 1, 1, 0.5]),
        speed,
        burst,
        trail()])


def ring_half(name, clockwise):
    """One half of the god-mode meter: a ring image swept from the top, down its own side."""
    return obj(name, components=[stretch(), image(WHITE, "Ring", fillMethod="Radial360", fillOrigin=2, fillAmount=0,
                                                  fillClockwise=clockwise)])


def god_mode_indicator():
    """The god-mode meter in the sky under the progress bar, clear of the road ahead, a ring
    filling down both sides as the charge grows, and the "GOD MODE" text under it. Both rest hidden: their opacity groups start at 0, the meter
    switched off and the text's label disabled until they are shown."""
    root = "Interface/GodModeIndicator"
    hidden = comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False})
    meter = obj("Meter", active=False, components=[stretch(), hidden], children=[
        obj("Back", components=[stretch(), image(SHADE, "Ring")]),
        ring_half("LeftHalfCircle", False),
        ring_half("RightHalfCircle", True)])
    label = obj("Label", components=[stretch(), hidden,
                                     comp("Text", text("GOD MODE", 84, GOLD, bold=True)["fields"], enabled=False)])
    return obj("GodModeIndicator", components=[
        rect(anchor=(0.5, 0.835), pivot=(0.5, 0.5), size=(160, 160)),
        comp("IndicatorColorLink", {"indicator": ref(root)}),
        comp("GodModeIndicator", {
            "root": ref(root + "/Meter"), "leftHalfCircle": ref(root + "/Meter/LeftHalfCircle"),
            "rightHalfCircle": ref(root + "/Meter/RightHalfCircle"), "visibleFade": 0.75, "invisibleFade": 0,
            "fadeDurtaion": 0.2, "initialColor": WHITE, "initialScale": [1, 1, 1], "durationChangeColor": 0.1,
            "targetScale": [1.3, 1.3, 1.3], "durationChangeScale": 0.1})], children=[
        meter,
        obj("GodModeText", components=[
            rect(anchor=(0.5, 0), pivot=(0.5, 1), pos=(0, -10), size=(800, 110)),
            comp("GodModeText", {"root": ref(root + "/GodModeText/Label"), "fadeIn": 1, "fadeOut": 0,
                                 "fadeDuration": 0.15, "lifetime": 1.5})], children=[label])])


def first_obstacle_hint():
    """The first level's one-time "let go!", low on the screen below the runner while it nears the
    first obstacle, so that the obstacle and its marked ground ahead stay in view; its label rests
    switched off."""
    root = "Interface/FirstObstacleHint"
    return obj("FirstObstacleHint", components=[
        stretch(), comp("FirstObstacleHint", {"root": ref(root + "/Label"), "showDistance": 30})], children=[
        obj("Label", active=False, components=[rect(anchor=(0.5, 0.2), size=(900, 170)),
                                               text("let go!", 120, WHITE, bold=True)])])


def interface():
    stretched = comp("RectTransform", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    return obj("Interface", components=[
        # Expanding keeps the whole portrait layout on screen in any window shape: a landscape or
        # square window adds room at the sides instead of squeezing the screens' rows together.
        comp("Canvas", {"referenceResolution": [1080, 1920], "screenMatchMode": "Expand", "match": 0.5}),
        comp("RectTransform"),
        comp("EventSystem"),
        comp("GameUI", {"_canvasTrm": ref("Interface")}),
        comp("UICamera", {"_camera": ref("Main Camera")}),
        comp("UIManager", {"screensRoot": ref("Interface/Screens"), "screensSettings": asset(SCREENS_SETTINGS)})],
        children=[obj("Screens", components=[stretched]), god_mode_indicator(), first_obstacle_hint(),
                  screens_results.effects()])


def write_scene(writer, rng):
    writer.write("scenes/Game.json", {"objects": [camera(), follow_camera(), managers(), player(rng), interface()]})
