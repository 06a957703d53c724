"""Screen templates of the level failed and level complete screens, by screen name, and the
interface's particle bursts.

Both screens are laid out for a portrait phone in the canvas's reference pixels (1080 x 1920, y up
from the bottom): a dark veil over the road, the title at the top, what happened in the middle and
the ways on at the bottom, within reach of the thumb. The button that needs a video carries the
video's play icon; the other way on sits below it.

The failed screen has two layouts: with a video ready, the continue button inside two countdown
rings above a restart button, and just above the rings a note, off until a video is closed
before its end, that only a video watched to its end revives; without one, a single restart button. The complete screen shows the
level's coins and the balance, the landmark's picture when the level unlocked its achievement (a
star otherwise), and either a plain collect button or the collect-xN offer above it (the plain one
appears a moment later). The plain collect button is its own `_collectButtonRoot`, so the next
show can bring it back after a multiplied reward switched it off.

`write_effects` writes the burst templates: the achievement marks the complete screen takes from
the auto pool, and the coin and unlock bursts of `VisualEffectUI` (`effects()` is that object).
Until it has run, the complete screen is built without its marks. The coin reward is interface
coins that burst out in the middle of the screen and fly to the balance in the top left corner,
where the complete screen (and the lobby) keep their counter.
"""

import math

from . import ui
from .palette import BLUE, GOLD, GREEN, GREY, PANEL, PRESSED, RED, RING_BACK, VEIL, WHITE
from .scene import comp, obj, ref, template
from .ui import image, rect, stretch

EFFECT_DIR = "templates/effects/"
MARKS_FX = EFFECT_DIR + "AchievementMarks"
COINS_FX = EFFECT_DIR + "CoinsBurst"
UNLOCK_FX = EFFECT_DIR + "UnlockBurst"

# Set by `write_effects`: only then may the complete screen name the marks template.
_effects_written = False


def text(value, size, color=WHITE, bold=True, alignment="MiddleCenter"):
    """A label; the result screens' labels are bold unless asked otherwise."""
    return ui.text(value, size, color, bold, alignment)


def big_button(name, label, color, pos, video=False, size=(760, 190), extra_children=None):
    """A wide rounded button with a centred label; a video button shows the play icon on its left."""
    children = []
    if video:
        children.append(obj("VideoIcon", components=[rect(anchor=(0, 0.5), pos=(46, 0), size=(110, 110)),
                                                     image(WHITE, "Circle")], children=[
            obj("Play", components=[stretch(34, 24, 28, 28), image(color, "Play")])]))
    children.append(obj("Label", components=[stretch(170 if video else 20, 20), text(label, 72)]))
    children.extend(extra_children or [])
    return obj(name, components=[rect(anchor=(0.5, 0), pos=pos, size=size),
                                 image(color, "RoundedRect", sliced=True, raycast=True),
                                 comp("Button", {"pressedColor": PRESSED})], children=children)


def screen_root(name, behaviour, fields, children):
    """A full-screen veil with its opacity group and the screen behaviour."""
    return obj(name, components=[stretch(), image(VEIL, raycast=True),
                                 comp("CanvasGroup", {"alpha": 1, "interactable": True, "blocksRaycasts": True}),
                                 comp(behaviour, dict({"_gameObject": ref(name), "_cg": ref(name)}, **fields))],
               children=children)


def title(label, color):
    return obj("Title", components=[rect(anchor=(0.5, 1), pos=(0, -230), size=(1000, 180)), text(label, 100, color)])


