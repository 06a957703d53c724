"""The small screens shown on request: the rating prompt and the data-processing consent notice."""

TEMPLATE_DIR = "templates/ui/prompts/"


def write_templates(writer):
    """Writes the templates the prompt screens instantiate."""


# Screen name -> function returning the screen's object tree.
BUILDERS = {}
