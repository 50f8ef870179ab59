#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/singletons/singo.h"
#include "host/util/event.h"
#include "meta/remsett/current_remsetts.h"

namespace host {
class HttpClient;
}

// The remote ad settings: at start it fetches one JSON document over HTTPS, checks each
// field of its android object and copies the valid ones over the settings in force. The
// built-in values stay for every field that fails, and for all of them when the document
// does not come or cannot be read.
class RemsettDirector : public Singo<RemsettDirector> {
 public:
  static constexpr std::string_view SettingsResource = "settings/RemsettSettings";
  // The publisher's settings host followed by the package id and ".json"; a setting.
  static constexpr std::string_view DefaultUrlJson = "https://settings.publisher.invalid/com.publisher.game.json";
  static constexpr size_t MaxDocumentBytes = 64 * 1024;
  // The longest time-out the settings may ask for.
  static constexpr std::chrono::milliseconds MaxRequestTimeout{120'000};

  // Raised once after each document that could be read, after its fields were checked
  // and applied (also when none passed).
  host::Event<>& remSettsDowloaded() { return remSettsDowloaded_; }

  // Starts the work of jsonState; runs by itself before the first frame.
  void StartFromState();
  void ProcessJson(std::string_view text);
  std::string CurrentRemsett();

  JsonState jsonState = JsonState::DownloadRemoteJson;
  std::string urlJson{DefaultUrlJson};
  CurrentRemsetts currentRemsetts;
  std::string localWithCoinsPack;
  std::optional<RemsettData> dataFromServer;
  CurrentRemsetts dataDeviceToApply;
  // The request's client (the shared one when not set) and its time-out, which the
  // settings' "requestTimeoutMilliseconds" replaces.
  host::HttpClient* http = nullptr;
  std::chrono::milliseconds requestTimeout{10'000};

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Download();
  void applyDeviceSettings();
  host::HttpClient& Http();

  host::Event<> remSettsDowloaded_;
  std::string sb;
  bool started_ = false;
  bool waiting_ = false;
};
