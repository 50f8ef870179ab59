/*
 * Converts a skin's JSON into components on its object. Apply always adds the world colours and
 * the look, then overwrites their defaults with what the data holds; the effect and palette
 * components are added only when the data has those sections. ParseColor is the single reader of
 * colour texts, and its empty result lets each caller choose between a default, a fallback and a
 * skipped entry.
 */
#include "characters/skins/skin_template.h"

#include <charconv>
#include <optional>
#include <string>

#include "characters/skins/char_skin_world_colors.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

using nlohmann::json;

std::optional<host::Color> SkinTemplate::ParseColor(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint32_t bits = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), bits, 16);
  // The whole text must be hex digits: from_chars stops at the first other character, so "#12345g"
  // ends early and is refused. Eight digits at most always fit the 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Six digits get an opaque alpha, so both forms share one layout: "#ff8000" becomes ff8000ff,
  // read as red 1, green about 0.5, blue 0 and alpha 1.
  if (text.size() == 7) bits = (bits << 8) | 0xFFu;
  auto channel = [bits](int shift) { return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f; };
  return host::Color{channel(24), channel(16), channel(8), channel(0)};
}

SkinLook SkinTemplate::ReadLook(const json& data) {
  SkinLook look;
  if (!data.is_object()) return look;
  std::optional<host::Color> body;
  if (auto named = data.find("body"); named != data.end()) body = ParseColor(*named);
  // Tried when "body" is absent or unreadable. Only the first palette entry counts; if that cannot
  // be read either, the grey of SkinLook stays.
  if (auto palette = data.find("palette"); !body && palette != data.end() && palette->is_array() && !palette->empty()) {
    body = ParseColor(palette->front());
  }
  if (body) look.body = *body;
  if (auto face = data.find("face"); face != data.end() && face->is_string()) look.face = face->get<std::string>();
  return look;
}

namespace {

void Read(const json& data, std::string_view key, host::Color& into, const host::SceneObject& skin) {
  const auto found = data.find(key);
  // An absent key is normal and silent; only a value that is present but unreadable is logged.
  if (found == data.end()) return;
  if (const auto color = SkinTemplate::ParseColor(*found)) {
    into = *color;
  } else {
    host::Log::Warning("Skin '" + skin.Name() + "': colour '" + std::string(key) + "' is not readable.");
  }
}

std::vector<host::Color> ReadList(const json& data, std::string_view key, const host::SceneObject& skin) {
  std::vector<host::Color> colors;
  const auto found = data.find(key);
  if (found == data.end() || !found->is_array()) return colors;
  for (const json& entry : *found) {
    // Unreadable entries are skipped, not replaced, so the colours after them move down: if the
    // second of three fails, the third ends up at index 1.
    if (const auto color = SkinTemplate::ParseColor(entry)) {
      colors.push_back(*color);
    } else {
      host::Log::Warning("Skin '" + skin.Name() + "': an entry of '" + std::string(key) + "' is not readable.");
    }
  }
  return colors;
}

}  // namespace

void SkinTemplate::Apply(const json& data, host::SceneObject& skin) {
  // Added before the data is checked, so a skin whose data is not an object still carries default
  // colours and a look for the loader to find.
  auto& world = skin.AddComponent<CharSkinWorldColors>();
  skin.AddComponent<CharSkinLook>().look = ReadLook(data);
  if (!data.is_object()) return;
  Read(data, "platformEdge", world.platformEdge, skin);
  Read(data, "platformBody", world.platformBody, skin);
  Read(data, "platformBottom", world.platformBottom, skin);
  world.background = ReadList(data, "background", skin);

  // Without this section no effect component exists and the needers are sent nothing; with it,
  // colours left out are sent as white.
  if (const auto effects = data.find("effects"); effects != data.end() && effects->is_object()) {
    auto& colors = skin.AddComponent<CharSkinEffectColors>();
    Read(*effects, "tail", colors.TailStartColor, skin);
    Read(*effects, "cut1", colors.CutStartColor1, skin);
    Read(*effects, "cut2", colors.CutStartColor2, skin);
    Read(*effects, "cut3", colors.CutStartColor3, skin);
    Read(*effects, "cut4", colors.CutStartColor4, skin);
    Read(*effects, "cutShardsMin", colors.CutShardsMinStartColor, skin);
    Read(*effects, "cutShardsMax", colors.CutShardsMaxStartColor, skin);
    Read(*effects, "growStarsAdditive", colors.GrowStarsAdditiveColor, skin);
    Read(*effects, "growStarsAlphaBlended", colors.GrowStarsAlphaBlendedColor, skin);
  }
  if (data.contains("palette")) skin.AddComponent<CharPalette>().Colors = ReadList(data, "palette", skin);
}
