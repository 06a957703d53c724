// Which collider pairs began touching in a step, and the reports to both sides.

#include "engine/physics/detail/PhysicsState.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

namespace eng::detail {
namespace {

// Puts the smaller id in the upper 32 bits, so ids 3 and 7 give 0x0000000300000007. Callers must
// order the ids first; otherwise one pair would have two keys and could be reported twice.
std::uint64_t PairKey(std::uint32_t low, std::uint32_t high)
{
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

// Turns the child index of a contact point into a collider. An entry without a compound shape has
// one collider at most, so the index is ignored there; in a compound, children were added in the
// order of `Colliders`, so the index fits directly. Null means the point cannot be assigned and
// the caller skips it.
Collider* ColliderAt(const PhysicsEntry& entry, int childIndex)
{
    if (!entry.Compound) {
        return entry.Colliders.empty() ? nullptr : entry.Colliders.front();
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(entry.Colliders.size())) {
        return nullptr;
    }
    return entry.Colliders[static_cast<std::size_t>(childIndex)];
}

// Bullet wants the point as an offset from the centre of mass, in world axes. The result includes
// spin, so a point on the rim of a turning body has a velocity even when its centre stands still.
Vec3 VelocityAt(const btRigidBody& object, const btVector3& point)
{
    return FromBt(object.getVelocityInLocalPoint(point - object.getCenterOfMassPosition()));
}

/// Gathers the objects whose bounds meet a box, for the layers and broadphase groups that would
/// meet `self` in a step.
class BoundsGatherer final : public btBroadphaseAabbCallback {
public:
    // The list belongs to the caller and is emptied here, so results of an earlier gathering never
    // mix with this one while its memory is kept.
    BoundsGatherer(const PhysicsWorldState& state, const btCollisionObject& self,
                   std::vector<const btCollisionObject*>& found)
        : Found(found), _state(state), _self(self)
    {
        Found.clear();
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btBroadphaseProxy& own = *_self.getBroadphaseHandle();
        // Group and mask must agree in both directions, as for an ordinary Bullet pair; two
        // colliders without a body therefore never meet here. The user index holds the layer,
        // written when the entry enters the world and refreshed before each step.
        if (other != &_self && other->getUserPointer() != nullptr &&
            (proxy->m_collisionFilterGroup & own.m_collisionFilterMask) != 0 &&
            (own.m_collisionFilterGroup & proxy->m_collisionFilterMask) != 0 &&
            _state.LayersCollide(_self.getUserIndex(), other->getUserIndex())) {
            Found.push_back(other);
        }
        return true;
    }

    std::vector<const btCollisionObject*>& Found;

private:
    const PhysicsWorldState& _state;
    const btCollisionObject& _self;
};

/// Collider `index` of `entry`: its convex shape (null when it has none) and its world poses at
/// the last step and now.
struct ColliderMotion {
    const btConvexShape* Shape = nullptr;
    btTransform From;
    btTransform To;
};

// The end pose comes from the object's present world transform, the start pose from `entryFrom`.
// For a compound, each is multiplied by the child's local pose at that time, so a part that moved
// relative to its body is swept along its own path.
ColliderMotion MotionOf(const PhysicsEntry& entry, std::size_t index, const Pose& entryFrom)
{
    ColliderMotion motion;
    const btCollisionShape* shape = entry.Compound ? entry.ChildShapes[index].get() : entry.Shape.get();
    if (shape == nullptr || !shape->isConvex()) {
        return motion; // Bullet finds times of impact between convex shapes only
    }
    motion.Shape = static_cast<const btConvexShape*>(shape);
    btTransform localFrom = btTransform::getIdentity();
    btTransform localTo = btTransform::getIdentity();
    if (entry.Compound) {
        const Pose& now = entry.ChildPoses[index];
        // The remembered list can be shorter than the present one when colliders were added since;
        // such a child is treated as not having moved within its body.
        const Pose& before = index < entry.PreviousChildPoses.size() ? entry.PreviousChildPoses[index] : now;
        localTo = ToBt(now.Position, now.Rotation);
        localFrom = ToBt(before.Position, before.Rotation);
    }
    motion.From = ToBt(entryFrom.Position, entryFrom.Rotation) * localFrom;
    motion.To = entry.Object->getWorldTransform() * localTo;
    return motion;
}

} // namespace

// Compares the pairs Bullet holds points for with `Touching`, the sorted keys of the previous
// step. Pairs not found there go into `Beginning`, one record per pair, and every kept pair goes
// into `NextTouching`, which replaces `Touching` at the end. `DeliverContacts` later reports what
// `Beginning` holds.
void PhysicsWorldState::ScanContacts()
{
    // A pair starts touching when a point reaches zero distance, and keeps touching while Bullet
    // keeps any point for it: the gap between the two stops resting bodies from re-entering.
    NextTouching.clear();
    Beginning.clear();
    const int manifolds = Dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *Dispatcher->getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0) {
            continue;
        }
        const auto* entry0 = static_cast<const PhysicsEntry*>(manifold.getBody0()->getUserPointer());
        const auto* entry1 = static_cast<const PhysicsEntry*>(manifold.getBody1()->getUserPointer());
        // The user pointer leads back to the entry. Objects without one, and pairs in which
        // neither side has a body, produce no reports.
        if (entry0 == nullptr || entry1 == nullptr || (entry0->Body == nullptr && entry1->Body == nullptr)) {
            continue;
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* collider0 = ColliderAt(*entry0, point.m_index0);
            Collider* collider1 = ColliderAt(*entry1, point.m_index1);
            if (collider0 == nullptr || collider1 == nullptr) {
                continue;
            }
            // The collider with the smaller id is always side A, whichever order Bullet chose for
            // the manifold. Body, normal and velocity below must be swapped by the same flag, or
            // the sides would be mixed up.
            const bool swapped = collider0->_physicsId > collider1->_physicsId;
            const std::uint64_t key = swapped ? PairKey(collider1->_physicsId, collider0->_physicsId)
                                              : PairKey(collider0->_physicsId, collider1->_physicsId);
            const bool wasTouching = std::binary_search(Touching.begin(), Touching.end(), key);
            // With a distance of 0.01 a new pair is skipped, since the shapes are near but apart.
            // A pair already in `Touching` passes with the same 0.01 and stays touching.
            if (!wasTouching && point.getDistance() > 0.0f) {
                continue;
            }
            // Added once per point, so a box resting on four points adds its key four times; the
            // duplicates are removed after the loops.
            NextTouching.push_back(key);
            if (wasTouching) {
                continue;
            }
            auto found = std::find_if(Beginning.begin(), Beginning.end(),
                                      [key](const BeginningContact& c) { return c.Key == key; });
            // Distances are negative when shapes overlap: a point at -0.02 replaces one at -0.01,
            // while a later one at -0.005 is ignored.
            if (found != Beginning.end() && found->Distance <= point.getDistance()) {
                continue; // keep the deepest point of the pair
            }
            BeginningContact& contact = found != Beginning.end() ? *found : Beginning.emplace_back();
            const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            const auto& object0 = *static_cast<const btRigidBody*>(manifold.getBody0());
            const auto& object1 = *static_cast<const btRigidBody*>(manifold.getBody1());
            contact.Key = key;
            contact.Distance = point.getDistance();
            contact.Point = FromBt(middle);
            // Bullet's normal points from body 1 towards body 0.
            const Vec3 normal = FromBt(point.m_normalWorldOnB);
            contact.ColliderA = swapped ? collider1 : collider0;
            contact.ColliderB = swapped ? collider0 : collider1;
            contact.BodyA = swapped ? entry1->Body : entry0->Body;
            contact.BodyB = swapped ? entry0->Body : entry1->Body;
            // The normal has to point from side B towards side A, so it flips whenever the sides
            // were swapped.
            contact.NormalOnB = swapped ? -normal : normal;
            contact.VelocityA = VelocityAt(swapped ? object1 : object0, middle);
            contact.VelocityB = VelocityAt(swapped ? object0 : object1, middle);
        }
    }
    // Sweeps must run after the manifold loop, because their point replaces one found there, and
    // before the swap below, because they still look up the previous step's keys in `Touching`.
    for (const auto& entry : Entries) {
        if (entry->Swept) {
            SweepContacts(*entry);
        }
    }
    // `Touching` is searched with a binary search, both above and in `AddSweptContact`, so the
    // list has to be sorted before it takes that role. Sorting also brings equal keys together,
    // which `std::unique` needs.
    std::sort(NextTouching.begin(), NextTouching.end());
    NextTouching.erase(std::unique(NextTouching.begin(), NextTouching.end()), NextTouching.end());
    Touching.swap(NextTouching);
    // Ordering by key makes the order of reports depend on the collider ids instead of on the
    // order in which Bullet lists its manifolds.
    std::sort(Beginning.begin(), Beginning.end(),
              [](const BeginningContact& a, const BeginningContact& b) { return a.Key < b.Key; });
}

