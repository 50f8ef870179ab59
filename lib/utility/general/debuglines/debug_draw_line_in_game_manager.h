#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/box_collider_2d.h"
#include "host/render/renderer.h"
#include "host/scene/ref.h"

namespace Kovra::Utils::X32556 {

// What the debug lines are drawn with: an unlit material that shows vertex colours.
struct DebugLineMaterial {
  std::string shader;
};

// Draws coloured segments in the running game: world lines through the camera's
// projection, screen lines in viewport units (0, 0 bottom-left to 1, 1 top-right). It
// draws after the world, newest line first, world lines before screen lines. A line
// without a lifetime is shown for the one frame it was drawn for; a line with a lifetime
// until that much real time has passed.
class DebugDrawLineInGameManager : public host::Renderer {
 public:
  static constexpr const char* kDefaultShader = "Zizuridedir/Rooms/Unlit_VertexColor_LightmapModulated";
  static constexpr float kLineWidthPixels = 2.0f;

  struct Line {
    Line(host::Vec3 start, host::Vec3 end, host::Color color);
    Line(host::Vec3 start, host::Vec3 end, host::Color color, float lifeTime);

    host::Vec3 m_start;
    host::Vec3 m_end;
    host::Color m_color;
    float m_endTime = std::numeric_limits<float>::max();
  };

  static DebugDrawLineInGameManager* Instance() { return m_instance.Get(); }
  static bool IsInstanceValid() { return static_cast<bool>(m_instance); }
  static DebugDrawLineInGameManager& Spawn(host::SceneObject& parent);

  void DrawLine(host::Vec3 start, host::Vec3 end, host::Color color);
  void DrawLine(host::Vec3 start, host::Vec3 end, host::Color color, float lifeTime);
  void DrawLineOrtho(host::Vec3 start, host::Vec3 end, host::Color color);
  void DrawLineOrtho(host::Vec3 start, host::Vec3 end, host::Color color, float lifeTime);

  const std::vector<Line>& WorldLines() const { return m_linesList; }
  const std::vector<Line>& OrthoLines() const { return m_linesOrthoList; }
  const std::optional<DebugLineMaterial>& Material() const { return m_material; }
  void SetMaterial(DebugLineMaterial material) { m_material = std::move(material); }

  void Render(const host::WorldView& view, host::DrawList& list, host::RenderScratch& scratch) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  // Draws one list and drops the lines whose time is over; the lists are the manager's
  // state that drawing uses up, hence mutable in the const render pass.
  void RenderLines(std::vector<Line>& linesList, bool isOrtho, const host::WorldView& view,
                   host::DrawList& list) const;

  static inline host::Ref<DebugDrawLineInGameManager> m_instance;
  mutable std::vector<Line> m_linesList;
  mutable std::vector<Line> m_linesOrthoList;
  std::optional<DebugLineMaterial> m_material;
};

// Shows the diagonal of one collider's world bounds while F12 is held.
class DebugColliderInGame : public host::Component {
 public:
  host::Ref<host::BoxCollider2D> m_collider;

 protected:
  void OnUpdate() override;
};

}  // namespace Kovra::Utils::X32556
