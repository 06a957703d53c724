/*
 * Turns checked plans into live objects in three phases: create objects and fill component fields,
 * resolve references, then wake the trees. `Fill` walks a plan depth first and, instead of writing
 * references, queues them in a `Build`, because their targets may not exist yet; `ResolveRefs`
 * writes them once the whole tree stands, and `Awaken` comes last because hooks may read any
 * field. Template copies also share one stack of templates in progress, which lets `Instantiate`
 * refuse a template whose hooks ask for it again.
 */
#include "engine/data/detail/TreeBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/data/detail/ValueReader.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <deque>

namespace eng {
namespace {

using detail::Json;
using detail::ObjectPlan;

/// Templates being copied right now, outermost first.
std::vector<const Template*>& Instantiating()
{
    // One stack for the whole program, so a copy started from a hook deep inside another copy sees
    // the templates above it.
    static std::vector<const Template*> stack;
    return stack;
}

// A reference field still to be written: `slot` is its memory, `type` says which kind of `Ref`
// lives there, and `indices` is the route to the target from the roots in `scope`.
struct PendingRef {
    void* slot;
    const ValueType* type;
    const std::vector<SceneObject*>* scope;
    std::vector<std::size_t> indices;
};

/// One build: the scopes references resolve in (a file's roots, or one template copy's root) and
/// the references waiting for every object to exist.
struct Build {
    // A deque because adding a scope at the end leaves the others where they are; pending
    // references and running `Fill` calls hold their addresses, which a vector would invalidate as
    // it grew.
    std::deque<std::vector<SceneObject*>> scopes;
    std::vector<PendingRef> refs;
};

void SetUp(SceneObject& object, const ObjectPlan& plan)
{
    object.SetActive(plan.Active);
    object.SetLayer(plan.Layer);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(plan.Position);
    transform.SetLocalEulerAngles(plan.Euler);
    transform.SetLocalScale(plan.Scale);
}

// The first index picks a root of the scope, each further one a child: {1, 0} is the first child
// of the second root. An empty route or an index past the end gives null.
SceneObject* Follow(const PendingRef& ref)
{
    if (ref.indices.empty() || ref.indices[0] >= ref.scope->size()) {
        return nullptr;
    }
    SceneObject* object = (*ref.scope)[ref.indices[0]];
    for (std::size_t i = 1; i < ref.indices.size() && object != nullptr; ++i) {
        object = ref.indices[i] < object->ChildCount() ? &object->Child(ref.indices[i]) : nullptr;
    }
    return object;
}

void ResolveRefs(Build& build)
{
    for (const PendingRef& ref : build.refs) {
        SceneObject* target = Follow(ref);
        switch (ref.type->Kind) {
        case ValueKind::ObjectRef: *static_cast<Ref<SceneObject>*>(ref.slot) = target; break;
        case ValueKind::TransformRef:
            *static_cast<Ref<Transform>*>(ref.slot) = target != nullptr ? &target->GetTransform() : nullptr;
            break;
        case ValueKind::ComponentRef: {
            Component* found = nullptr;
            // The first accepted component in the object's order wins; with no target or no match,
            // `found` stays null and the field is set to null.
            for (std::size_t i = 0; target != nullptr && found == nullptr && i < target->ComponentCount(); ++i) {
                if (ref.type->AcceptsComponent(target->ComponentAt(i))) {
                    found = &target->ComponentAt(i);
                }
            }
            ref.type->AssignComponent(ref.slot, found);
            break;
        }
        default: break;
        }
    }
}

/// Scope guard of one template copy on the stack of copies in progress.
class CopyInProgress {
public:
    explicit CopyInProgress(const Template& original) { Instantiating().push_back(&original); }
    ~CopyInProgress()
    {
        // The stack can be empty here when `ResetInstantiating` ran while the copy was being made.
        if (!Instantiating().empty()) {
            Instantiating().pop_back();
        }
    }
    // A copied guard would pop twice for one push.
    CopyInProgress(const CopyInProgress&) = delete;
    CopyInProgress& operator=(const CopyInProgress&) = delete;
};

} // namespace

// A class outside the unnamed namespace because `TreeBuilder` names it as a friend, which opens
// the private `Attach` to it.
class TreeBuilderSteps {
public:
    // Fills `object` from `plan`: a template's part first (its references in its own scope), then
    // what the plan itself adds (references in `scope`).
    static void Fill(SceneObject& object, const ObjectPlan& plan, const std::vector<SceneObject*>& scope, Build& build)
    {
        // The template's components and children are created before the plan's own. Its name,
        // placement and layer are not applied, since the caller has already set up `object` from
        // the outer plan.
        if (plan.Nested) {
            const std::vector<SceneObject*>& inner = build.scopes.emplace_back(std::vector<SceneObject*>{&object});
            Fill(object, *plan.Nested, inner, build);
        }
        // Called by `WriteValue` for each resolved reference. It keeps the address of `scope`, so
        // the vector passed in has to live in `build.scopes` and not on the stack.
        const detail::RefSink sink = [&](void* slot, const ValueType& type, const Json& indices) {
            build.refs.push_back({slot, &type, &scope, indices.get<std::vector<std::size_t>>()});
        };
        for (const detail::ComponentPlan& componentPlan : plan.Components) {
            std::unique_ptr<Component> created = componentPlan.Type->CreateComponent();
            Component* component = created.get();
            TreeBuilder::Attach(object, std::move(created), componentPlan.Enabled);
            for (const detail::FieldPlan& field : componentPlan.Fields) {
                detail::WriteValue(*field.Field->Type, field.Value, field.Field->Access(component), &sink);
            }
        }
        for (const ObjectPlan& childPlan : plan.Children) {
            SceneObject& child = object.CreateChild(childPlan.Name);
            SetUp(child, childPlan);
            Fill(child, childPlan, scope, build);
        }
    }
};

void TreeBuilder::Attach(SceneObject& object, std::unique_ptr<Component> component, bool enabled)
{
    object.AttachDormant(std::move(component), enabled);
}

void TreeBuilder::Awaken(const std::vector<Ref<SceneObject>>& roots)
{
    // Two passes, so that no root is enabled before the others are awake. The second tests each
    // root again because an `Awake` hook may have destroyed it.
    for (const Ref<SceneObject>& root : roots) {
        if (root) {
            root->AwakeTree();
        }
    }
    for (const Ref<SceneObject>& root : roots) {
        if (root) {
            root->RefreshHierarchy();
        }
    }
}

void TreeBuilder::BuildScene(Scene& scene, const std::vector<ObjectPlan>& roots)
{
    Build build;
    std::vector<SceneObject*>& scope = build.scopes.emplace_back();
    for (const ObjectPlan& plan : roots) {
        SceneObject& root = scene.CreateObject(plan.Name);
        SetUp(root, plan);
        scope.push_back(&root);
    }
    // `scope[i]` is the object made from `roots[i]`, as the loop above adds one per plan in order.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        TreeBuilderSteps::Fill(*scope[i], roots[i], scope, build);
    }
    ResolveRefs(build);
    std::vector<Ref<SceneObject>> alive(scope.begin(), scope.end());
    Awaken(alive);
}

