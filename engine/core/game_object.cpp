/*
 * Stores each pose relative to the parent and computes world values on demand by walking up the
 * chain, so there is no cached pose to keep in step. The links live in GameObject as raw pointers,
 * and Transform edits both ends of them. Changes to activation or parentage finish with
 * World::refresh, once the new state is in place.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {

namespace {
uint64_t nextInstanceId = 1;
}
Object::Object() : id_(nextInstanceId++) {}

bool componentAlive(const Component* c) { return !c->isDestroyed(); }

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor makes everything below it inactive, whatever the flags further down
    // say.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !isDestroyed();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || isDestroyed()) return;
    activeSelf_ = active;
    world_.refresh(this);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    // The owner must be set before the World is told, because the component's accessors
    // dereference it.
    c->owner_ = this;
    components_.push_back(c);
    world_.attached(c.get());
}

// ---- Transform

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point passes through the local transform first.
    if (auto* p = parent()) return p->localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (auto* p = parent()) return p->transformPoint(localPosition_);
    return localPosition_;
}

Quat Transform::rotation() const {
    if (auto* p = parent()) return (p->rotation() * localRotation_).normalized();
    return localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales and ignores rotation, so it is inexact under a rotated, unevenly
    // scaled parent. A scale of 2 under a parent of 3 gives 6.
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = scale(s, p->localScale_);
    return s;
}

void Transform::setPosition(Vec3 p) {
    if (auto* par = parent())
        localPosition_ = par->inverseTransformPoint(p);
    else
        localPosition_ = p;
}

void Transform::setRotation(Quat r) {
    if (auto* par = parent())
        localRotation_ = (par->rotation().inverse() * r).normalized();
    else
        localRotation_ = r.normalized();
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == owner_.parent_) return;
    if (np && newParent->isChildOf(this)) return;  // would make a cycle
    // The world pose has to be read before relinking; afterwards it would be computed through the
    // new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    if (auto* old = owner_.parent_) {
        auto& ch = old->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &owner_), ch.end());
    }
    owner_.parent_ = np;
    if (np) np->children_.push_back(&owner_);
    if (worldPositionStays) {
        // Only position and rotation are restored. The local scale is kept, so the world scale can
        // change under a scaled parent.
        setPosition(wp);
        setRotation(wr);
    }
    owner_.world_.refresh(&owner_);
}

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::find(std::string_view childName) const {
    for (auto* c : owner_.children_)
        if (!c->isDestroyed() && c->name == childName) return &c->transform_;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return t;
}

bool Transform::isChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as its own child; setParent relies on that
    // to reject parenting to itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace eng