// Finds what a continuous kinematic body met on its way during one step, where the end poses alone
// may show no contact. Each convex collider of the entry gets a box around its path, the
// broadphase lists the objects near that box, and a time-of-impact cast against each of their
// colliders decides whether they met.
void PhysicsWorldState::SweepContacts(const PhysicsEntry& entry)
{
    if (entry.Object == nullptr || !entry.InWorld || entry.Shape == nullptr) {
        return;
    }
    // Scratch lists for every sweep: sweeping allocates nothing once they have grown.
    static std::vector<const btCollisionObject*> nearby;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    for (std::size_t i = 0; i < entry.Colliders.size(); ++i) {
        const ColliderMotion own = MotionOf(entry, i, entry.SweptFrom);
        if (own.Shape == nullptr) {
            continue;
        }
        btVector3 low;
        btVector3 high;
        btVector3 lowTo;
        btVector3 highTo;
        own.Shape->getAabb(own.From, low, high);
        own.Shape->getAabb(own.To, lowTo, highTo);
        // Joins the bounds at both ends into one box: a collider moving from x 0..1 to x 5..6 is
        // looked up with x 0..6, so objects between the two places are found too.
        low.setMin(lowTo);
        high.setMax(highTo);
        BoundsGatherer gatherer(*this, *entry.Object, nearby);
        Broadphase->aabbTest(low, high, gatherer);
        for (const btCollisionObject* object : gatherer.Found) {
            const auto& otherEntry = *static_cast<const PhysicsEntry*>(object->getUserPointer());
            if (entry.Body == nullptr && otherEntry.Body == nullptr) {
                continue;
            }
            for (std::size_t j = 0; j < otherEntry.Colliders.size(); ++j) {
                // Both sides move: an obstacle that swept into the way after the runner had
                // passed is not met, one that swept into the runner is.
                const ColliderMotion other =
                    MotionOf(otherEntry, j, otherEntry.HasPrevious ? otherEntry.Previous : otherEntry.Synced);
                if (other.Shape == nullptr) {
                    continue;
                }
                // The solver is shared by all casts of this sweep and keeps its simplex, so each
                // cast has to start from an empty one.
                simplex.reset();
                btContinuousConvexCollision cast(own.Shape, other.Shape, &simplex, &penetration);
                btConvexCast::CastResult result;
                // Both shapes travel from their start to their end transform over the same
                // interval; false means they did not meet within it.
                if (!cast.calcTimeOfImpact(own.From, own.To, other.From, other.To, result)) {
                    continue;
                }
                AddSweptContact(entry, *entry.Colliders[i], otherEntry, *otherEntry.Colliders[j], result.m_hitPoint,
                                result.m_normal);
            }
        }
    }
}

