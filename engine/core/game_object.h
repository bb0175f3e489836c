/*
 * Models the scene as a tree of objects, each with one Transform by value and a list of
 * components. The tree links live in GameObject, while Transform stores only the local pose and
 * derives directions and point conversions from the world pose. Component searches walk the list
 * or the tree and match by dynamic_cast, skipping components that componentAlive rejects. The
 * search and add templates need the full Component type, so code that uses them must include
 * component.h as well.
 */
#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a parent/child hierarchy,
// and the components attached to it. Objects are owned by the World.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/vecmath.h"

namespace eng {

class Component;
class GameObject;
class World;

// Declared as a free function because Component is only forward-declared here and the templates
// below cannot call its members by themselves.
bool componentAlive(const Component* c);

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    // Normalising on each set keeps rounding errors from building up when rotate multiplies onto
    // the stored value again and again.
    void setLocalRotation(Quat r) { localRotation_ = r.normalized(); }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    void setPositionAndRotation(Vec3 p, Quat r) {
        setPosition(p);
        setRotation(r);
    }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
    // Builds and inverts the whole matrix on each call, so a loop over many points does better to
    // keep the inverse.
    Vec3 inverseTransformPoint(Vec3 p) const { return localToWorld().inverseAffine().transformPoint(p); }
    // Applies rotation only: position and scale leave a direction unchanged, whereas
    // transformPoint applies both.
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }

    // The step is along world axes, whatever the object's rotation or parent.
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Multiplying on the right applies the new turn in the object's own axes; the other order
    // would turn it about its parent's.
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

    Transform* parent() const;
    // Keeps the world pose by default, like moving an object in an editor's hierarchy.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    Transform* find(std::string_view childName) const;  // direct children only
    Transform* root();
    bool isChildOf(const Transform* other) const;

  private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool persistent() const { return persistent_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }

    // The shared pointer goes to attach; the caller gets a plain pointer that does not keep the
    // component alive.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Returns the first match in list order. T may be a base class, since dynamic_cast accepts
    // derived components too.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (componentAlive(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        appendComponents(out);
        return out;
    }
    // Adds to `out` rather than making a new list: per-frame searches reuse one buffer.
    template <class T>
    void appendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (componentAlive(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first, this object first; inactive objects only when asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, so its children are not
        // visited.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object and climbs to the root. Unlike the child searches, it takes no
    // account of the active state.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // The raw list, without the componentAlive check that the searches make, so callers must test
    // entries themselves.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    void attach(std::shared_ptr<Component> c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        // Adds this object's matches before its children's, which gives the same depth-first order
        // as getComponentInChildren.
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    World& world_;
    Transform transform_;
    bool activeSelf_ = true;
    bool persistent_ = false;
    // Parent and child links are plain pointers that own nothing, so both sides must be updated
    // together when an object moves or goes away.
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // Shared ownership lets a component outlive its place in this list while someone else holds a
    // copy of the pointer.
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace eng
