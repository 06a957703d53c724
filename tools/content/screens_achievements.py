"""The achievements screen's template and the templates its pages are made of.

Laid out for a portrait phone in the canvas's reference pixels (1080 x 1920, y up from the bottom),
anchored to the edges and the middle so that a wider window adds room at the sides. From the top:
the back button, the title, the progress ("4 / 12" landmarks reached), the pages of nine landmark
pictures that scroll sideways and snap, and their dots.

A page is as wide as the portrait screen, a card of its own, so the page on screen fills it and
its neighbours wait just out of sight (on a wide window they show at the sides). Pages no wider
than the screen also let a page come to rest whichever way the list was flung: the snapping looks
for the page whose centre is nearest the screen's middle, and a wider page could have both
candidates' centres off screen at once. Its three containers are columns: the left one takes slots 0, 3 and
6 and leans its pictures one way, the middle one takes 1, 4 and 7 upright, the right one 2, 5 and 8
leaning the other way, so a page reads row by row like a fan of cards. A picture is a card with the
landmark's silhouette (filled once reached, an outline while locked); a landmark reached since the
screen was last closed wears a gold frame and a "NEW" tag. The blank achievement fills the last
page's empty slots with an empty plinth.

`write_templates` writes the page, picture and page-dot templates and the blank achievement.
"""

from . import screens_shop
from .palette import CLEAR, GOLD, INK, SHADE, VEIL, WHITE
from .scene import asset, comp, obj, ref, template
from .ui import image, rect, stretch, text

TEMPLATE_DIR = "templates/ui/achievements/"
PAGE = TEMPLATE_DIR + "Page"
PICTURE = TEMPLATE_DIR + "Picture"
DOT = TEMPLATE_DIR + "PageDot"
BLANK = "assets/ui/achievements/Blank"
# The blank's id is no level's, so it is never unlocked and never new.
BLANK_FIELDS = {"_id": "Blank", "_generateNewId": False, "_unlockedSprite": "LandmarkBlank",
                "_lockedSprite": "LandmarkBlank"}

SCREEN_VEIL = VEIL[:3] + [1]
CARD = [1, 1, 1, 0.12]
PAGE_CARD = [1, 1, 1, 0.05]
PAGE_WIDTH = 1080
PAGE_HEIGHT = 1040
# Wider than any window's canvas (a 21:9 window is about 4500 wide).
TOUCH_WIDTH = 8000
PICTURE_SIZE = 270
# Between two pictures of a column, and between the columns' centres.
PICTURE_GAP = 50
COLUMN_STEP = 320
# The first column's pictures lean this many degrees one way, the third's the other way.
TILT = 10


def picture():
    root = "Picture"
    return obj(root, components=[rect(size=(PICTURE_SIZE, PICTURE_SIZE)), comp("AchievementCellView", {
        "_image": ref(root + "/Landmark"), "_highlightGO": ref(root + "/Highlight"), "_gameObject": ref(root),
        "_transform": ref(root)})], children=[
        # The card takes touches so that a drag starting on a picture moves the pages.
        obj("Card", components=[stretch(), image(CARD, "RoundedRect", sliced=True, raycast=True)]),
        obj("Landmark", components=[stretch(36, 36, 36, 36), image(GOLD, "LandmarkBlank")]),
        obj("Highlight", active=False, children=[
            obj("Frame", components=[stretch(-8, -8, -8, -8), image(GOLD, "AchievementFrame", raycast=True)]),
            obj("Tag", components=[rect(anchor=(1, 1), pivot=(0.5, 0.5), pos=(-30, -8), size=(120, 54)),
                                   image(GOLD, "RoundedRect", sliced=True)], children=[
                obj("Text", components=[stretch(), text("NEW", 34, INK, bold=True)])])],
            components=[stretch()]),
    ])


def column(name, x):
    return obj(name, components=[
        rect(anchor=(0.5, 0.5), pos=(x, 0), size=(PICTURE_SIZE, 3 * PICTURE_SIZE + 2 * PICTURE_GAP)),
        comp("VerticalLayoutGroup", {"spacing": PICTURE_GAP, "childControlWidth": False, "childControlHeight": False,
                                     "childAlignment": "UpperCenter"})])


def page():
    root = "Page"
    return obj(root, components=[rect(size=(PAGE_WIDTH, PAGE_HEIGHT)), comp("AchievementGroupView", {
        "_rotationOffset": TILT, "_achievementCellPrefab": template(PICTURE), "_firstRoot": ref(root + "/Grid/Left"),
        "_secondRoot": ref(root + "/Grid/Middle"), "_thirdRoot": ref(root + "/Grid/Right")})], children=[
        obj("Card", components=[rect(size=(PAGE_WIDTH - 70, PAGE_HEIGHT)), image(PAGE_CARD, "RoundedRect", sliced=True)]),
        obj("Grid", components=[rect(size=(3 * COLUMN_STEP, PAGE_HEIGHT))], children=[
            column("Left", -COLUMN_STEP), column("Middle", 0), column("Right", COLUMN_STEP)])])


