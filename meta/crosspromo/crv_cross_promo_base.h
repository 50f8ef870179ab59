#pragma once

#include <string>
#include <string_view>

#include "host/scene/component.h"
#include "host/util/event.h"

// The front of the publisher's cross-promotion plugin: Show, Track and Hide run one frame
// later on a listener object that outlives scene loads, and the plugin's messages come
// back to it as events. Only a phone has the plugin; elsewhere the calls are logged and
// nothing answers.
class CRVCrossPromoBase : public host::Component {
 public:
  static constexpr std::string_view listenerObjectName = "~CRVCrossPromo";
  // The application id the game and the demo show the promotion with; a setting.
  static constexpr std::string_view PlaceholderBundleId = "com.publisher.placeholder";

  static void Show(std::string_view bundleId);
  static void Track(std::string_view bundleId);
  static void Hide();
  // The listener, made at first use in the running scene; none without a scene.
  static CRVCrossPromoBase* instance();

  // A message of the plugin by its method name; a name that is not one of the eight is
  // ignored with a warning.
  void ReceiveMessage(std::string_view method, const std::string& text);

  static inline host::Event<> OnDidLoad;
  static inline host::Event<> OnDidClose;
  static inline host::Event<> OnDidCloseStore;
  static inline host::Event<> OnDidTrackInstall;
  static inline host::Event<const std::string&> OnDidFailToLoad;
  static inline host::Event<const std::string&> OnDidOpenStoreForAppWithId;
  static inline host::Event<const std::string&> OnDidCallActionWithUrl;
  static inline host::Event<const std::string&> OnDidFailToTrackInstall;

 protected:
  virtual void show(const std::string& bundleId);
  virtual void track(const std::string& bundleId);
  virtual void hide();

 private:
  static void Later(void (CRVCrossPromoBase::*call)(const std::string&), std::string bundleId);
};

// The platform's side of the front: on a phone it would post each call to the plugin's
// UI thread; this build has no phone bridge, so each call is only recorded in the log.
class CRVCrossPromo : public CRVCrossPromoBase {
 protected:
  void show(const std::string& bundleId) override;
  void track(const std::string& bundleId) override;
  void hide() override;
};
