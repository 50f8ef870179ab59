#pragma once

#include <string>
#include <vector>

#include "host/math/vec3.h"
#include "host/scene/scene_object.h"

namespace Morvane::Library::Collections {

// In-place sorts of scene objects by name, of texts, and of vectors by one coordinate.
// Texts compare culture-aware, by the root collation of the Unicode collation algorithm.
class SortArray {
 public:
  struct CompareObjectsByName {
    bool ascending = true;
    int operator()(const host::SceneObject* a, const host::SceneObject* b) const;
  };
  struct CompareStrings {
    bool ascending = true;
    int operator()(const std::string& a, const std::string& b) const;
  };
  struct CompareVector3ByX {
    bool ascending = true;
    int operator()(const host::Vec3& a, const host::Vec3& b) const;
  };
  struct CompareVector3ByY {
    bool ascending = true;
    int operator()(const host::Vec3& a, const host::Vec3& b) const;
  };
  struct CompareVector3ByZ {
    bool ascending = true;
    int operator()(const host::Vec3& a, const host::Vec3& b) const;
  };

  static void SortEngineObjectsByName(std::vector<host::SceneObject*>& objects, bool ascending);
  static void SortStrings(std::vector<std::string>& texts, bool ascending);
  static void SortVector3OnX(std::vector<host::Vec3>& vectors, bool ascending);
  static void SortVector3OnY(std::vector<host::Vec3>& vectors, bool ascending);
  static void SortVector3OnZ(std::vector<host::Vec3>& vectors, bool ascending);
};

}  // namespace Morvane::Library::Collections
