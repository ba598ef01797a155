/*
 * Owns a tree of scene objects and runs it frame by frame. Creation, cloning and scene switches go
 * through Build, which collects what changed and refreshes it once the outermost build ends;
 * RefreshSubtree is where active state is brought up to date and component hooks follow.
 * Destruction runs its hooks first and moves ownership to two graveyards, which FlushDestroyed
 * empties at the end of Step. Behaviours join per-hook lists that Step goes through in a fixed
 * order between the clock, the routines and the modules. Hooks can create, disable or destroy
 * objects at almost any point, so loops that call them work on Ref snapshots or on indices instead
 * of live iterators.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/log.h"

namespace Engine {
namespace {

// Where wanted stands among owners (unique pointers); owners.size() when it is not there.
template <class Owners, class T>
size_t IndexAmong(const Owners& owners, const T* wanted) {
    for (size_t i = 0; i < owners.size(); ++i) {
        if (owners[i].get() == wanted)
            return i;
    }
    return owners.size();
}

// The items in the order of their places (each a path of indices down the hierarchy), as a
// depth-first walk of the world reaches them.
template <class T>
std::vector<T*> InOrderOfPlace(std::vector<std::pair<std::vector<size_t>, T*>> placed) {
    // Vectors compare element by element, and a path sorts before longer ones that begin with it:
    // {0}, {0,1}, {0,1,4}, {0,2}, {1}. The pointers take no part in the comparison.
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> ordered;
    ordered.reserve(placed.size());
    for (const auto& [place, item] : placed)
        ordered.push_back(item);
    return ordered;
}

// Set by the first World constructed and reset when that one is destroyed. A World made while
// another is current does not take its place, nor is it promoted later.
World* g_current = nullptr;
// The values double as indices into hookLists_, hookListDirty_ and a behaviour's hookSlots_.
constexpr Behaviour::Hook kHooks[] = {Behaviour::kPhysicsStepHook, Behaviour::kFrameHook,
                                      Behaviour::kLateFrameHook};
}  // namespace

World::World() {
    if (g_current == nullptr)
        g_current = this;
}

// Hooks of the dying objects can still call Current(), because g_current is reset last. The loop
// rereads roots_ on each turn, so roots that a destroy hook adds are destroyed too. Routines are
// cleared before the graveyards release the objects' memory.
World::~World() {
    while (!roots_.empty())
        DestroyImmediate(*roots_.back().object);
    routines_.Clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    if (g_current == this)
        g_current = nullptr;
}

World& World::Current() {
    assert(g_current && "no World exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

// --- Objects -----------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    // Ownership goes to the parent's children_ or to roots_, never both; parent_ is what tells
    // TakeFromOwner where to look.
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        AdoptRoot(std::move(object));
    }
    RefreshWhenBuilt(ref);
    return ref;
}

// Unlike CreateObject, this asks for no refresh, and templateRoot_ makes LiveRoots pass the object
// over, so searches and application notifications do not reach it. It still sits in roots_ as
// non-persistent, so a scene switch destroys it.
SceneObject& World::CreateTemplate(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    ref.templateRoot_ = true;
    AdoptRoot(std::move(object));
    return ref;
}

// The inner scope ends before the depth is tested, so the count is already lowered there. With a
// Build inside a Build the depth goes 1, 2, 1, 0, and the refresh runs once, at 0. Depth lowers
// the count in its destructor, so an exception from build cannot leave the world in building mode.
void World::Build(const std::function<void()>& build) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth guard(buildDepth_);
        build();
    }
    if (buildDepth_ == 0)
        RefreshWhatWasBuilt();
}

void World::RefreshWhenBuilt(SceneObject& object) {
    if (Building())
        changedWhileBuilding_.emplace_back(object);
    else
        RefreshSubtree(object);
}

// Only what the build made or changed, and what is under it: an object cloned from a pool while
// the town stands must not cost a walk of the whole town. They are refreshed in hierarchy order,
// as a walk of the whole world would have reached them, so that hooks run in the same order.
void World::RefreshWhatWasBuilt() {
    // The list is taken out before any hook runs, because hooks may call Build again and that
    // inner build needs a list of its own to fill and refresh.
    const std::vector<Ref<SceneObject>> changed = std::move(changedWhileBuilding_);
    changedWhileBuilding_.clear();
    std::vector<Ref<SceneObject>> tops;
    for (SceneObject* top : InHierarchyOrder(TopmostOf(changed)))
        tops.emplace_back(*top);
    for (const Ref<SceneObject>& ref : tops) {
        // Hooks of an earlier top may have destroyed this one, so it is looked up again just
        // before its turn.
        if (SceneObject* object = ref.Get())
            RefreshSubtree(*object);
    }
}

// Each live object once, unless another of them is above it (its refresh covers it).
std::vector<SceneObject*> World::TopmostOf(const std::vector<Ref<SceneObject>>& objects) {
    // Two passes are needed, since a parent may come later in the list than its child. For {B, A,
    // A, C} with B under A, marked holds A, B and C; B is dropped for having A above it, the
    // second A is dropped by seen, and the result is {A, C}.
    std::unordered_set<const SceneObject*> marked;
    for (const Ref<SceneObject>& ref : objects) {
        if (ref)
            marked.insert(ref.Get());
    }
    auto underAnother = [&](const SceneObject& object) {
        for (const SceneObject* o = object.parent_; o; o = o->parent_) {
            if (marked.contains(o))
                return true;
        }
        return false;
    };
    std::vector<SceneObject*> tops;
    std::unordered_set<const SceneObject*> seen;
    for (const Ref<SceneObject>& ref : objects) {
        SceneObject* object = ref.Get();
        if (object && seen.insert(object).second && !underAnother(*object))
            tops.push_back(object);
    }
    return tops;
}

// Builds a path for each object, starting with its root's index: the second child of root 3 gets
// {3,1}, which sorts after root 3 itself and before root 4. Fewer than two objects need no
// sorting, so the root table is not built for them.
std::vector<SceneObject*> World::InHierarchyOrder(const std::vector<SceneObject*>& objects) const {
    if (objects.size() < 2)
        return objects;
    // A scene's build makes thousands of roots: each root's index is looked up, not searched.
    std::unordered_map<const SceneObject*, size_t> rootIndex;
    for (size_t i = 0; i < roots_.size(); ++i)
        rootIndex.emplace(roots_[i].object.get(), i);
    std::vector<std::pair<std::vector<size_t>, SceneObject*>> placed;
    placed.reserve(objects.size());
    for (SceneObject* object : objects) {
        const SceneObject* root = nullptr;
        std::vector<size_t> place = PlaceUnderRoot(*object, root);
        const auto found = rootIndex.find(root);
        // An object whose root is not in roots_ gets an index past the last one and sorts to the
        // end.
        place.insert(place.begin(), found != rootIndex.end() ? found->second : roots_.size());
        placed.emplace_back(std::move(place), object);
    }
    return InOrderOfPlace(std::move(placed));
}

// The new entry starts as not persistent. A persistent root that is taken out and later adopted
// again therefore needs DontDestroyOnLoad once more.
void World::AdoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back({std::move(object), false});
}

// Hands over ownership and closes the gap in the owner's list. The object must be in its parent's
// children_ or in roots_, because the search result is used without a test for not found. The
// pointer is moved out before the erase, which would otherwise delete the object.
std::unique_ptr<SceneObject> World::TakeFromOwner(SceneObject& object) {
    if (SceneObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == &object; });
        std::unique_ptr<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        object.parent_ = nullptr;
        return owned;
    }
    // Searched from the back: the newest roots are the ones most often taken.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(),
                           [&](const Root& r) { return r.object.get() == &object; });
    std::unique_ptr<SceneObject> owned = std::move(it->object);
    // A reverse iterator's base() points one element further on, hence the extra step. With roots
    // A, B, C and it at B, it.base() is C and std::next(it).base() is B.
    roots_.erase(std::next(it).base());
    return owned;
}

// Brings an object, then its components, then its children in line with the current active state.
// The hooks reached from here may destroy objects or change the lists being walked, so both lists
// are copied into Refs first and self is tested after each call. Reading object after that test is
// what would go wrong without it.
void World::RefreshSubtree(SceneObject& object) {
    Ref<SceneObject> self(object);
    bool now = object.ActiveInHierarchy();
    bool was = object.activeSeen_;
    // Stored before the components run, so a refresh started from one of their hooks compares
    // against the new state and not the old one.
    object.activeSeen_ = now;

    std::vector<Ref<Component>> components;
    components.reserve(object.components_.size());
    for (const auto& c : object.components_)
        components.emplace_back(c.get());
    for (auto& ref : components) {
        if (Component* c = ref.Get())
            c->RefreshState();
        if (!self)
            return;
    }
    // Routines stop on the change from active to inactive, after the components have been
    // refreshed. An object that was inactive before has nothing stopped here.
    if (was && !now) {
        for (auto& ref : components) {
            if (auto* b = dynamic_cast<Behaviour*>(ref.Get()))
                routines_.StopAllOf(*b);
        }
    }
    std::vector<Ref<SceneObject>> children;
    children.reserve(object.children_.size());
    for (const auto& c : object.children_)
        children.emplace_back(c.get());
    for (auto& ref : children) {
        SceneObject* child = ref.Get();
        // A hook may have moved the child to another parent since the snapshot was taken; its
        // state then no longer depends on this object.
        if (child && child->parent_ == &object)
            RefreshSubtree(*child);
        if (!self)
            return;
    }
}

// What a clone made, by what it copies.
class CloneMap {
  public:
    void Add(const Lifetime& original, Lifetime& copy) { copies_[&original] = &copy; }

    // Points ref at the copy of its target when the target was copied.
    void Follow(const AnyRef& ref) const {
        if (Lifetime* target = ref.Target()) {
            // A target outside the copied tree is not in the map, so that reference goes on
            // pointing at the original target.
            if (auto it = copies_.find(target); it != copies_.end())
                ref.PointAt(*it->second);
        }
    }

  private:
    std::unordered_map<const Lifetime*, Lifetime*> copies_;
};

// Copies one object and recurses into its children, entering each original and its copy in map. It
// runs inside Instantiate's Build, so CreateObject merely records the copy for a later refresh and
// no hook sees a half-built tree. templateRoot_ is not copied, which is why the clone of a
// template is live.
SceneObject& World::CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                             RefRecording& copiedRefs) {
    SceneObject& copy = CreateObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform.CopyLocalFrom(original.transform);
    map.Add(original, copy);
    for (const auto& component : original.components_) {
        if (!component->IsAlive())
            continue;
        std::unique_ptr<Component> cloned;
        // The references copied by Clone are noted here and not redirected yet, because they may
        // point at a sibling or child that has no copy so far.
        copiedRefs.NoteWhile([&] { cloned = component->Clone(); });
        map.Add(*component, *cloned);
        cloned->object_ = &copy;
        copy.components_.push_back(std::move(cloned));
    }
    for (const auto& child : original.children_) {
        if (child->IsAlive())
            CopyTree(*child, &copy, map, copiedRefs);
    }
    return copy;
}

// Takes the pose from the original's transform, so the copy is given the same position and
// rotation even under a different parent.
SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Instantiate(original, original.transform.Position(), original.transform.Rotation(),
                       parent);
}

SceneObject& World::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    SceneObject* copy = nullptr;
    Build([&] {
        CloneMap map;
        RefRecording copiedRefs;
        copy = &CopyTree(original, parent, map, copiedRefs);
        // Only now is every copy there to be pointed at.
        for (const AnyRef& ref : copiedRefs.Noted())
            map.Follow(ref);
        // Replaces the pose that CopyTree took from the original. It is set before Build returns,
        // so hooks held back by the build find the copy already in place.
        copy->transform.SetPositionAndRotation(position, rotation);
    });
    return *copy;
}

// Queued as a Ref, so asking twice, or destroying the object by other means before the flush,
// leaves an entry that reads as null and is skipped.
void World::Destroy(SceneObject& object) {
    pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component& component) {
    pendingComponentDestroy_.emplace_back(component);
}

// The order matters: the refresh comes while the components are still in place, then the destroy
// hooks run, and ownership is taken last. The object's memory stays in graveyard_ until
// FlushDestroyed.
void World::DestroyImmediate(SceneObject& object) {
    if (object.destroying_)
        return;
    // Set before any hook runs, so a hook that destroys the same object again returns at once
    // instead of recursing.
    object.destroying_ = true;
    RefreshSubtree(object);
    RunDestroy(object);
    graveyard_.push_back(TakeFromOwner(object));
}

// The whole tree is collected and marked before the first hook runs. A hook therefore sees its
// descendants and siblings in the tree as gone too, and destroying one of them from there does
// nothing.
void World::RunDestroy(SceneObject& object) {
    std::vector<Component*> components;
    CollectDestroyed(object, components);
    for (Component* c : components) {
        if (auto* b = dynamic_cast<Behaviour*>(c))
            routines_.StopAllOf(*b);
        c->RunDestroyed();
    }
}

// An object's own components come before those of its children, which fixes the order in which
// RunDestroy calls them.
void World::CollectDestroyed(SceneObject& object, std::vector<Component*>& out) {
    for (const auto& c : object.components_)
        out.push_back(c.get());
    for (const auto& child : object.children_)
        CollectDestroyed(*child, out);
    object.destroying_ = true;
    object.Expire();
}

void World::DestroyImmediate(Component& component) {
    if (!component.IsAlive() || !component.object_)
        return;
    component.destroyed_ = true;
    // A component that was not in effect gets no OnDisabled. The flag is cleared and the component
    // unregistered before the hook, so the hook already finds it out of the lists.
    if (component.effective_) {
        component.effective_ = false;
        component.RegisterEffective(false);
        component.OnDisabled();
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component))
        routines_.StopAllOf(*b);
    component.destroyed_ = false;
    component.RunDestroyed();
    // The component leaves its object's list but its memory is kept, because the call may come
    // from one of its own methods.
    if (auto owned = component.object_->DetachComponent(component)) {
        componentGraveyard_.push_back(std::move(owned));
    }
}

void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root != &object)
        Log::Warning("DontDestroyOnLoad works on root objects; keeping its root");
    // The flag belongs to the root's entry, so the whole tree under that root stays through a
    // scene switch.
    for (Root& r : roots_) {
        if (r.object.get() == root)
            r.persistent = true;
    }
}

// Destroy hooks may queue further destroys, so rounds repeat until both queues are empty. Each
// queue is moved out before it is walked, since appending during the walk could reallocate it.
// Memory is released after the last round, so pointers between objects destroyed in the same flush
// hold while hooks run.
void World::FlushDestroyed() {
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get())
                DestroyImmediate(*o);
        }
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get())
                DestroyImmediate(*c);
        }
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

// --- Finding -----------------------------------------------------------------------------

std::vector<SceneObject*> World::LiveRoots() const {
    std::vector<SceneObject*> roots;
    for (const Root& r : roots_) {
        if (r.object && !r.object->templateRoot_ && r.object->IsAlive()) {
            roots.push_back(r.object.get());
        }
    }
    return roots;
}

// --- Kept lists --------------------------------------------------------------------------

void World::Keep(Component& component, std::type_index kind) {
    std::vector<Component*>& list = kept_[kind];
    // Keeping a component twice under one kind has no effect, so a single Drop is enough to remove
    // it. FindKept casts the entries to the type of kind without a check, so a component must
    // really be of that type.
    if (std::find(list.begin(), list.end(), &component) == list.end())
        list.push_back(&component);
}

void World::Drop(Component& component, std::type_index kind) {
    auto it = kept_.find(kind);
    if (it == kept_.end())
        return;
    std::erase(it->second, &component);
}

std::vector<Component*> World::KeptInHierarchyOrder(std::type_index kind) const {
    auto it = kept_.find(kind);
    if (it == kept_.end())
        return {};
    // Objects move between parents and siblings at any time, so the order is read now.
    std::vector<std::pair<std::vector<size_t>, Component*>> placed;
    placed.reserve(it->second.size());
    for (Component* component : it->second) {
        // The lists hold raw pointers, so a component must be dropped before its memory goes; this
        // test merely leaves out those that are dead or on an inactive object.
        if (component->IsAlive() && component->Object().ActiveInHierarchy())
            placed.emplace_back(HierarchyPlace(*component), component);
    }
    return InOrderOfPlace(std::move(placed));
}

// The component's place in a depth-first walk: its root's index among the roots, each object's
// index among its siblings down to its own, then its index among the object's components.
std::vector<size_t> World::HierarchyPlace(const Component& component) const {
    const SceneObject* root = nullptr;
    std::vector<size_t> place = PlaceUnderRoot(component.Object(), root);
    size_t rootIndex = 0;
    while (rootIndex < roots_.size() && roots_[rootIndex].object.get() != root)
        ++rootIndex;
    place.insert(place.begin(), rootIndex);
    place.push_back(IndexAmong(component.Object().components_, &component));
    return place;
}

// Each object's index among its siblings, from under its root down to the object; root is set
// to that root.
std::vector<size_t> World::PlaceUnderRoot(const SceneObject& object, const SceneObject*& root) {
    // Indices are gathered from the object upwards and then reversed. The second child of a root's
    // first child gathers 1, then 0, and yields {0,1}. A root yields an empty path.
    std::vector<size_t> place;
    const SceneObject* o = &object;
    for (; o->parent_; o = o->parent_)
        place.push_back(IndexAmong(o->parent_->children_, o));
    root = o;
    std::reverse(place.begin(), place.end());
    return place;
}

namespace {
// Depth-first, parent before children. An inactive object ends the walk of its whole branch, and
// fn returning true ends the search at once, with true passed up through the callers.
template <class Fn>
bool VisitActive(SceneObject& object, Fn&& fn) {
    if (!object.ActiveInHierarchy())
        return false;
    if (fn(object))
        return true;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (VisitActive(object.Child(i), fn))
            return true;
    }
    return false;
}
}  // namespace

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : LiveRoots()) {
        if (VisitActive(*root, [&](SceneObject& o) {
                if (!o.CompareTag(tag))
                    return false;
                found = &o;
                return true;
            })) {
            break;
        }
    }
    return found;
}

// The visitor returns false even on a match, so the walk goes on through the remaining active
// objects.
std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* root : LiveRoots()) {
        VisitActive(*root, [&](SceneObject& o) {
            if (o.CompareTag(tag))
                found.push_back(&o);
            return false;
        });
    }
    return found;
}

SceneObject* World::FindByName(std::string_view name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : LiveRoots()) {
        if (VisitActive(*root, [&](SceneObject& o) {
                if (o.Name() != name)
                    return false;
                found = &o;
                return true;
            })) {
            break;
        }
    }
    return found;
}

// --- Behaviours and frames ---------------------------------------------------------------

void World::RegisterBehaviour(Behaviour& b) {
    const uint8_t hooks = b.OverriddenHooks();
    for (const Behaviour::Hook list : kHooks) {
        if (!(hooks & Behaviour::HookBit(list)))
            continue;
        // Remembering the index lets UnregisterBehaviour clear the entry without searching the
        // list.
        b.hookSlots_[list] = static_cast<int>(hookLists_[list].size());
        hookLists_[list].push_back(&b);
    }
    // A behaviour disabled before its first frame is queued again when it is enabled, so it can
    // stand in the queue twice; RunPendingFirstFrames copes with that.
    if (!b.firstFrameDone_)
        pendingFirstFrame_.emplace_back(b);
}

void World::UnregisterBehaviour(Behaviour& b) {
    for (const Behaviour::Hook list : kHooks) {
        if (b.hookSlots_[list] < 0)
            continue;
        // The entry is emptied rather than erased. Erasing would shift later entries under a
        // running pass, making it skip one, and would make the slots stored in other behaviours
        // wrong.
        hookLists_[list][b.hookSlots_[list]] = nullptr;
        b.hookSlots_[list] = -1;
        hookListDirty_[list] = true;
    }
}

// Closes the gaps in place, keeping the order and correcting the stored slots: {A, null, C}
// becomes {A, C} and C's slot goes from 2 to 1. The dirty flag spares unchanged lists the walk.
void World::CompactHookList(Behaviour::Hook list) {
    if (!hookListDirty_[list])
        return;
    auto& behaviours = hookLists_[list];
    size_t out = 0;
    for (Behaviour* b : behaviours) {
        if (!b)
            continue;
        b->hookSlots_[list] = static_cast<int>(out);
        behaviours[out++] = b;
    }
    behaviours.resize(out);
    hookListDirty_[list] = false;
}

// Behaviours that join during the pass wait for the next one; those that leave are skipped.
template <class Fn>
void World::ForEachWithHook(Behaviour::Hook list, Fn&& fn) {
    RunPendingFirstFrames();
    auto& behaviours = hookLists_[list];
    // The count is fixed up front and entries are read by index, because a hook may append to the
    // list and reallocate its storage.
    const size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->firstFrameDone_)
            fn(*b);
    }
    CompactHookList(list);
}

// First-frame hooks may enable further behaviours, so batches are taken until the queue stays
// empty.
void World::RunPendingFirstFrames() {
    while (!pendingFirstFrame_.empty()) {
        auto batch = std::move(pendingFirstFrame_);
        pendingFirstFrame_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            // Skips the destroyed, the currently disabled and the duplicates. A disabled one is
            // not lost, since registering it again puts it back in the queue.
            if (!b || !b->effective_ || b->firstFrameDone_)
                continue;
            // Set before the hook, so a nested run started from inside it cannot call it a second
            // time.
            b->firstFrameDone_ = true;
            b->OnFirstFrame();
        }
    }
}

void World::Step(float frameSeconds, std::optional<float> realSeconds) {
    // 1. The clock.
    time_.unscaledDeltaTime = frameSeconds;
    // The cap applies before the scale: a frame of 1.0 s with a maximum of 0.1 and a scale of 2
    // advances scaled time by 0.2 s. This also bounds how many physics steps a long stall can
    // cause.
    const float scaledFrame =
        std::min(frameSeconds, time_.maximumDeltaTime) * time_.EffectiveScale();
    time_.deltaTime = scaledFrame;
    time_.time += scaledFrame;
    time_.realtimeSinceStartup += realSeconds.value_or(frameSeconds);
    ++time_.frameCount;

    // 2. Scene switch.
    scenes_.ApplyPending();

    // 3. First frames of what is new.
    RunPendingFirstFrames();

    // 4. Fixed physics steps; none while the time scale is 0.
    physicsAccumulator_ += scaledFrame;
    const float fixed = time_.fixedDeltaTime;
    // With a fixed step of 0.02 and a frame of 0.05, two steps run and about 0.01 carries over to
    // the next frame. The small tolerance lets a sum that rounding left just under a full step
    // still count. A fixed step of 0 would loop forever, so it is excluded.
    while (fixed > 0 && physicsAccumulator_ + 1e-6f >= fixed) {
        physicsAccumulator_ -= fixed;
        // Physics hooks and modules read the fixed step as deltaTime; the frame's own value is put
        // back after each step for the stages that follow.
        time_.deltaTime = fixed;
        ForEachWithHook(Behaviour::kPhysicsStepHook, [](Behaviour& b) { b.OnPhysicsStep(); });
        for (const auto& module : modules_)
            module->PhysicsStep(fixed);
        time_.deltaTime = scaledFrame;
    }
    // The tolerance above can leave a tiny negative remainder, which is dropped here.
    if (physicsAccumulator_ < 0)
        physicsAccumulator_ = 0;

    // 5. Every frame.
    ForEachWithHook(Behaviour::kFrameHook, [](Behaviour& b) { b.OnFrame(); });

    // 6. Timed routines.
    routines_.ResumeDue(false);

    // 7. Tweens and other after-routine systems.
    for (const auto& module : modules_)
        module->AfterRoutines(scaledFrame);

    // 8. Late frame (camera follow).
    ForEachWithHook(Behaviour::kLateFrameHook, [](Behaviour& b) { b.OnLateFrame(); });

    // 9. Render.
    for (const auto& module : modules_)
        module->Render();

    // 10. End-of-frame waits.
    routines_.ResumeDue(true);

    // 11. Deferred destroys, memory of destroyed objects, input.
    FlushDestroyed();
    // Cleared after the flush, so destroy hooks still see this frame's input.
    input_.EndFrame();
}

void World::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i)
        Step(frameSeconds);
}

void World::StepSeconds(float seconds, float frameSeconds) {
    double elapsed = 0;
    while (elapsed + 1e-6 < seconds) {
        Step(frameSeconds);
        elapsed += frameSeconds;
    }
}

// The behaviours are gathered as Refs before the first call, because fn may destroy some of them
// or change the hierarchy. Those on inactive objects are included, those whose creation has not
// run yet are not.
void World::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    std::vector<Ref<Behaviour>> all;
    for (SceneObject* root : LiveRoots()) {
        for (Behaviour* b : root->GetComponentsInChildren<Behaviour>(true)) {
            if (b->WasCreated())
                all.emplace_back(b);
        }
    }
    for (auto& ref : all) {
        if (Behaviour* b = ref.Get())
            fn(*b);
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// Modules are told first, while the old objects still exist. The non-persistent roots are then
// listed before any is destroyed, since DestroyImmediate changes roots_. The new scene is built
// after the old one's destroy hooks have run, with its own hooks held back until build returns.
void World::SwitchScene(const std::function<void(World&)>& build) {
    for (const auto& module : modules_)
        module->SceneUnloading();
    std::vector<Ref<SceneObject>> doomed;
    for (const Root& r : roots_) {
        if (!r.persistent)
            doomed.emplace_back(r.object.get());
    }
    for (auto& ref : doomed) {
        if (SceneObject* o = ref.Get())
            DestroyImmediate(*o);
    }
    Build([&] { build(*this); });
}

}  // namespace Engine
