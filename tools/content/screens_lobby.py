"""Screen templates of the lobby and the in-game HUD, by screen name.

Both are laid out for a portrait phone in the canvas's reference pixels (1080 x 1920, y up from
the bottom). The lobby is see-through over the road: a touch anywhere that is not a button starts
the level. Its buttons sit in the corners, away from the thumb's usual place in the middle: coins
top left, the settings gear (with its menu of sound, rate-us and privacy policy) top right, shop
and achievements bottom left and right. The HUD is one strip at the top: the current level in a
disc, the progress bar, the next level in a disc.
"""

from .palette import ACCENT, BADGE, CLEAR, GOLD, INK, PRESSED, SHADE, SHADOW, WHITE
from .scene import comp, obj, ref
from .ui import image, rect, stretch, text

# The menu's closed end folds it into the gear's corner; speed and tolerance make it open in about
# an eighth of a second and land on its ends.
MENU_CLOSED = [0, 0, 1]
MENU_OPEN = [1, 1, 1]


def button():
    return comp("Button", {"pressedColor": PRESSED})


def shadowed_label(name, value, size, layout, offset=(5, -5)):
    """A label over a dark copy of itself, shifted down and right."""
    return obj(name, components=[layout], children=[
        obj("Shadow", components=[stretch(offset[0], -offset[0], -offset[1], offset[1]),
                                  text(value, size, SHADOW, bold=True)]),
        obj("Text", components=[stretch(), text(value, size, bold=True)])])


def coins(root):
    path = root + "/Coins"
    return obj("Coins", components=[
        rect(anchor=(0, 1), pos=(40, -60), size=(400, 120)),
        image(SHADE, "RoundedRect", sliced=True),
        comp("TotalCoinsUI", {"_text": ref(path + "/Value")}),
        comp("ShadowText", {"_text": ref(path + "/Shadow"), "_shadowText": ref(path + "/Value")})], children=[
        obj("Icon", components=[rect(anchor=(0, 0.5), pos=(22, 0), size=(84, 84)), image(GOLD, "Coin")]),
        obj("Shadow", components=[stretch(134, 16, 4, -4), text("0", 64, SHADOW, bold=True, alignment="MiddleLeft")]),
        obj("Value", components=[stretch(130, 20), text("0", 64, bold=True, alignment="MiddleLeft")])])


def menu_row(name, label, icon_sprite, icon_color, extra=None):
    return obj(name, components=[rect(), image([0.93, 0.94, 0.96, 1], "RoundedRect", sliced=True, raycast=True),
                                 button()] + (extra or []), children=[
        obj("Label", components=[stretch(36, 120), text(label, 44, INK, bold=True, alignment="MiddleLeft")]),
        obj("Icon", components=[rect(anchor=(1, 0.5), pos=(-28, 0), size=(72, 72)), image(icon_color, icon_sprite)])])


def settings(root):
    path = root + "/Settings"
    menu = path + "/Menu"
    return obj("Settings", components=[
        rect(anchor=(1, 1), pos=(-40, -55), size=(130, 130)),
        comp("ABScaler", {"_scaleA": MENU_CLOSED, "_scaleB": MENU_OPEN, "_objToScale": ref(menu),
                          "_scaleSpeed": 12, "_sqrTolerance": 0.0001}),
        comp("SettingsMenu", {
            "_privacyPolicyBtn": ref(menu + "/Privacy"), "_rateUsGO": ref(menu + "/RateUs"),
            "_rateUsBtn": ref(menu + "/RateUs"), "SettingsIcon": ref(path + "/Button/Gear"),
            "_openCloseTweener": ref(path), "_parentScreen": ref(root), "_settingsButton": ref(path + "/Button")})],
        children=[
            obj("Button", components=[stretch(), image(SHADE, "Circle", raycast=True), button()], children=[
                obj("Gear", components=[stretch(18, 18, 18, 18), image(WHITE, "Gear")])]),
            # Rows are laid out by the column, so the rate-us row leaves no gap once it is switched off.
            obj("Menu", scale=MENU_CLOSED, components=[
                rect(anchor=(1, 0), pivot=(1, 1), pos=(0, -24), size=(640, 440)),
                image([1, 1, 1, 0.97], "RoundedRect", sliced=True, raycast=True),
                comp("VerticalLayoutGroup", {"padding": [24, 24, 24, 24], "spacing": 16, "childControlWidth": True,
                                             "childControlHeight": True})], children=[
                menu_row("Sound", "SOUND", "Check", INK, [comp("MuteSound", {
                    "enableSprite": "Check", "disableSprite": "Cross", "_image": ref(menu + "/Sound/Icon"),
                    "_button": ref(menu + "/Sound")})]),
                menu_row("RateUs", "RATE US", "Star", GOLD),
                menu_row("Privacy", "PRIVACY POLICY", "ArrowRight", INK)])])


