#pragma once

#include <memory>
#include <string>

#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Kovra::Pemdra {

// A filled disc in the local XZ plane as a triangle fan facing +y, with
// minSegments + trunc(radius × resolutionPerRadius) rim segments; with none, only the
// centre and no triangle.
class MMCircleRenderer : public host::Component {
 public:
  float resolutionPerRadius = 8.0f;
  int minSegments = 32;
  bool castShadows = false;
  bool receiveShadows = false;
  std::string useMaterial;

  float Radius() const { return radius; }
  // Rebuilt at the end of the frame, unless the radius is (approximately) unchanged.
  void SetRadius(float value);
  void Init();
  void Rebuild();
  const std::shared_ptr<host::Mesh>& Mesh() const { return mesh; }

 protected:
  void OnCreate() override { Rebuild(); }
  void OnLateUpdate() override {
    if (isDirty) Rebuild();
  }

 private:
  float radius = 1.0f;
  std::shared_ptr<host::Mesh> mesh;
  host::Ref<host::MeshRenderer> renderer;
  bool initialised = false;
  bool isDirty = false;
};

}  // namespace Kovra::Pemdra