def write_templates(writer):
    """Writes the page and picture templates the screen's list instantiates, the page dot and the
    blank achievement."""
    for path, build in ((PAGE, page), (PICTURE, picture), (DOT, screens_shop.page_dot)):
        writer.write(path + ".json", build())
    writer.asset(BLANK, "AchievementData", BLANK_FIELDS)


def back_button():
    return obj("Back", components=[rect(anchor=(0, 1), pos=(40, -55), size=(130, 130)),
                                   image(SHADE, "Circle", raycast=True), screens_shop.button(),
                                   comp("ButtonAchivement")], children=[
        obj("Arrow", rot=[0, 0, 180], components=[stretch(30, 30, 30, 30), image(WHITE, "ArrowRight")])])


def progress(root):
    path = root + "/Progress"
    return obj("Progress", components=[rect(anchor=(0.5, 1), pos=(0, -250), size=(400, 110)),
                                       image(SHADE, "RoundedRect", sliced=True),
                                       comp("AchievementsProgressUI", {"_currentText": ref(path + "/Current"),
                                                                       "_maxText": ref(path + "/Max")})], children=[
        obj("Star", components=[rect(anchor=(0, 0.5), pos=(24, 0), size=(76, 76)), image(GOLD, "Star")]),
        obj("Current", components=[rect(anchor=(0.5, 0.5), pivot=(1, 0.5), pos=(26, 0), size=(140, 90)),
                                   text("0", 64, bold=True, alignment="MiddleRight")]),
        obj("Slash", components=[rect(anchor=(0.5, 0.5), pos=(52, 0), size=(40, 90)), text("/", 64, bold=True)]),
        obj("Max", components=[rect(anchor=(0.5, 0.5), pivot=(0, 0.5), pos=(78, 0), size=(140, 90)),
                               text("0", 64, bold=True, alignment="MiddleLeft")])])


def pages(root):
    path = root + "/Pages"
    return obj("Pages", components=[
        # As wide as a page, centred a little below the middle: a page at rest fills it.
        rect(anchor=(0.5, 0.46), size=(PAGE_WIDTH, PAGE_HEIGHT)),
        image([0, 0, 0, 0], raycast=True),
        # Clamped ends: a fling past the first or last page stops on it. A springy end would pull
        # the list back while the snap does too, and the list would come to rest short of the page.
        comp("ScrollRect", {"content": ref(path + "/Content"), "viewport": ref(path), "horizontal": True,
                            "vertical": False, "movement": "Clamped", "inertia": True,
                            "decelerationRate": 0.135}),
        # The screen sets itself as the data source first, then runs the list's set-up.
        comp("ScrollList", {"scroller": ref(path), "spacing": 0, "awakeOnCreate": False}),
        comp("ScrollerSnapping", {"_scrollDuration": 0.2, "_velocitySnapThreshold": 300, "_scroller": ref(path),
                                  "_scrollRect": ref(path)})], children=[
        # The list takes drags across the whole width of a wide window, where the neighbouring
        # pages show beside the one on screen.
        obj("TouchArea", components=[rect(size=(TOUCH_WIDTH, PAGE_HEIGHT)), image(CLEAR, raycast=True)]),
        obj("Content", components=[rect(anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5), size=(PAGE_WIDTH, 0))])])


def dots(root):
    return obj("Dots", components=[
        rect(anchor=(0.5, 0.46), pos=(0, -PAGE_HEIGHT / 2 - 40), size=(600, 40)),
        comp("HorizontalLayoutGroup", {"spacing": 22, "childControlWidth": False, "childControlHeight": False,
                                       "childAlignment": "MiddleCenter"}),
        comp("PageIndicator", {"_pageDotPrefab": template(DOT), "_transform": ref(root + "/Dots")})])


def achievements():
    root = "AchievementScreen"
    fields = {
        "_gameObject": ref(root), "_achievementGroupPrefab": template(PAGE), "_scroller": ref(root + "/Pages"),
        "_itemsPerCell": 9, "_cellSize": PAGE_WIDTH, "_pageIndicator": ref(root + "/Dots"),
        "blankAchievementData": asset(BLANK),
    }
    return obj(root, components=[stretch(), image(SCREEN_VEIL, raycast=True), comp("AchievementsScreen", fields)],
               children=[
        back_button(),
        obj("Title", components=[rect(anchor=(0.5, 1), pos=(0, -60), size=(700, 130)),
                                 text("AWARDS", 96, bold=True)]),
        progress(root), pages(root), dots(root)])


# Screen name -> function returning the screen's object tree.
BUILDERS = {"AchievementScreen": achievements}