SceneObject* TreeBuilder::Instantiate(World& world, const std::shared_ptr<Template>& original, Transform* parent,
                                      bool worldPositionStays, const Vec3* position, const Quat* rotation)
{
    if (!original || !original->_plan) {
        return nullptr;
    }
    std::vector<const Template*>& inProgress = Instantiating();
    // With A, B and C in progress and B asked for again, the chain starts at B and the message
    // reads "B -> C -> B".
    if (std::find(inProgress.begin(), inProgress.end(), original.get()) != inProgress.end()) {
        std::string chain;
        bool started = false;
        for (const Template* copying : inProgress) {
            started = started || copying == original.get();
            if (started) {
                chain += copying->Path() + " -> ";
            }
        }
        Log::Error("{}: template cycle: {}{} (a copy being made makes another); nothing created",
                   Content::FileOf(original->Path()).generic_string(), chain, original->Path());
        return nullptr;
    }
    Scene* scene = parent != nullptr ? &parent->Owner().GetScene() : world.ActiveScene();
    if (scene == nullptr) {
        Log::Error("Cannot copy template {}: no scene is loaded", original->Path());
        return nullptr;
    }
    // Stays on the stack until the function returns, so hooks run by `Awaken` are covered too. The
    // early returns above leave no entry behind.
    const CopyInProgress guard(*original);
    // Holds the tree while the copy is made, even if the database lets go of the template.
    const std::shared_ptr<const ObjectPlan> plan = original->_plan;
    SceneObject& root = parent != nullptr ? parent->Owner().CreateChild(plan->Name) : scene->CreateObject(plan->Name);
    SetUp(root, *plan);
    Transform& transform = root.GetTransform();
    if (parent != nullptr && worldPositionStays) {
        // The template's placement is meant in world space: keep it there under the parent.
        transform.SetPosition(plan->Position);
        transform.SetRotation(QuatFromEuler(plan->Euler));
        // `SetUp` wrote the plan's scale as a local one; dividing by the parent's keeps the world
        // size: 2 under a parent scaled by 4 becomes 0.5.
        const Vec3 parentScale = parent->LossyScale();
        transform.SetLocalScale(SafeDivide(plan->Scale, parentScale));
    }
    // Explicit values are in world space and come last, so each replaces the template's own
    // whatever `worldPositionStays` says.
    if (position != nullptr) {
        transform.SetPosition(*position);
    }
    if (rotation != nullptr) {
        transform.SetRotation(*rotation);
    }
    Build build;
    const std::vector<SceneObject*>& scope = build.scopes.emplace_back(std::vector<SceneObject*>{&root});
    TreeBuilderSteps::Fill(root, *plan, scope, build);
    ResolveRefs(build);
    Awaken({Ref<SceneObject>(root)});
    return &root;
}

void TreeBuilder::ResetInstantiating()
{
    Instantiating().clear();
}

} // namespace eng
