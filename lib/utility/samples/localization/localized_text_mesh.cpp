/*
 * Writes localised text and colours to the text renderer that Mesh finds and remembers; without a
 * renderer nothing is set and no error is raised.
 */
#include "lib/utility/samples/localization/localized_text_mesh.h"

#include "host/log/log.h"
#include "host/render/text_renderer.h"
#include "lib/utility/samples/localization/language.h"

namespace Kovra::Examples {

host::TextRenderer* LocalizedTextMesh::Mesh() {
  // A renderer assigned beforehand wins over the lookup, and a lookup that found nothing is tried
  // again on the next call.
  if (textMesh == nullptr) textMesh = GetComponent<host::TextRenderer>();
  return textMesh.Get();
}

void LocalizedTextMesh::LocalizeTextMesh(const std::optional<std::string>& key) {
  if (!key) {
    host::Log::Error("Please set the KeyValue that should be used for this TextMesh (" + Object().Name() + ")");
    return;
  }
  if (host::TextRenderer* mesh = Mesh()) mesh->SetText(Language::Get(*key, true));
}

void LocalizedTextMesh::LocalizeTextMesh(const std::string& key, const std::string& defaultValue) {
  if (host::TextRenderer* mesh = Mesh())
    mesh->SetText(!key.empty() && Language::Has(key) ? Language::Get(key, true) : defaultValue);
}

void LocalizedTextMesh::SetTextMeshColor(host::Color colour) {
  if (host::TextRenderer* mesh = Mesh()) mesh->SetColor(colour);
}

}  // namespace Kovra::Examples
