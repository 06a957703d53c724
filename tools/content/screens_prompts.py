"""The small screens shown on request: the rating prompt and the data-processing consent notice.

Both are a card in the middle of a portrait phone's canvas (1080 x 1920 reference pixels) over a
veil that takes every tap, so nothing beneath them can be pressed while they show.

The rating prompt dims what is beneath it (the level complete screen, which fades out under it): five stars in a row (grey; the filled gold star of each lit from the first
up to the one tapped), SUBMIT under them (dimmed and locked until a star is tapped) and a round
close button in the card's top right corner. The star is one template, `RateUsStar`, written by
`write_templates` and placed five times by the row's layout.

The consent notice covers the screen beneath it: a lock, the title, the notice whose two links
(terms of service, privacy policy) are coloured and bold and open their address when tapped,
and CONTINUE, the player's only answer. The links' addresses are filled in at each show from the
monetization settings; the notice carries them as the placeholders {0} and {1}.
"""

from .palette import GOLD, GREEN, GREY, PRESSED, SHADE, VEIL, WHITE
from .scene import comp, obj, ref
from .screens_results import big_button
from .ui import image, rect, stretch, text

TEMPLATE_DIR = "templates/ui/prompts/"
STAR = TEMPLATE_DIR + "RateUsStar"
STAR_COUNT = 5
STAR_SIZE = 150
STAR_GAP = 24

# The card: the result screens' veil colour, opaque.
CARD = VEIL[:3] + [1]
# What the rating prompt lays over the screen beneath it.
DIM = VEIL[:3] + [0.6]
# The notice's links: a light blue that reads on the dark card, bold.
LINK_COLOR = "#6CB4FF"
NOTICE = ("We and our advertising partners use data from this device to show you ads and to learn "
          "how the game is played. By tapping CONTINUE you agree to our "
          "<link=\"{0}\"><color=%s><b>Terms of Service</b></color></link> and our "
          "<link=\"{1}\"><color=%s><b>Privacy Policy</b></color></link>.") % (LINK_COLOR, LINK_COLOR)


def button():
    return comp("Button", {"pressedColor": PRESSED})


def star():
    """One star: the grey outline is the button, the gold star above it is the lit state."""
    return obj("RateUsStar", components=[
        rect(size=(STAR_SIZE, STAR_SIZE)), image(GREY, "Star", raycast=True), button(),
        comp("RateUsStar", {"_button": ref("RateUsStar"), "_enabledStar": ref("RateUsStar/On")})], children=[
        obj("On", active=False, components=[stretch(), image(GOLD, "Star")])])


def write_templates(writer):
    """Writes the templates the prompt screens instantiate."""
    writer.write(STAR + ".json", star())


def card(size, children):
    """The opaque rounded card in the middle of the screen that holds a prompt."""
    return obj("Card", components=[rect(size=size), image(CARD, "RoundedRect", sliced=True)], children=children)


def label(name, value, size, pos, box, color=WHITE, bold=True):
    return obj(name, components=[rect(anchor=(0.5, 1), pos=pos, size=box), text(value, size, color, bold=bold)])


def rate_us():
    root = "RateUsScreen"
    stars_path = root + "/Card/Stars"
    row_width = STAR_COUNT * STAR_SIZE + (STAR_COUNT - 1) * STAR_GAP
    stars = obj("Stars", components=[
        rect(anchor=(0.5, 1), pos=(0, -400), size=(row_width, STAR_SIZE)),
        comp("HorizontalLayoutGroup", {"spacing": STAR_GAP, "childAlignment": "MiddleCenter",
                                       "childControlWidth": False, "childControlHeight": False})], children=[
        obj("Star%d" % (i + 1), from_template=STAR) for i in range(STAR_COUNT)])
    close = obj("Close", components=[rect(anchor=(1, 1), pos=(-30, -30), size=(120, 120)),
                                     image(SHADE, "Circle", raycast=True), button()], children=[
        obj("Cross", components=[stretch(30, 30, 30, 30), image(WHITE, "Cross")])])
    panel = card((940, 900), [
        label("Title", "HOW WAS YOUR TRIP?", 64, (0, -160), (760, 110), GOLD),
        label("Subtitle", "Tap a star to rate the game", 52, (0, -250), (860, 80), bold=False),
        stars,
        big_button("Submit", "SUBMIT", GREEN, (0, 70), size=(640, 180)),
        close])
    fields = {"_gameObject": ref(root),
              "_stars": [ref("%s/Star%d" % (stars_path, i + 1)) for i in range(STAR_COUNT)],
              "_submitButton": ref(root + "/Card/Submit"), "_closeButton": ref(root + "/Card/Close")}
    return obj(root, components=[stretch(), image(DIM, raycast=True), comp("RateUsScreen", fields)],
               children=[panel])


def gdpr():
    root = "GDPRScreen"
    notice_path = root + "/Card/Notice"
    notice = obj("Notice", components=[
        rect(anchor=(0.5, 1), pos=(0, -400), size=(840, 560)),
        comp("Text", {"text": "", "fontSize": 50, "bold": False, "alignment": "MiddleCenter", "color": WHITE,
                      "raycastTarget": True, "richText": True, "wordWrap": True, "lineSpacing": 1.15}),
        comp("OpenHyperlinks", {"_text": ref(notice_path)})])
    panel = card((960, 1300), [
        obj("Lock", components=[rect(anchor=(0.5, 1), pos=(0, -70), size=(140, 140)), image(GOLD, "Lock")]),
        label("Title", "YOUR PRIVACY", 90, (0, -230), (860, 130), GOLD),
        notice,
        big_button("Continue", "CONTINUE", GREEN, (0, 80), size=(700, 190))])
    fields = {"_gameObject": ref(root), "_defaultString": NOTICE, "_continueBtn": ref(root + "/Card/Continue"),
              "_mainText": ref(notice_path)}
    return obj(root, components=[stretch(), image(VEIL[:3] + [0.95], raycast=True), comp("GDPRScreen", fields)],
               children=[panel])


# Screen name -> function returning the screen's object tree.
BUILDERS = {"RateUsScreen": rate_us, "GDPRScreen": gdpr}
