/*
 * Reuses scene objects by putting released copies to sleep and waking them for the next request,
 * with one PrefabPool per prefab inside a GameObjectPool. A request goes from
 * GameObjectPool::TryGet through GetOrCreatePool to PrefabPool::TryGet, which prefers a sleeping
 * copy and otherwise creates one within the limit. A copy returns through
 * PooledGameObject::Release, which finds its pool by a weak pointer and destroys the object if
 * that pool is gone. Game code runs in the middle of these steps, so handles are checked again
 * after calls that can reach it. Helpers for child objects, number ranges and hex colours follow
 * at the end.
 */
#include "lib/utility/samples/gameobjectpool/game_object_pool.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/render/particle_system.h"
#include "host/scene/transform.h"
#include "host/util/named_methods.h"
#include "lib/utility/general/objects/scene_object_extensions.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/samples/objectpool/life_key.h"

namespace Kovra::Examples::x3278 {
namespace {

// The object first, then its children depth first. A receiver may destroy its object, a
// sibling or an ancestor at once: the children are held by handle from after the
// object's own message, one gone meanwhile is skipped, and the walk ends with its object.
void BroadcastMessage(host::SceneObject& object, std::string_view method) {
  const host::Ref<host::SceneObject> self(&object);
  host::SendMessage(object, method);
  if (!self) return;
  Kovra::Extensions::detail::ForEachChild(object, [method](host::SceneObject& child) { BroadcastMessage(child, method); });
}

}  // namespace

// Used for the prefab check and its error text. The map of pools goes by the 64-bit LifeKey
// instead.
int32_t InstanceId(const host::SceneObject& object) { return static_cast<int32_t>(object.Life().index); }

// Locking the weak pointer keeps the pool alive for the length of the call. A copy that has
// outlived its pool has nowhere to sleep and is destroyed.
void PooledGameObject::Release() {
  if (const std::shared_ptr<PrefabPool> pool = Pool.lock())
    pool->Release(this);
  else
    GetScene().Destroy(Object());
}

// Takes any object: null and objects already on their way out are ignored, a pooled copy goes back
// to its pool, and anything else is destroyed.
void PooledGameObject::Release(host::SceneObject* object) {
  if (object == nullptr || object->IsBeingDestroyed()) return;
  if (PooledGameObject* pooled = object->GetComponent<PooledGameObject>())
    pooled->Release();
  else
    object->GetScene().Destroy(*object);
}

// Gathers the particle systems once, so systems added to the object later do not hold up its
// release.
void PooledParticle::OnStart() {
  std::vector<host::ParticleSystem*> found;
  Object().GetComponentsInChildren(found, true);
  particles.assign(found.begin(), found.end());
}

// One living system is enough to keep the copy out. A system destroyed in the meantime counts as
// finished, and a copy with no systems is released on its first late update.
void PooledParticle::OnLateUpdate() {
  for (const auto& system : particles)
    if (system && system->IsAlive(false)) return;
  Destroy();
}

// Despite the name, a pooled copy goes back to sleep here; an object without pooling is really
// destroyed.
void PooledParticle::Destroy() { PooledGameObject::Release(&Object()); }

// Guards against handing a pool a prefab other than the one it was made for, which would mix
// copies of different prefabs in one queue.
void PrefabPool::CheckId(const host::SceneObject& prefab, const char* operation) const {
  if (InstanceId(prefab) != PrefabId)
    throw std::runtime_error("Instance ids do not match: " + std::to_string(PrefabId) + " vs " +
                             std::to_string(InstanceId(prefab)) + operation + prefab.Name());
}

// The calls below reach game code (a copy's Awake, OnEnable and OnDisable, the pool's
// signals, the poolables' hooks) that may destroy the copy or the GameObjectPool itself at
// once. Each step holds a walk scope and both by handle: a copy gone meanwhile is not
// handed out or put to sleep, and the pool, once gone, is not read any more.

PooledGameObject* PrefabPool::Create(host::SceneObject& prefab, host::Vec3 position, host::Quat rotation) {
  host::Scene& scene = Parent->GetScene();
  const host::Scene::WalkScope walk(scene);
  const host::Ref<GameObjectPool> owner(Parent);
  const host::Ref<host::SceneObject> copy(&Kovra::Utils::G7782::ObjectTemplates::Instantiate(prefab.Name(), scene));
  if (!copy) return nullptr;
  copy->GetTransform().SetPosition(position);
  copy->GetTransform().SetRotation(rotation);
  // The limits are read from the prefab when its pool is set up, so the copy has no use for its
  // own settings component.
  if (PoolingSettings* settings = copy->GetComponent<PoolingSettings>()) scene.DestroyImmediate(*settings);
  // The prefab may already carry this component, in which case the copy's own is used instead of
  // adding a second.
  PooledGameObject* pooled = copy->GetComponent<PooledGameObject>();
  if (pooled == nullptr) pooled = &copy->AddComponent<PooledGameObject>();
  // Weak, so that copies do not keep their pool alive. Release() relies on this to notice that the
  // pool is gone.
  pooled->Pool = weak_from_this();
  // The callback also holds the pool weakly: a copy destroyed after its pool calls nothing.
  pooled->Destroyed = [pool = weak_from_this()] {
    if (const std::shared_ptr<PrefabPool> live = pool.lock()) live->OnInstanceDestroyed();
  };
  // Counted before the signal, so a listener that asks for another copy already meets the updated
  // limit.
  ++createdCount_;
  // A listener may destroy the new copy during the signal; the handle then yields null instead of
  // a dangling pointer.
  const host::Ref<PooledGameObject> made(pooled);
  if (owner) owner->InstanceCreated.Dispatch(pooled);
  return made.Get();
}

// Takes the copy that has slept longest, since EnqueueToPool adds at the back. Entries destroyed
// while asleep are dropped on the way, and null means that no usable copy is left.
PooledGameObject* PrefabPool::DequeueFromPool() {
  while (!asleepPool.empty()) {
    host::Ref<PooledGameObject> front = asleepPool.front();
    asleepPool.pop_front();
    if (front && !front->IsBeingDestroyed()) return front.Get();
  }
  return nullptr;
}

void PrefabPool::EnqueueToPool(PooledGameObject& copy) {
  const host::Scene::WalkScope walk(copy.GetScene());
  const host::Ref<GameObjectPool> owner(Parent);
  const host::Ref<PooledGameObject> ref(&copy);
  // Switching the copy off can run its OnDisable, which may destroy the copy or the pool; the two
  // checks that follow cover both.
  copy.Object().SetActive(false);
  if (!ref) return;
  // Nothing is left to keep it for, as with a copy released after its pool is gone.
  if (!owner) {
    copy.GetScene().Destroy(copy.Object());
    return;
  }
  copy.Object().SetParent(&owner->SleptContainer(), true);
  // The signal goes out before the copy joins the queue, so a listener that requests a copy cannot
  // be given the one just being put to sleep.
  owner->InstanceSlept.Dispatch(&copy);
  if (ref && !ref->IsBeingDestroyed()) asleepPool.push_back(ref);
}

void PrefabPool::CallPoolAwake(host::SceneObject& copy) {
  copy.ForEachComponent<IPoolableGameObject>([](IPoolableGameObject& poolable) { poolable.OnPoolAwake(); });
}

void PrefabPool::CallPoolSleep(host::SceneObject& copy) {
  copy.ForEachComponent<IPoolableGameObject>([](IPoolableGameObject& poolable) { poolable.OnPoolSleep(); });
}

// Returns an active copy, or null when the limit is reached or game code destroyed the copy on the
// way. Position and rotation are applied as world values, and without a parent the copy goes under
// the pool's own object.
PooledGameObject* PrefabPool::TryGet(host::SceneObject& prefab, host::SceneObject* parent, host::Vec3 position,
                                     host::Quat rotation) {
  CheckId(prefab, " to TryGet ");
  const host::Scene::WalkScope walk(Parent->GetScene());
  const host::Ref<GameObjectPool> owner(Parent);
  const host::Ref<host::SceneObject> under(parent != nullptr ? parent : &Parent->Object());
  host::Ref<PooledGameObject> copy(DequeueFromPool());
  if (copy) {
    host::SceneObject& object = copy->Object();
    // The last user may have changed scale and parent, so the copy is detached, given the prefab's
    // scale and then attached again. Position and rotation follow the new parent, and activation
    // comes last so that OnEnable sees the final placement.
    object.SetParent(nullptr, true);
    object.GetTransform().SetLocalScale(prefab.GetTransform().LocalScale());
    object.SetParent(under.Get(), true);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(rotation);
    object.SetActive(true);
    // A reused copy has had its Awake and Start, so these messages let its scripts set themselves
    // up again. The second test of the handle is needed because the Awake message may destroy the
    // copy.
    if (SimulateAwakeStart && copy) BroadcastMessage(object, "Awake");
    if (SimulateAwakeStart && copy) BroadcastMessage(object, "Start");
    if (copy && owner) owner->InstanceReused.Dispatch(copy.Get());
  } else if (MaxCreateSize < 1 || createdCount_ < MaxCreateSize) {
    // A MaxCreateSize below 1 means no limit. With a limit of 3 and a created count of 3, this
    // branch is skipped and the caller gets null.
    copy = Create(prefab, position, rotation);
    if (copy) {
      copy->Object().GetTransform().SetLocalScale(prefab.GetTransform().LocalScale());
      copy->Object().SetParent(under.Get(), true);
      copy->Object().SetActive(true);
    }
  }
  if (copy && HasPoolInterface) CallPoolAwake(copy->Object());
  if (!copy) return nullptr;
  // Counted after the hooks, so a copy that was destroyed during them is not counted as handed
  // out.
  ++ActiveCount;
  PeakCount = std::max(PeakCount, ActiveCount);
  return copy.Get();
}

// Fills the queue ahead of use. The count is not held to MaxCreateSize, but the copies made here
// use it up: after pre-pooling 5 under a limit of 5, five copies can be out at once and a sixth
// request gives null. OnPoolSleep is not called and ActiveCount does not change. The loop stops if
// the pool is destroyed on the way.
void PrefabPool::PrePool(host::SceneObject& prefab, int32_t count) {
  CheckId(prefab, " to PrePool ");
  const host::Scene::WalkScope walk(Parent->GetScene());
  const host::Ref<GameObjectPool> owner(Parent);
  for (int32_t i = 0; i < count && owner; ++i)
    if (PooledGameObject* copy = Create(prefab, host::Vec3(0, 0, 0), host::Quat::Identity())) EnqueueToPool(*copy);
}

void PrefabPool::Release(PooledGameObject* copy) {
  if (copy == nullptr || copy->IsBeingDestroyed()) return;
  // Releasing a sleeping copy again does nothing; otherwise it would be queued twice and handed to
  // two users. The search is linear in the number of sleeping copies.
  for (const auto& asleep : asleepPool)
    if (asleep.Get() == copy) return;
  --ActiveCount;
  const host::Scene::WalkScope walk(copy->GetScene());
  host::Ref<PooledGameObject> ref(copy);
  // The hook runs while the copy is still active, and also for a copy that the size limit is about
  // to destroy.
  if (HasPoolInterface) CallPoolSleep(copy->Object());
  if (!ref || ref->IsBeingDestroyed()) return;
  // Zero or less means no limit. With MaxPoolSize 2 and two copies asleep, a third one released is
  // destroyed instead of queued.
  if (MaxPoolSize > 0 && AsleepCount() >= MaxPoolSize) {
    copy->GetScene().Destroy(copy->Object());
    return;
  }
  EnqueueToPool(*copy);
}

// Makes the pool on the first request for a prefab. The map owns it, so the returned pointer is
// borrowed. Settings are read at that moment, and later edits to the prefab's PoolingSettings do
// not reach a pool that exists.
PrefabPool* GameObjectPool::GetOrCreatePool(host::SceneObject* prefab) {
  if (prefab == nullptr) return nullptr;
  const uint64_t key = LifeKey(*prefab);
  if (const auto it = poolsByInstanceId.find(key); it != poolsByInstanceId.end()) return it->second.get();
  // Must be owned by a shared_ptr, because Create hands out weak_from_this() to the copies.
  auto pool = std::make_shared<PrefabPool>(InstanceId(*prefab), this, prefab->Name());
  // Remembered once from the prefab, so pools without poolable components skip the hook calls. A
  // poolable added only to a copy goes unnoticed.
  pool->HasPoolInterface = !prefab->GetComponents<IPoolableGameObject>().empty();
  SetupPoolSettings(*pool, *prefab);
  return poolsByInstanceId.emplace(key, std::move(pool)).first->second.get();
}

void GameObjectPool::SetupPoolSettings(PrefabPool& pool, const host::SceneObject& prefab) {
  if (const PoolingSettings* settings = prefab.GetComponent<PoolingSettings>()) {
    pool.MaxCreateSize = settings->MaxCreateSize;
    pool.MaxPoolSize = settings->MaxPoolSize;
    pool.SimulateAwakeStart = settings->SimulateAwakeStart;
  } else {
    // Without settings on the prefab, this pool's default limits apply and SimulateAwakeStart
    // keeps the value it was constructed with.
    pool.MaxCreateSize = DefaultMaxCreateSize;
    pool.MaxPoolSize = DefaultMaxPoolSize;
  }
}

PooledGameObject* GameObjectPool::TryGet(host::SceneObject* prefab, host::Vec3 position, host::Quat rotation,
                                         host::SceneObject* parent) {
  if (prefab == nullptr) return nullptr;
  return GetOrCreatePool(prefab)->TryGet(*prefab, parent, position, rotation);
}

// Places the copy exactly at its parent. A missing parent, or one being destroyed, gives the world
// origin without rotation.
PooledGameObject* GameObjectPool::TryGet(host::SceneObject* prefab, host::SceneObject* parent) {
  if (parent != nullptr && !parent->IsBeingDestroyed())
    return TryGet(prefab, parent->GetTransform().Position(), parent->GetTransform().Rotation(), parent);
  return TryGet(prefab, host::Vec3(0, 0, 0), host::Quat::Identity(), nullptr);
}

// Turns local values into the world values the main overload expects. With an unrotated, unscaled
// parent at (10, 0, 0), local (1, 2, 3) becomes (11, 2, 3). Without a usable parent the flags have
// no effect.
PooledGameObject* GameObjectPool::TryGet(host::SceneObject* prefab, host::SceneObject* parent, host::Vec3 position,
                                         host::Quat rotation, bool posIsLocal, bool rotIsLocal) {
  if (parent != nullptr && !parent->IsBeingDestroyed()) {
    if (posIsLocal) position = parent->GetTransform().TransformPoint(position);
    if (rotIsLocal) rotation = parent->GetTransform().Rotation() * rotation;
  }
  return TryGet(prefab, position, rotation, parent);
}

// The watcher is added on first use and stays on the copy, so a reused copy is found with it
// already there.
PooledParticle* GameObjectPool::ParticleOf(PooledGameObject* copy) {
  if (copy == nullptr) return nullptr;
  if (PooledParticle* particle = copy->GetComponent<PooledParticle>()) return particle;
  return &copy->Object().AddComponent<PooledParticle>();
}

// Made on demand, and again if something destroyed it. Being inactive, it keeps the sleeping
// copies under it inactive as well.
host::SceneObject& GameObjectPool::SleptContainer() {
  if (!_sleptContainer || _sleptContainer->IsBeingDestroyed()) {
    host::SceneObject& container = GetScene().CreateObject("slept");
    container.SetParent(&Object(), true);
    container.GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
    container.SetActive(false);
    _sleptContainer = &container;
  }
  return *_sleptContainer;
}

void GameObjectPool::Release(IPoolableGameObject& poolable) {
  if (PooledGameObject* pooled = poolable.PooledObject())
    pooled->Release();
  else
    poolable.gameObject().GetScene().Destroy(poolable.gameObject());
}

// The local values are set after the parent change, so they replace whatever placement the move
// left: the child ends exactly on its parent.
void GameObjectExtensions::SetParentLocal(host::SceneObject& child, host::SceneObject* parent) {
  child.SetParent(parent, true);
  child.GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
  child.GetTransform().SetLocalRotation(host::Quat::Identity());
  child.GetTransform().SetLocalScale(host::Vec3(1, 1, 1));
}

// The children are listed before the first is destroyed, so that the indexes cannot shift during
// the walk.
void GameObjectExtensions::DestroyChildren(host::SceneObject& object) {
  std::vector<host::SceneObject*> children;
  for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(&object.Child(i));
  for (host::SceneObject* child : children) object.GetScene().Destroy(*child);
}

void GameObjectExtensions::DestroyImmediateChildren(host::SceneObject& object) {
  std::vector<host::SceneObject*> children;
  for (size_t i = 0; i < object.ChildCount(); ++i) children.push_back(&object.Child(i));
  for (host::SceneObject* child : children) object.GetScene().DestroyImmediate(*child);
}

// The first match of "(\d*\.?\d*)\s*-\s*(\d*\.?\d*)". Neither number part can hold a blank or
// a hyphen, so greedy matching from each start needs no backtracking.
host::Vec2 StringParseUtils::GetFloatRangeFromString(const std::string* text) {
  if (text == nullptr) return {0, 0};
  const std::string& s = *text;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const auto number = [&](size_t at) {
    while (at < s.size() && isDigit(s[at])) ++at;
    if (at < s.size() && s[at] == '.') ++at;
    while (at < s.size() && isDigit(s[at])) ++at;
    return at;
  };
  // Tries each start in turn: "1.5 - 3" matches at once and gives (1.5, 3), while "abc2-4" fails
  // at the letters and gives (2, 4) from the digit on.
  for (size_t start = 0; start <= s.size(); ++start) {
    const size_t firstEnd = number(start);
    size_t at = firstEnd;
    while (at < s.size() && isSpace(s[at])) ++at;
    if (at >= s.size() || s[at] != '-') continue;
    ++at;
    while (at < s.size() && isSpace(s[at])) ++at;
    const std::string first = s.substr(start, firstEnd - start);
    const std::string second = s.substr(at, number(at) - at);
    // The first match decides, even when a side of it holds no digits. "-5-3" matches at its
    // leading hyphen with an empty first part and gives (0, 0), not a later range.
    if (first.empty() || first == "." || second.empty() || second == ".") return {0, 0};
    const auto parse = [](const std::string& part) {
      float value = 0;
      // Independent of the locale, so the decimal mark stays a point. A number too large for a
      // float leaves the value at 0.
      std::from_chars(part.data(), part.data() + part.size(), value);
      return value;
    };
    return {parse(first), parse(second)};
  }
  return {0, 0};
}

// Reads RRGGBB or AARRGGBB digits after trimming blanks. Null or blank text gives transparent
// black.
host::Color StringParseUtils::GetColorFromHexString(const std::string* text) {
  if (text == nullptr) return {0, 0, 0, 0};
  const size_t start = text->find_first_not_of(" \t\r\n\f\v");
  if (start == std::string::npos) return {0, 0, 0, 0};
  const size_t end = text->find_last_not_of(" \t\r\n\f\v");
  const std::string trimmed = text->substr(start, end - start + 1);
  uint32_t value = 0;
  const auto [last, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value, 16);
  // Text that is not purely hex digits, including a leading "#" or "0x", or that overflows 32 bits
  // becomes opaque magenta.
  if (ec != std::errc{} || last != trimmed.data() + trimmed.size()) value = 0xFFFF00FFu;
  // The length decides about alpha: "FF0000" is opaque red, while "80FF0000" takes 0x80 / 255,
  // about 0.5, from its top byte.
  const float alpha = trimmed.size() >= 7 ? static_cast<float>((value >> 24) & 0xFF) / 255.0f : 1.0f;
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, alpha};
}

// Alpha is dropped. Channels are cut, not rounded: 0.5 * 255 is 127.5, which becomes 127 and
// prints as 7F. The clamp also keeps the six digits and the terminator within the buffer.
std::string StringParseUtils::GetHexFromColor(host::Color colour) {
  // A channel past 0..1 keeps to its two digits, and a NaN one reads as 0.
  const auto byte = [](float channel) { return host::Scalar::Clamp(host::Scalar::TruncToInt(channel * 255), 0, 255); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
  return buffer;
}

}  // namespace Kovra::Examples::x3278
