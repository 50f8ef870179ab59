#pragma once

#include <string>

#include "host/util/event.h"

namespace platform {
class IGameServices;
}

// A store for the one cloud snapshot of the player's progress.
class ICloudSaver {
 public:
  virtual ~ICloudSaver() = default;

  host::Event<> Initialized;
  // On failure the text is empty.
  host::Event<bool, const std::string&> LoadResult;
  host::Event<bool> SaveResult;
  // Raised just before the failed LoadResult of a load that found no snapshot at all, so
  // that a new account can be told from a load that failed.
  host::Event<> LoadFoundNoSnapshot;

  virtual bool IsInited() const = 0;
  virtual void Init() = 0;
  // Answered through LoadResult; nothing happens while the saver is not usable.
  virtual void Load() = 0;
  // Answered through SaveResult; nothing happens while the saver is not usable.
  virtual void Save(const std::string& jsonData) = 0;
  virtual void Dispose() = 0;
};

// The saver over the saved games of the phone's game services: usable from the first
// sign-in success after Init.
class AndroidCloudSaver final : public ICloudSaver {
 public:
  static constexpr const char* SnapshotName = "PelkoRoad";

  explicit AndroidCloudSaver(platform::IGameServices& services);
  ~AndroidCloudSaver() override;

  bool IsInited() const override { return isInited_; }
  void Init() override;
  void Load() override;
  void Save(const std::string& jsonData) override;
  void Dispose() override;

 private:
  void OnSignedIn(const std::string& playerId);
  void OnLoaded(bool hasData, const std::string& bytes);
  void OnLoadFailed(const std::string& error);
  void OnSaved();
  void OnSaveFailed(const std::string& error);
  void Unsubscribe();

  platform::IGameServices& services_;
  bool isInited_ = false;
  bool subscribed_ = false;
  bool waitingForSignIn_ = false;
};

// The saver of another target, which this build does not carry: every operation fails
// with a not-implemented error. Dispose reports it in the log instead of throwing, since
// it runs while its owner is torn down, where an exception would end the program.
class IosCloudSaver final : public ICloudSaver {
 public:
  bool IsInited() const override;
  void Init() override;
  void Load() override;
  void Save(const std::string& jsonData) override;
  void Dispose() override;
};

// The saver of an editor run: does nothing and never becomes usable.
class EditorCloudSaver final : public ICloudSaver {
 public:
  bool IsInited() const override { return false; }
  void Init() override {}
  void Load() override {}
  void Save(const std::string& /*jsonData*/) override {}
  void Dispose() override {}
};
