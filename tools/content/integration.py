"""The object that carries the analytics and attribution components for the whole run.

The game's start-up makes one copy of it after the first scene has loaded and keeps it across
scene loads. The attribution service's developer key stays empty here: a key is a secret of a
build, never part of the content.
"""

from .scene import comp, obj

INTEGRATION_DIR = "templates/Prefabs/"
INTEGRATION = INTEGRATION_DIR + "SDK Integration.json"


def write_templates(writer):
    writer.write(INTEGRATION, obj("SDK Integration", components=[
        comp("AnalyticsIntegration", {"enableDebug": False}),
        comp("AttributionIntegration", {"DevKey": "", "_enableDebug": False})]))