// Records a sweep hit in the same form as `ScanContacts` does, with the smaller id as side A. A
// pair that touched in the previous step is left out. When both entries swept, the pair can arrive
// twice, and the later hit overwrites the earlier record instead of adding a second one.
void PhysicsWorldState::AddSweptContact(const PhysicsEntry& entry, Collider& own, const PhysicsEntry& otherEntry,
                                        Collider& other, const btVector3& point, const btVector3& normalTowardsOwn)
{
    const bool swapped = own._physicsId > other._physicsId;
    const std::uint64_t key =
        swapped ? PairKey(other._physicsId, own._physicsId) : PairKey(own._physicsId, other._physicsId);
    if (std::binary_search(Touching.begin(), Touching.end(), key)) {
        return;
    }
    // Counted as touching after this step, so a pair that ends up resting together does not begin
    // again at the next one.
    NextTouching.push_back(key);
    // Where the way first met the other collider says more than where the move ended, so the
    // sweep's point replaces one found at the end.
    auto found =
        std::find_if(Beginning.begin(), Beginning.end(), [key](const BeginningContact& c) { return c.Key == key; });
    BeginningContact& contact = found != Beginning.end() ? *found : Beginning.emplace_back();
    btVector3 normal = normalTowardsOwn;
    // The safe variant copes with a normal of almost zero length, where plain normalising would
    // divide by zero.
    normal.safeNormalize();
    contact.Key = key;
    contact.Distance = 0.0f;
    contact.Point = FromBt(point);
    contact.ColliderA = swapped ? &other : &own;
    contact.ColliderB = swapped ? &own : &other;
    contact.BodyA = swapped ? otherEntry.Body : entry.Body;
    contact.BodyB = swapped ? entry.Body : otherEntry.Body;
    contact.NormalOnB = FromBt(swapped ? -normal : normal);
    const Vec3 ownVelocity = VelocityAt(*entry.Object, point);
    const Vec3 otherVelocity = VelocityAt(*otherEntry.Object, point);
    contact.VelocityA = swapped ? otherVelocity : ownVelocity;
    contact.VelocityB = swapped ? ownVelocity : otherVelocity;
}

