/*
 * Queues coloured lines and paints them over the world on each render pass. The draw calls only
 * append to one of two lists, one for world points and one for viewport points; the render pass
 * turns both ends into canvas points, draws, and removes finished lines in the same loop. The last
 * manager created or enabled is the shared instance, through which the collider component at the
 * end queues its diagonal while its key is held.
 */
#include "lib/utility/general/debuglines/debug_draw_line_in_game_manager.h"

#include <algorithm>
#include <array>

#include "host/engine/engine.h"
#include "host/input/keyboard.h"
#include "host/log/log.h"
#include "host/render/sorting_layers.h"
#include "host/render/world_view.h"

namespace Kovra::Utils::X32556 {
namespace {

// Lifetimes are set and checked against this one clock, so stored end times can be compared with
// it directly.
float RealTime() { return host::Engine::Current().Time().RealtimeSinceStartup(); }

}  // namespace

DebugDrawLineInGameManager::Line::Line(host::Vec3 start, host::Vec3 end, host::Color color)
    : m_start(start), m_end(end), m_color(color) {}

// The end time is fixed here, not at the first draw: a lifetime of 2 queued at 10 seconds ends at
// 12. A zero or negative lifetime still gets one draw, since the check comes after drawing.
DebugDrawLineInGameManager::Line::Line(host::Vec3 start, host::Vec3 end, host::Color color, float lifeTime)
    : m_start(start), m_end(end), m_color(color), m_endTime(RealTime() + lifeTime) {}

DebugDrawLineInGameManager& DebugDrawLineInGameManager::Spawn(host::SceneObject& parent) {
  return parent.AddComponent<DebugDrawLineInGameManager>();
}

void DebugDrawLineInGameManager::OnCreate() {
  m_instance = this;
  // Above everything else in the world.
  const auto& layers = host::SortingLayers::All();
  // The layer with the highest rank wins, the first of them on a tie. An empty layer list gives
  // end(), and the sorting layer then stays as it was.
  const auto top = std::max_element(layers.begin(), layers.end(),
                                    [](const auto& a, const auto& b) { return a.rank < b.rank; });
  if (top != layers.end()) SetSortingLayerId(top->id);
  SetSortingOrder(std::numeric_limits<int>::max());
}

// Enabling a manager again makes it the shared instance, even if another was created in between.
void DebugDrawLineInGameManager::OnEnable() { m_instance = this; }

void DebugDrawLineInGameManager::OnStart() {
  // A material given through SetMaterial before the start is kept; the default only fills the gap.
  if (!m_material) m_material = DebugLineMaterial{kDefaultShader};
}

void DebugDrawLineInGameManager::DrawLine(host::Vec3 start, host::Vec3 end, host::Color color) {
  m_linesList.emplace_back(start, end, color);
}
void DebugDrawLineInGameManager::DrawLine(host::Vec3 start, host::Vec3 end, host::Color color, float lifeTime) {
  m_linesList.emplace_back(start, end, color, lifeTime);
}
void DebugDrawLineInGameManager::DrawLineOrtho(host::Vec3 start, host::Vec3 end, host::Color color) {
  m_linesOrthoList.emplace_back(start, end, color);
}
void DebugDrawLineInGameManager::DrawLineOrtho(host::Vec3 start, host::Vec3 end, host::Color color,
                                               float lifeTime) {
  m_linesOrthoList.emplace_back(start, end, color, lifeTime);
}

void DebugDrawLineInGameManager::Render(const host::WorldView& view, host::DrawList& list,
                                        host::RenderScratch& /*scratch*/) const {
  RenderLines(m_linesList, false, view, list);
  RenderLines(m_linesOrthoList, true, view, list);
}

void DebugDrawLineInGameManager::RenderLines(std::vector<Line>& linesList, bool isOrtho, const host::WorldView& view,
                                             host::DrawList& list) const {
  const host::Vec2 canvas = list.CanvasSize();
  // With a canvas of 800 by 600, the viewport point (0.25, 0.75) becomes (200, 150). The z of a
  // screen line plays no part.
  const auto toCanvas = [&](host::Vec3 point) {
    // Viewport units run y up; the canvas runs y down.
    return isOrtho ? host::Vec2{point.x * canvas.x, (1.0f - point.y) * canvas.y} : view.ToCanvas(point);
  };
  // Read once, so that all lines of this list are judged against the same moment.
  const float now = RealTime();
  // Walking from the back lets an erase move only entries already drawn. The test before the
  // decrement keeps the unsigned index from wrapping, also for an empty list.
  for (size_t i = linesList.size(); i-- > 0;) {
    const Line& line = linesList[i];
    const std::array<host::Vec2, 2> points{toCanvas(line.m_start), toCanvas(line.m_end)};
    list.AddLineStrip(points, kLineWidthPixels, line.m_color);
    // Lines drawn without a lifetime are redrawn by their caller every frame they should show.
    const bool once = line.m_endTime == std::numeric_limits<float>::max();
    // Erasing comes last because it invalidates the reference to the line. A timed line is thus
    // drawn one final time in the first pass at or after its end.
    if (once || line.m_endTime <= now) linesList.erase(linesList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void DebugColliderInGame::OnUpdate() {
  // The key is tested first, so a missing collider is reported only while the key is held and a
  // manager exists.
  if (!host::Keyboard::IsHeld(host::Key::F12) || !DebugDrawLineInGameManager::IsInstanceValid()) return;
  const host::BoxCollider2D* collider = m_collider.Get();
  if (collider == nullptr) {
    host::Log::Error("m_collider == null");
    return;
  }
  const host::Rect bounds = collider->WorldBounds();
  // Queued without a lifetime, so the line vanishes once the updates stop adding it.
  DebugDrawLineInGameManager::Instance()->DrawLine({bounds.XMin(), bounds.YMin(), 0.0f},
                                                   {bounds.XMax(), bounds.YMax(), 0.0f}, host::Color::Red());
}

}  // namespace Kovra::Utils::X32556
