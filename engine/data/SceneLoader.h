#pragma once
// Builds a scene from its content file. `World::LoadSceneAdditive` calls it at the end of the frame;
// the program may call it directly for a scene it needs at once.
//
// A scene file is {"objects": [<object>, ...]}; an object is {"name", "active", "layer",
// "transform": {"position", "rotation" (Euler degrees), "scale"}, "components": [{"type",
// "enabled", "fields"}], "children"}, or {"template": "templates/...", ...} for a copy of a template
// with the keys given overriding the template's (components and children are added to its own).
// Field values naming other things: {"ref": "Root/Child"} (an object of the same file; for a
// component field, that object's component of the field's type), {"asset": "assets/..."},
// {"template": "templates/..."}.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Scene;

class SceneLoader {
public:
    /// The content path of scene `name`: "scenes/<name>" if that file exists, else
    /// "<folder>/<name>" of the first of `Content::SceneFolders` where it exists, else
    /// "scenes/<name>" (missing); nothing for a name that is not a path inside the content folder.
    static std::optional<std::string> FindFile(std::string_view name);
    /// Builds the objects of scene `name` into `scene` (Awake of all, then OnEnable of all).
    /// False, with one error line, when the file is missing, is not JSON or is not a scene; then
    /// nothing is built. Errors inside the file are logged and the rest is built.
    static bool Build(Scene& scene, std::string_view name);
};

} // namespace eng
