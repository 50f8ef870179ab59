#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/math/vec3.h"
#include "host/scene/scene_object.h"

namespace Kovra::DataStructure {

// Texts are ordered by their bytes (the same on every machine); a missing text comes
// before any text.
int CompareTexts(const std::string* a, const std::string* b);

// In-place array sorts with comparers that take a direction.
class SortArray {
 public:
  struct CompareObjectsByName {
    bool ascending;
    int operator()(const host::SceneObject* a, const host::SceneObject* b) const;
  };
  struct CompareStrings {
    bool ascending;
    int operator()(const std::string& a, const std::string& b) const;
  };
  struct CompareVector3ByX {
    bool ascending;
    int operator()(host::Vec3 a, host::Vec3 b) const;
  };
  struct CompareVector3ByY {
    bool ascending;
    int operator()(host::Vec3 a, host::Vec3 b) const;
  };
  struct CompareVector3ByZ {
    bool ascending;
    int operator()(host::Vec3 a, host::Vec3 b) const;
  };

  static void SortObjectsByName(std::vector<host::SceneObject*>& array, bool ascending);
  static void SortStrings(std::vector<std::string>& array, bool ascending);
  static void SortVector3OnX(std::vector<host::Vec3>& array, bool ascending);
  static void SortVector3OnY(std::vector<host::Vec3>& array, bool ascending);
  static void SortVector3OnZ(std::vector<host::Vec3>& array, bool ascending);
};

}  // namespace Kovra::DataStructure

namespace Kovra::Pemdra {

// Name order of anything that has a name; a missing object counts as a missing name.
template <class T>
int CompareByName(const T* a, const T* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  const std::string nameA(a->Name());
  const std::string nameB(b->Name());
  return DataStructure::CompareTexts(&nameA, &nameB);
}

struct GameObject_SortByName {
  int Compare(const host::SceneObject* a, const host::SceneObject* b) const { return CompareByName(a, b); }
};
// Materials are whatever the renderer names: anything with a Name().
struct Material_SortByName {
  template <class M>
  int Compare(const M* a, const M* b) const {
    return CompareByName(a, b);
  }
};
struct Transform_SortByName {
  int Compare(const host::Transform* a, const host::Transform* b) const;
};

// 1 when a's component is greater, -1 when smaller, else 0 (so NaN compares as equal).
int CompareComponent(float a, float b);

struct Transform_SortByPositionX {
  int Compare(const host::Transform* a, const host::Transform* b) const;
};
struct Transform_SortByPositionY {
  int Compare(const host::Transform* a, const host::Transform* b) const;
};
struct Transform_SortByPositionZ {
  int Compare(const host::Transform* a, const host::Transform* b) const;
};
struct Vector3_SortByPositionX {
  int Compare(host::Vec3 a, host::Vec3 b) const { return CompareComponent(a.x, b.x); }
};
struct Vector3_SortByPositionY {
  int Compare(host::Vec3 a, host::Vec3 b) const { return CompareComponent(a.y, b.y); }
};
struct Vector3_SortByPositionZ {
  int Compare(host::Vec3 a, host::Vec3 b) const { return CompareComponent(a.z, b.z); }
};

}  // namespace Kovra::Pemdra