// Saves where each object and its children stand, as the start poses `MotionOf` uses for the other
// side of a sweep. It has to run before entries are moved for the next step, or the start would
// equal the end. Entries that are not built or wait for a rebuild lose their saved pose, and the
// sweep then falls back to `Synced`.
void PhysicsWorldState::RememberPoses()
{
    for (const auto& entry : Entries) {
        if (entry->Object == nullptr || entry->Dirty) {
            entry->HasPrevious = false;
            continue;
        }
        entry->Previous = {FromBt(entry->Object->getWorldTransform().getOrigin()),
                           FromBt(entry->Object->getWorldTransform().getRotation())};
        entry->PreviousChildPoses = entry->ChildPoses;
        entry->HasPrevious = true;
    }
}

void PhysicsWorldState::DeliverContacts()
{
    // Handlers may take bodies out (which edits the entries), so reports run from a copy.
    Delivering.swap(Beginning);
    for (const BeginningContact& contact : Delivering) {
        Collider* a = contact.ColliderA.Get();
        Collider* b = contact.ColliderB.Get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // Each side is checked right before its own report. If the handler for A disables collider
        // B, the check further down sees that and B gets no report.
        if (a->IsActiveAndEnabled()) {
            Collision collision;
            collision.ThisCollider = a;
            collision.OtherCollider = b;
            collision.OtherRigidbody = contact.BodyB.Get();
            collision.OtherObject = &b->Owner();
            collision.Point = contact.Point;
            collision.Normal = contact.NormalOnB;
            // Seen from the receiver: its own velocity minus the other's. If A moves at 10 along z
            // and B stands still, A is told 10 and B is told -10. The normal is turned in the same
            // way, so it points towards the receiver on both sides.
            collision.RelativeVelocity = contact.VelocityA - contact.VelocityB;
            Rigidbody* body = contact.BodyA.Get();
            // A collider that belongs to a body reports to the body's object, which may be a
            // parent of its own; one without a body reports to its own object.
            PhysicsWorld::Deliver(body != nullptr ? body->Owner() : a->Owner(), collision);
        }
        if (b->IsActiveAndEnabled()) {
            Collision collision;
            collision.ThisCollider = b;
            collision.OtherCollider = a;
            collision.OtherRigidbody = contact.BodyA.Get();
            collision.OtherObject = &a->Owner();
            collision.Point = contact.Point;
            collision.Normal = -contact.NormalOnB;
            collision.RelativeVelocity = contact.VelocityB - contact.VelocityA;
            Rigidbody* body = contact.BodyB.Get();
            PhysicsWorld::Deliver(body != nullptr ? body->Owner() : b->Owner(), collision);
        }
    }
    Delivering.clear();
}

} // namespace eng::detail
