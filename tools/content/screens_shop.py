"""The character shop's screen template and the templates its pages are made of.

Laid out for a portrait phone in the canvas's reference pixels (1080 x 1920, y up from the bottom),
anchored to the edges so that a wider or taller window adds room instead of cutting anything off.
From the top: the back button and the balance, the title of the pricing group on screen ("COINS"
or "VIDEOS" in that group's colours), the current character on its stand, the pages of nine
characters that scroll sideways and snap, their dots, and at the bottom, on coin pages only, the
random-unlock button with its price (pulsing while the player can afford it) and the gift video
with its reward.

A page is as wide as the list's viewport (1800, wider than the screen), so the page on screen is
centred and its neighbours wait out of sight. Its three containers are columns: the left one takes
slots 0, 3 and 6, the middle one 1, 5 and 7 and the right one 2, 4 and 8, as the page view fills
them. An item shows its character's live model over a light card (a card in the group's colour
when it is the current character); a locked video character carries a badge with the videos still
to watch. The item, placeholder, badge and page-dot templates are written by `write_templates`.
"""

from .palette import BLUE, GOLD, GREEN, PANEL, PRESSED, SHADE, SHADOW, VEIL, WHITE
from .scene import asset, comp, obj, ref, template
from .ui import image, rect, stretch, text

TEMPLATE_DIR = "templates/ui/shop/"
PAGE = TEMPLATE_DIR + "Page"
ITEM = TEMPLATE_DIR + "CharacterItem"
EMPTY = TEMPLATE_DIR + "EmptyItem"
OVERLAY = TEMPLATE_DIR + "PriceOverlay"
DOT = TEMPLATE_DIR + "PageDot"
LOCKED_MATERIAL = "assets/characters/materials/Locked"

# The shop covers the road whole, so the models and cards read clearly.
SHOP_VEIL = VEIL[:3] + [1]
# The title's colours per pricing group; the background colour also marks the current character.
COINS_TITLE = {"CharacterPricing": "Coins", "Color": GOLD, "TextColor": [0.35, 0.22, 0.02, 1], "TitleStr": "COINS"}
VIDEOS_TITLE = {"CharacterPricing": "RewardedVideo", "Color": BLUE, "TextColor": WHITE, "TitleStr": "VIDEOS"}

PAGE_WIDTH = 1800
PAGE_HEIGHT = 860
ITEM_SIZE = 260
ITEM_GAP = 24
# The models stand on the card's lower part; one model unit is this many canvas units (a runner is
# about two units tall).
MODEL_SCALE = 80
CURRENT_MODEL_SCALE = 110
# How far the current character's model root stands raised, in model units (the item view's own).
RAISE = 0.6
# A model faces the viewer along its own +z; turned a little, it shows its side as well.
FACING = [0, 25, 0]


def button(extra=None):
    return comp("Button", dict({"pressedColor": PRESSED}, **(extra or {})))


def character_view(path, feet, model_scale, cards=None, overlay=True):
    """The view component of an item, or of the current character's preview (no cards, no badge),
    and its children. `feet` is the model root's height above the view's bottom edge; `cards` are the
    plain and the current character's card images."""
    fields = {"_lockedMaterial": asset(LOCKED_MATERIAL), "modelRoot": ref(path + "/Stage/ModelRoot")}
    children = []
    if cards:
        fields.update({"_deselectedBackground": ref(path + "/Deselected"), "_selectedBackground": ref(path + "/Selected"),
                       "_selectedBackgroundImage": ref(path + "/Selected")})
        children += [obj("Deselected", components=[stretch(), cards[0]]),
                     obj("Selected", active=False, components=[stretch(), cards[1]])]
    if overlay:
        fields.update({"_adsOverlayPrefab": template(OVERLAY), "_adsOverlayRoot": ref(path + "/BadgePoint")})
    fields.update({"_gameObject": ref(path), "_transform": ref(path)})
    # The model root is raised inside the stage while its character is the current one.
    children.append(obj("Stage", scale=[model_scale] * 3, components=[
        rect(anchor=(0.5, 0), size=(0, 0), pos=(0, feet))], children=[obj("ModelRoot", rot=FACING)]))
    if overlay:
        children.append(obj("BadgePoint", components=[rect(anchor=(1, 1), pos=(-44, -44), size=(10, 10))]))
    return comp("CharacterDataView", fields), children


def item():
    root = "CharacterItem"
    cards = (image([1, 1, 1, 0.16], "RoundedRect", sliced=True, raycast=True),
             image(GOLD, "RoundedRect", sliced=True, raycast=True))
    view, children = character_view(root, ITEM_SIZE * 0.16, MODEL_SCALE, cards)
    return obj(root, components=[rect(size=(ITEM_SIZE, ITEM_SIZE)), view], children=children)


def empty_item():
    root = "EmptyItem"
    return obj(root, components=[rect(size=(ITEM_SIZE, ITEM_SIZE)), image([1, 1, 1, 0.06], "RoundedRect", sliced=True),
                                 comp("EmptyItem", {"_gameObject": ref(root), "_transform": ref(root)})], children=[
        obj("Mark", components=[rect(size=(90, 90)), image([1, 1, 1, 0.12], "Lock")])])


