"""The achievements screen's template and the templates its pages are made of."""

TEMPLATE_DIR = "templates/ui/achievements/"


def write_templates(writer):
    """Writes the page and picture templates the screen's list instantiates."""


# Screen name -> function returning the screen's object tree.
BUILDERS = {}