def corner_button(root, name, label, badge_type, anchor, pos, icon):
    path = root + "/Bottom/" + name
    return obj(name, components=[
        rect(anchor=anchor, pos=pos, size=(240, 240)), image(SHADE, "RoundedRect", sliced=True, raycast=True), button(),
        comp(badge_type, {"_root": ref(path + "/Badge")})], children=[
        obj("Icon", components=[rect(anchor=(0.5, 1), pos=(0, -34), size=(120, 120))], children=icon),
        obj("Label", components=[rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 22), size=(0, 70)),
                                 text(label, 46, bold=True)]),
        obj("Badge", active=False, components=[rect(anchor=(1, 1), pivot=(0.5, 0.5), pos=(-24, -24), size=(68, 68)),
                                               image(BADGE, "Circle")], children=[
            obj("Mark", components=[stretch(), text("!", 48, bold=True)])])])


def lobby():
    root = "MainMenuScreen"
    # A head over shoulders: the characters sold in the shop.
    character = [
        obj("Head", components=[rect(anchor=(0.5, 1), size=(56, 56)), image(WHITE, "Circle")]),
        obj("Body", components=[rect(anchor=(0.5, 0), pos=(0, 4), size=(112, 56)), image(WHITE, "HalfCircle")])]
    star = [obj("Star", components=[stretch(), image(GOLD, "Star")])]
    return obj(root, components=[
        stretch(),
        comp("LobbyScreen", {"_gameObject": ref(root), "_storeButton": ref(root + "/Bottom/Shop"),
                             "_achievementButton": ref(root + "/Bottom/Achievements")})], children=[
        # Drawn first, so every button drawn after it takes its own touches.
        obj("TapToPlay", components=[stretch(), image(CLEAR, raycast=True), comp("TapToPlay")], children=[
            obj("Hint", components=[rect(anchor=(0.5, 0.57), size=(1000, 460))], children=[
                obj("Disc", components=[rect(anchor=(0.5, 1), size=(210, 210)), image([1, 1, 1, 0.92], "Circle")],
                    children=[obj("Play", components=[stretch(58, 42, 50, 50), image(ACCENT, "Play")])]),
                shadowed_label("Label", "TAP TO PLAY", 100, rect(anchor=(0.5, 0), pos=(0, 100), size=(1000, 130))),
                obj("Subtitle", components=[rect(anchor=(0.5, 0), pos=(0, 20), size=(1000, 70)),
                                            text("Hold to run, let go to stop", 46, [1, 1, 1, 0.9])])])]),
        shadowed_label("Title", "SIGHTRUN", 150, rect(anchor=(0.5, 1), pos=(0, -330), size=(1000, 200)), (7, -7)),
        coins(root),
        settings(root),
        obj("Bottom", components=[rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 90), size=(0, 240))],
            children=[corner_button(root, "Shop", "SHOP", "ShopNotification", (0, 0.5), (60, 0), character),
                      corner_button(root, "Achievements", "AWARDS", "AchievementNotification", (1, 0.5), (-60, 0),
                                    star)])])


def level_disc(name, color):
    return obj(name, components=[rect(anchor=(0 if name == "CurrentLevel" else 1, 0.5), size=(150, 150)),
                                 image(WHITE, "Circle")], children=[
        obj("Text", components=[stretch(), text("1" if name == "CurrentLevel" else "2", 70, color, bold=True)])])


def in_game():
    root = "InGameScreen"
    top = root + "/Top"
    return obj(root, components=[
        stretch(),
        comp("InGameScreen", {"_gameObject": ref(root), "_currentLevelText": ref(top + "/CurrentLevel/Text"),
                              "_nextLevelText": ref(top + "/NextLevel/Text"),
                              "_progressBarImage": ref(top + "/Bar/Fill")})], children=[
        obj("Top", components=[rect(anchor=(0.5, 1), pos=(0, -70), size=(940, 150))], children=[
            # The bar runs between the two discs, tucked a little under each.
            obj("Bar", components=[rect(anchor=(0, 0.5), anchor_max=(1, 0.5), pivot=(0.5, 0.5), size=(-240, 52)),
                                   image(SHADE, "RoundedRect", sliced=True)], children=[
                obj("Fill", components=[stretch(10, 10, 9, 9),
                                        image(ACCENT, fillMethod="Horizontal", fillAmount=0, fillOrigin=0)])]),
            level_disc("CurrentLevel", ACCENT),
            level_disc("NextLevel", INK)])])


# Screen name -> function returning the screen's object tree.
BUILDERS = {"MainMenuScreen": lobby, "InGameScreen": in_game}