def price_overlay():
    root = "PriceOverlay"
    return obj(root, components=[rect(anchor=(0, 0), pivot=(0.5, 0.5), size=(96, 96)), comp("PriceOverlayUI", {
        "_adsRoot": ref(root + "/Ads"), "_adsText": ref(root + "/Ads/Count"), "_transform": ref(root),
        "_gameObject": ref(root)})], children=[
        obj("Ads", active=False, components=[stretch(), image(BLUE, "Circle")], children=[
            obj("Play", components=[rect(anchor=(0.5, 1), pos=(4, -12), size=(34, 34)), image(WHITE, "Play")]),
            obj("Count", components=[rect(anchor=(0.5, 0), pos=(0, 10), size=(96, 50)), text("3", 44, bold=True)])])])


def page_dot():
    root = "PageDot"
    return obj(root, components=[rect(size=(34, 34)), image(WHITE, "Circle"), comp("PageDot", {
        "_image": ref(root), "_gameObject": ref(root), "_transform": ref(root)})])


def column(name, x):
    return obj(name, components=[
        rect(anchor=(0.5, 0.5), pos=(x, 0), size=(ITEM_SIZE, 3 * ITEM_SIZE + 2 * ITEM_GAP)),
        comp("VerticalLayoutGroup", {"spacing": ITEM_GAP, "childControlWidth": False, "childControlHeight": False,
                                     "childAlignment": "UpperCenter"})])


def page():
    root = "Page"
    step = ITEM_SIZE + ITEM_GAP
    return obj(root, components=[rect(size=(PAGE_WIDTH, PAGE_HEIGHT)), comp("PriceGroupView", {
        "_firstRoot": ref(root + "/Grid/Middle"), "_secondRoot": ref(root + "/Grid/Right"),
        "_thirdRoot": ref(root + "/Grid/Left"), "_characterDataViewPrefab": template(ITEM),
        "_emptyPrefab": template(EMPTY)})], children=[
        obj("Grid", components=[rect(size=(3 * step, 3 * step))], children=[
            column("Left", -step), column("Middle", 0), column("Right", step)])])


def write_templates(writer):
    for path, build in ((PAGE, page), (ITEM, item), (EMPTY, empty_item), (OVERLAY, price_overlay), (DOT, page_dot)):
        writer.write(path + ".json", build())


def top_bar(root):
    balance = root + "/Balance"
    return [
        obj("Back", components=[rect(anchor=(0, 1), pos=(40, -55), size=(130, 130)),
                                image(SHADE, "Circle", raycast=True), button(),
                                comp("GoBackButton", {"_button": ref(root + "/Back")})], children=[
            obj("Arrow", rot=[0, 0, 180], components=[stretch(30, 30, 30, 30), image(WHITE, "ArrowRight")])]),
        obj("Balance", components=[rect(anchor=(1, 1), pos=(-40, -60), size=(400, 120)),
                                   image(SHADE, "RoundedRect", sliced=True),
                                   comp("TotalCoinsUI", {"_text": ref(balance + "/Value")})], children=[
            obj("Icon", components=[rect(anchor=(0, 0.5), pos=(22, 0), size=(84, 84)), image(GOLD, "Coin")]),
            obj("Value", components=[stretch(130, 20), text("0", 64, bold=True, alignment="MiddleLeft")])]),
    ]


def title():
    return obj("Title", components=[rect(anchor=(0.5, 1), pos=(0, -215), size=(560, 120)),
                                    image(GOLD, "RoundedRect", sliced=True)], children=[
        obj("Text", components=[stretch(), text("COINS", 76, bold=True)])])


def current_character(root):
    """The stand and the preview of the current character, between the title and the pages."""
    path = root + "/Current"
    view_path = path + "/ModelRoot/View"
    # The current character is always shown raised: its feet come down onto the stand's top.
    view, children = character_view(view_path, 45 - RAISE * CURRENT_MODEL_SCALE, CURRENT_MODEL_SCALE, overlay=False)
    return obj("Current", components=[rect(anchor=(0.5, 1), pos=(0, -345), size=(420, 360))], children=[
        obj("Stand", components=[rect(anchor=(0.5, 0), pos=(0, 10), size=(400, 90)), image(SHADOW, "Circle")],
            children=[obj("Top", components=[stretch(20, 20, 10, 30), image([1, 1, 1, 0.35], "Circle")])]),
        obj("ModelRoot", components=[stretch(), comp("UiModelViewport", {"clip": False})], children=[
            obj("View", components=[rect(size=(340, 340)), view], children=children)])])


