/*
 * Sends a button tap as a single analytics event with the item text passed through unchanged, so
 * callers must put the screen prefix in themselves.
 */
#include "navigation/units/button_tap_log.h"

#include "foundation/analytics/analytics_adapter.h"
#include "foundation/analytics/tracy.h"
#include "foundation/analytics/tracy_vocabulary.h"

void ButtonTapLog::Log(std::string_view itemText) {
  namespace Vocabulary = Morvane::Library::TracyVocabulary::ButtonTapped;
  Morvane::Library::Tracy::Log(Morvane::Library::Analyter::EngineAnalytics, Vocabulary::Event,
                               {Vocabulary::Name, itemText});
}
