#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/type_name.h"
#include "foundation/time/date_time.h"
#include "host/errors/exceptions.h"
#include "host/util/type_name.h"
#include "host/log/log.h"
#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/render/mesh.h"
#include "host/scene/scene_object.h"
#include "host/util/random.h"

namespace Morvane::Library::Extensions {

// A renderer's box in world space: its own WorldBounds when it has one, else (for a mesh
// renderer) the box of its mesh's vertices placed by the object's transform.
template <class T>
host::Bounds WorldBoundsOf(const T& renderer) {
  if constexpr (requires { renderer.WorldBounds(); }) {
    return renderer.WorldBounds();
  } else {
    static_assert(std::is_base_of_v<host::MeshRenderer, T>, "the renderer type has no world bounds");
    const auto& mesh = renderer.GetMesh();
    const host::Transform& transform = renderer.Object().GetTransform();
    if (!mesh || mesh->vertices.empty()) return host::Bounds{transform.Position(), {}};
    host::Bounds box{transform.TransformPoint(mesh->vertices.front()), {}};
    for (const host::Vec3& v : mesh->vertices) box.Encapsulate(transform.TransformPoint(v));
    return box;
  }
}

class EstensioniGO {
 public:
  template <class T>
  static T* GetComponentSafe(const host::SceneObject& obj) {
    T* found = obj.GetComponent<T>();
    if (found == nullptr) ReportMissing(host::DottedName(FullTypeName<T>()), obj);
    return found;
  }

  template <class T>
  static T* GetComponentInChildrenSafe(const host::SceneObject& obj) {
    T* found = obj.GetComponentInChildren<T>();
    if (found == nullptr) ReportMissing(host::DottedName(FullTypeName<T>()), obj);
    return found;
  }

  // Direct children only, in order, until the array is full; returns how many it stored.
  template <class T>
  static int32_t GetComponentsInChildrenNonAlloc(const host::SceneObject& obj, std::span<T*> foundComponents) {
    size_t stored = 0;
    for (size_t i = 0; i < obj.ChildCount() && stored < foundComponents.size(); ++i) {
      if (T* component = obj.Child(i).GetComponent<T>()) foundComponents[stored++] = component;
    }
    return static_cast<int32_t>(stored);
  }

  template <class T>
  static host::Bounds GetBoundsOfChildren(const host::SceneObject& obj) {
    std::optional<host::Bounds> box;
    if (const T* own = obj.GetComponent<T>()) box = WorldBoundsOf(*own);
    for (size_t i = 0; i < obj.ChildCount(); ++i) {
      const T* renderer = obj.Child(i).GetComponent<T>();
      if (renderer == nullptr) continue;
      const host::Bounds child = WorldBoundsOf(*renderer);
      if (!box) {
        box = child;
      } else {
        box->Encapsulate(child);
      }
    }
    if (!box) throw System::InvalidOperationException("Sequence contains no elements");
    return *box;
  }

 private:
  static void ReportMissing(const std::string& typeName, const host::SceneObject& obj);
};

class EstensioniBound {
 public:
  // The translation that moves `me` back inside `other`; on an axis where `me` is
  // larger than `other` the two overhangs offset each other.
  static host::Vec3 GetClampingVector(const host::Bounds& me, const host::Bounds& other);
  // The translation that moves the point into `me`.
  static host::Vec3 GetClampingVector(const host::Bounds& me, host::Vec3 point);
};

// Colours are values: Set and SetAlpha return the changed colour.
class EstensioniColori {
 public:
  static host::Color LerpTo(host::Color col, host::Color target, float amount);
  static host::Color Set(host::Color col, float r, float g, float b);
  static host::Color Set(host::Color col, float r, float g, float b, float a);
  static host::Color SetAlpha(host::Color col, float a);
  static host::Color32 Set(host::Color32 col, uint8_t r, uint8_t g, uint8_t b);
  static host::Color32 Set(host::Color32 col, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  static host::Color32 SetAlpha(host::Color32 col, uint8_t a);
  // "#RRGGBB", "RRGGBB", "0xRRGGBBAA"...: fewer than six digits left fails with
  // System::ArgumentOutOfRangeException, a character that is no hex digit with
  // System::FormatException.
  static host::Color HexToColor(std::string_view hex);
};

}  // namespace Morvane::Library::Extensions

namespace Morvane::Library::Helpers {

class Aiutanti {
 public:
  static constexpr int64_t kEpochTicks = 621'355'968'000'000'000;
  static inline const System::DateTime EPOCH_START{kEpochTicks, System::DateTimeKind::Utc};

  static int32_t StringToHash(std::string_view s);
  static void CheckNotNull(const host::Tracked* object);
  static void CheckIsNull(const host::Tracked* object);

  static void RandomIndices(std::vector<int32_t>& ints);
  // A uniform shuffle: every position draws its partner.
  template <class T>
  static void ShuffleArray(std::vector<T>& toShuffle) {
    const auto n = static_cast<int32_t>(toShuffle.size());
    for (int32_t i = 0; i + 1 < n; ++i) {
      const int32_t j = host::Random::Shared().Range(i, n);
      std::swap(toShuffle[static_cast<size_t>(i)], toShuffle[static_cast<size_t>(j)]);
    }
  }
  template <class T>
  static void ShuffleList(std::vector<T>& toShuffle) {
    ShuffleArray(toShuffle);
  }
  // Distinct source elements into dest; the positions left over become absent.
  template <class T>
  static void SelectRandomNoRepeat(int32_t numToSelect, std::span<std::optional<T>> dest, std::span<const T> source) {
    std::vector<int32_t> indices(source.size());
    RandomIndices(indices);
    size_t i = 0;
    for (; static_cast<int64_t>(i) < numToSelect && i < indices.size() && i < dest.size(); ++i) {
      dest[i] = source[static_cast<size_t>(indices[i])];
    }
    for (; i < dest.size(); ++i) dest[i].reset();
  }

  static void SetVertexColours(host::SceneObject& obj, host::Color col);
  // Each vertex gets a colour of its own, drawn at random, fully opaque.
  static void SetVertexColoursRandom(host::SceneObject& obj);

  static int64_t GetTotalTicksTillEpoch() { return kEpochTicks; }
  // Local times are taken to universal time first, so the result is the same instant
  // whatever the zone.
  static int64_t GetJSMillisFromDateTime(System::DateTime time);
  static System::DateTime GetDateTimeFromJSMillis(int64_t millis);
  // The digits and points of a price text, in order: unsigned, point decimals only.
  static std::string StripCurrency(std::string_view amount);
};

}  // namespace Morvane::Library::Helpers