def pages(root):
    path = root + "/Pages"
    return obj("Pages", components=[
        # As wide as a page, centred: a page at rest fills it, and the screen shows its middle.
        rect(anchor=(0.5, 0), pos=(0, 330), size=(PAGE_WIDTH, PAGE_HEIGHT)),
        image([0, 0, 0, 0], raycast=True),
        # The items' models are drawn over their cards and under their labels, cut to the list.
        comp("UiModelViewport", {"clip": True}),
        comp("ScrollRect", {"content": ref(path + "/Content"), "viewport": ref(path), "horizontal": True,
                            "vertical": False, "movement": "Elastic", "elasticity": 0.1, "inertia": True,
                            "decelerationRate": 0.135}),
        comp("ScrollList", {"scroller": ref(path), "spacing": 0}),
        comp("ScrollerSnapping", {"_scrollDuration": 0.2, "_velocitySnapThreshold": 300, "_scroller": ref(path),
                                  "_scrollRect": ref(path)})], children=[
        obj("Content", components=[rect(anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5), size=(PAGE_WIDTH, 0))])])


def dots(root):
    return obj("Dots", components=[
        rect(anchor=(0.5, 0), pos=(0, 285), size=(600, 40)),
        comp("HorizontalLayoutGroup", {"spacing": 22, "childControlWidth": False, "childControlHeight": False,
                                       "childAlignment": "MiddleCenter"}),
        comp("PageIndicator", {"_pageDotPrefab": template(DOT), "_transform": ref(root + "/Dots")})])


def bottom_buttons(root):
    unlock = root + "/Buttons/Unlock"
    gift = root + "/Buttons/Gift"
    return obj("Buttons", components=[rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 70),
                                           size=(0, 190))], children=[
        obj("Unlock", components=[rect(anchor=(0.5, 0.5), pos=(-205, 0), size=(560, 190))], children=[
            obj("Button", components=[stretch(), image(GREEN, "RoundedRect", sliced=True, raycast=True),
                                      button({"disabledColor": [0.6, 0.62, 0.66, 0.7]}),
                                      comp("AttentionPulse", {"_scale": 1.07, "_duration": 0.9})], children=[
                obj("Label", components=[rect(anchor=(0.5, 1), pos=(0, -20), size=(520, 64)),
                                         text("UNLOCK RANDOM", 50, bold=True)]),
                obj("Coin", components=[rect(anchor=(0.5, 0), pos=(-62, 26), size=(58, 58)), image(GOLD, "Coin")]),
                obj("Cost", components=[rect(anchor=(0.5, 0), pos=(44, 20), size=(170, 70)),
                                        text("500", 58, bold=True, alignment="MiddleLeft")])])]),
        obj("Gift", components=[rect(anchor=(0.5, 0.5), pos=(300, 0), size=(360, 190)),
                                image(BLUE, "RoundedRect", sliced=True, raycast=True), button()], children=[
            obj("VideoIcon", components=[rect(anchor=(0, 0.5), pos=(28, 0), size=(100, 100)), image(WHITE, "Circle")],
                children=[obj("Play", components=[stretch(32, 22, 26, 26), image(BLUE, "Play")])]),
            obj("Plus", components=[rect(anchor=(0, 0.5), pos=(140, 34), size=(200, 70)),
                                    text("FREE", 44, bold=True, alignment="MiddleLeft")]),
            obj("Coin", components=[rect(anchor=(0, 0.5), pos=(140, -30), size=(56, 56)), image(GOLD, "Coin")]),
            obj("Reward", components=[rect(anchor=(0, 0.5), pos=(206, -30), size=(140, 70)),
                                      text("100", 54, bold=True, alignment="MiddleLeft")])])])


def shop():
    root = "ShopScreen"
    buttons = root + "/Buttons"
    fields = {
        "_gameObject": ref(root), "_characterList": asset("assets/characters/CharacterList"),
        "_currentDataView": ref(root + "/Current/ModelRoot/View"), "_currentModelRoot": ref(root + "/Current/ModelRoot"),
        "_characterShopPanel": ref(root), "_unlockRandomButton": ref(buttons + "/Unlock/Button"),
        "_unlockButtonRoot": ref(buttons + "/Unlock"), "_unlockCostText": ref(buttons + "/Unlock/Button/Cost"),
        "unlockRandomButtonTween": ref(buttons + "/Unlock/Button"), "_adsRewardText": ref(buttons + "/Gift/Reward"),
        "_rewardedVideoGO": ref(buttons + "/Gift"), "_rewardedVideoBtn": ref(buttons + "/Gift"),
    }
    panel = {
        "_itemsPerCell": 9, "_cellSize": PAGE_WIDTH, "listTitleImage": ref(root + "/Title"),
        "_listTitleText": ref(root + "/Title/Text"), "scroller": ref(root + "/Pages"), "itemPrefab": template(PAGE),
        "titlesData": [COINS_TITLE, VIDEOS_TITLE], "_pageIndicator": ref(root + "/Dots"),
    }
    return obj(root, components=[stretch(), image(SHOP_VEIL, raycast=True), comp("ShopScreen", fields),
                                 comp("CharacterShopPanel", panel)], children=[
        obj("Glow", components=[rect(anchor=(0.5, 1), pos=(0, -300), size=(1000, 420)), image(PANEL, "Circle")]),
        *top_bar(root), title(), current_character(root), pages(root), dots(root), bottom_buttons(root)])


# Screen name -> function returning the screen's object tree.
BUILDERS = {"ShopScreen": shop}