def ring(name, color, inset, fill=True):
    fields = {"fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 1, "fillClockwise": True} if fill else {}
    return obj(name, components=[stretch(inset, inset, inset, inset), image(color, "Ring", **fields)])


def continue_button():
    """A round video button that fits inside the countdown rings."""
    return obj("ContinueButton", components=[rect(size=(320, 320)), image(GREEN, "Circle", raycast=True),
                                             comp("Button", {"pressedColor": PRESSED})], children=[
        obj("Play", components=[rect(pos=(10, 30), size=(120, 120)), image(WHITE, "Play")]),
        obj("Label", components=[rect(pos=(0, -80), size=(300, 60)), text("CONTINUE", 44)])])


# The balance counter of the complete screen, top left; the reward's coins land on its coin icon.
BALANCE_POS = (40, -60)
BALANCE_SIZE = (400, 120)
BALANCE_ICON_X = 22
BALANCE_ICON_SIZE = 84
BALANCE_ICON_CENTRE = (BALANCE_POS[0] + BALANCE_ICON_X + BALANCE_ICON_SIZE / 2, BALANCE_POS[1] - BALANCE_SIZE[1] / 2)


def level_failed():
    root = "LevelFailedScreen"
    ads = root + "/HasAds"
    offer = ads + "/Continue"
    progress = obj("Progress", components=[rect(anchor=(0.5, 1), pos=(0, -420), size=(900, 300))], children=[
        obj("Caption", components=[rect(anchor=(0.5, 1), size=(900, 90)), text("ROAD COVERED", 56, GREY)]),
        obj("Value", components=[rect(anchor=(0.5, 0), pos=(-190, 20), size=(360, 190)),
                                 text("0", 170, alignment="MiddleRight")]),
        obj("Percent", components=[rect(anchor=(0.5, 0), pos=(90, 20), size=(160, 190)),
                                   text("%", 110, alignment="MiddleLeft")])])
    with_video = obj("HasAds", components=[stretch()], children=[
        obj("Continue", components=[rect(anchor=(0.5, 0), pos=(0, 500), size=(600, 600)),
                                    comp("CanvasGroup", {"alpha": 1, "interactable": True, "blocksRaycasts": True})],
            children=[
                ring("RingBack", RING_BACK, 0, fill=False),
                # The outer ring is the player's, the inner one runs a little ahead of it.
                ring("PlayerTimer", WHITE, 0),
                ring("Timer", GREEN, 50),
                continue_button(),
                # Just above the rings, below the percentage; it fades with the offer.
                obj("WatchToTheEnd", active=False,
                    components=[rect(anchor=(0.5, 1), pivot=(0.5, 0), pos=(0, 10), size=(1000, 90)),
                                text("WATCH TO THE END TO REVIVE", 52, GOLD)])]),
        big_button("Restart", "RESTART", BLUE, (0, 250))])
    without_video = obj("NoAds", components=[stretch()], children=[
        big_button("Restart", "RESTART", BLUE, (0, 420), size=(800, 220))])
    fields = {
        "_hasAdsRoot": ref(ads), "_noAdsAvailableRoot": ref(root + "/NoAds"), "_continueGroup": ref(offer),
        "_percentageValueText": ref(root + "/Progress/Value"), "_playerTimerImage": ref(offer + "/PlayerTimer"),
        "_timerImage": ref(offer + "/Timer"), "_restartDefaultButton": ref(ads + "/Restart"),
        "_restartNoAdsButton": ref(root + "/NoAds/Restart"), "_continueButton": ref(offer + "/ContinueButton"),
        "_watchToTheEndRoot": ref(offer + "/WatchToTheEnd"), "_percentText": ref(root + "/Progress/Percent"),
    }
    return screen_root(root, "LevelFailedScreen", fields,
                       [title("KNOCKED OUT", RED), progress, with_video, without_video])


def level_complete():
    root = "LevelCompleteScreen"
    picture = root + "/Picture"
    balance_path = root + "/Balance"
    picture_box = obj("Picture", components=[rect(anchor=(0.5, 1), pos=(0, -420), size=(440, 440))], children=[
        obj("Achievement", active=False, children=[
            obj("Glow", components=[stretch(), image([1, 0.9, 0.5, 0.25], "Circle")]),
            obj("Image", components=[stretch(60, 60, 60, 60), image(WHITE, "Star")]),
            obj("Caption", components=[rect(anchor=(0.5, 0), pos=(0, 0), size=(900, 90)),
                                       text("NEW LANDMARK!", 60, GOLD)]),
            obj("FxPos", components=[rect(size=(10, 10))])]),
        obj("NoAchievement", components=[stretch(60, 60, 60, 60), image(GOLD, "Star")])])
    earned = obj("Earned", components=[rect(anchor=(0.5, 0), pos=(0, 900), size=(700, 150)),
                                       image(PANEL, "RoundedRect", sliced=True)], children=[
        obj("Icon", components=[rect(anchor=(0, 0.5), pos=(150, 0), size=(110, 110)), image(GOLD, "Coin")]),
        obj("Plus", components=[rect(anchor=(0, 0.5), pos=(280, 0), size=(80, 150)), text("+", 90)]),
        obj("Value", components=[stretch(360, 40), text("0", 100, alignment="MiddleLeft")])])
    balance = obj("Balance", components=[rect(anchor=(0, 1), pos=BALANCE_POS, size=BALANCE_SIZE),
                                         image(PANEL, "RoundedRect", sliced=True),
                                         comp("TotalCoinsUI", {"_text": ref(balance_path + "/Value")})], children=[
        obj("Icon", components=[rect(anchor=(0, 0.5), pos=(BALANCE_ICON_X, 0),
                                     size=(BALANCE_ICON_SIZE, BALANCE_ICON_SIZE)), image(GOLD, "Coin")]),
        obj("Value", components=[stretch(130, 20), text("0", 64, alignment="MiddleLeft")])])
    multiplier = obj("Multiplier", components=[rect(anchor=(1, 0.5), pos=(-40, 0), size=(140, 150)),
                                               text("3", 80, GOLD, alignment="MiddleRight")])
    offer = obj("CollectX", active=False, components=[stretch()], children=[
        big_button("Button", "COLLECT x", GREEN, (0, 470), video=True, size=(800, 220),
                   extra_children=[multiplier])])
    collect = big_button("Collect", "COLLECT", BLUE, (0, 230), size=(600, 170))
    fields = {
        "_coinsPerLevelText": ref(root + "/Earned/Value"),
        "_coinMultiplierText": ref(root + "/CollectX/Button/Multiplier"),
        "_collectXButtonRoot": ref(root + "/CollectX"), "_collectXButton": ref(root + "/CollectX/Button"),
        "_collectButton": ref(root + "/Collect"), "_collectButtonRoot": ref(root + "/Collect"),
        "_coinsUI": ref(balance_path), "_achievementImage": ref(picture + "/Achievement/Image"),
        "_fxPosTrm": ref(picture + "/Achievement/FxPos"),
        "_achievementGOs": [ref(picture + "/Achievement")], "_noAchievementsGOs": [ref(picture + "/NoAchievement")],
    }
    if _effects_written:
        fields["_marksFX"] = template(MARKS_FX)
    return screen_root(root, "LevelCompleteScreen", fields,
                       [title("LEVEL COMPLETE", GOLD), balance, picture_box, earned, offer, collect])


def burst(name, color, count, speed, lifetime, size, extra=None):
    """A one-shot burst of particles from a small sphere, playing when switched on."""
    return obj(name, components=[comp("ParticleSystem", {
        "main": {"duration": 0.5, "looping": False, "startLifetime": {"min": lifetime * 0.7, "max": lifetime},
                 "startSpeed": {"min": speed * 0.6, "max": speed}, "startSize": {"min": size * 0.6, "max": size},
                 "startColor": {"min": color, "max": color}, "maxParticles": count, "playOnAwake": True},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
        "shape": {"type": "Sphere", "radius": 0.3}})] + (extra or []))


def coin_flight(name="CoinsBurst", count=12):
    """Interface coins laid out in two rings around the middle of the screen, flying to the balance."""
    coins = []
    for i in range(count):
        angle = 2 * math.pi * i / count + (0.3 if i % 2 else 0)
        radius = 170 if i % 2 else 260
        pos = (round(radius * math.cos(angle)), round(radius * math.sin(angle) * 0.8))
        coins.append(obj("Coin%d" % i, components=[rect(anchor=(0.5, 0.5), pos=pos, size=(96, 96)),
                                                  image(GOLD, "Coin")]))
    return obj(name, components=[stretch(), comp("CoinFlight", {
        "_coins": [ref("%s/Coin%d" % (name, i)) for i in range(count)], "_to": [0, 1],
        "_toOffset": list(BALANCE_ICON_CENTRE), "_spreadDuration": 0.3, "_flightDuration": 0.6,
        "_stagger": 0.05, "_arc": 120})], children=coins)


def write_effects(writer):
    """Writes the burst templates; call before the screens so the complete screen names its marks."""
    global _effects_written
    writer.write(MARKS_FX + ".json", burst("AchievementMarks", [1, 0.9, 0.4, 1], 24, 4, 1.0, 0.25,
                                           [comp("ParticleObject")]))
    writer.write(COINS_FX + ".json", coin_flight())
    writer.write(UNLOCK_FX + ".json", burst("UnlockBurst", [0.6, 0.9, 1, 1], 24, 5, 0.8, 0.3))
    _effects_written = True


def effects(path="Interface/Effects"):
    """The object that plays the interface's bursts; it stays on for the whole run, over the whole
    screen, so the coins it plays are placed in the screen's own frame."""
    return obj("Effects", components=[stretch(), comp("VisualEffectUI", {
        "_coinsFX": template(COINS_FX), "_unlockCharacterFX": template(UNLOCK_FX),
        "_fxPosTransform": ref(path + "/CoinsPos")})], children=[obj("CoinsPos", components=[stretch()])])


# Screen name -> function returning the screen's object tree.
BUILDERS = {"LevelFailedScreen": level_failed, "LevelCompleteScreen": level_complete}
