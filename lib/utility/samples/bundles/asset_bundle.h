/*
 * Loads typed assets out of opened archives and remembers them by path. A meta answers LoadAsset
 * and LoadAssetAync from its cache first and from its archive second; with no archive open, both
 * can only return what the cache already has. The cache keeps loaded assets and requests in
 * separate maps under the same key, which lets a synchronous load pick up what an asynchronous one
 * has finished. The manager holds the list of metas and is reached through a singleton that is
 * looked up in the scene.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/device/platform.h"
#include "host/log/log.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/util/event.h"
#include "lib/utility/samples/bundles/asset_archive.h"

namespace Kovra::Examples::G736 {

enum class AssetBundleStatus : int32_t { Unloaded = 0, Loaded = 1, Downloading = 2, Broken = 3 };
enum class AssetBundleDownloadType : int32_t { NewContent = 0, MissingContent = 1 };
enum class AssetBundleError : int32_t { DownloadCanceled = 0, DownloadFailed = 1, CurruptBundle = 2, None = 3 };

using EngineObject = std::shared_ptr<EngineAsset>;

// Callers poll isDone and then read asset. Both forward to virtual functions, so a subclass
// overrides RequestIsDone and RequestAsset and leaves the public pair alone. The base on its own
// reports not done and yields null.
class AssetRequest {
 public:
  virtual ~AssetRequest() = default;
  virtual EngineObject RequestAsset() const { return nullptr; }
  virtual bool RequestIsDone() const { return false; }
  EngineObject asset() const { return RequestAsset(); }
  bool isDone() const { return RequestIsDone(); }
};

// Over an archive's asynchronous load.
class AssetRequest_Bundle : public AssetRequest {
 public:
  explicit AssetRequest_Bundle(std::shared_ptr<AssetLoadOperation> load) : request(std::move(load)) {}
  EngineObject RequestAsset() const override { return request ? request->asset : nullptr; }
  bool RequestIsDone() const override { return request && request->isDone; }
  std::shared_ptr<AssetLoadOperation> request;
};

class AssetRequest_Preloaded : public AssetRequest {
 public:
  explicit AssetRequest_Preloaded(EngineObject asset) : syncAsset(std::move(asset)) {}
  // Liveness is checked at each read, not once at construction, so an asset that has died since
  // comes back as null although the request still reports done.
  EngineObject RequestAsset() const override { return Alive(syncAsset) ? syncAsset : nullptr; }
  bool RequestIsDone() const override { return true; }
  EngineObject syncAsset;
};

// Over a load from the resource folders (the host's resources are read at once).
class AssetRequest_Resoruce : public AssetRequest_Bundle {
 public:
  using AssetRequest_Bundle::AssetRequest_Bundle;
  static std::shared_ptr<AssetRequest_Resoruce> LoadText(std::string_view resourceName);
};

class AssetBundleResourceCache {
 public:
  bool Contains(const std::string& path) const { return resourceCache.contains(path); }
  template <class T>
  std::shared_ptr<T> GetResource(const std::string& path) const;
  void AddResource(const std::string& path, const EngineObject& resource);
  void RemoveResource(const std::string& path);
  std::shared_ptr<AssetRequest> GetRequest(const std::string& path) const;
  bool Requested(const std::string& path) const { return requestCache.contains(path); }
  void AddRequest(const std::string& path, const std::shared_ptr<AssetRequest>& request);
  void RemoveRequest(const std::string& path);

  // Loaded assets under the path the caller used. Contains looks only at the key, so true does not
  // promise that GetResource returns something.
  std::unordered_map<std::string, EngineObject> resourceCache;
  std::unordered_map<std::string, std::shared_ptr<AssetRequest>> requestCache;
};

// One archive the game knows: path, version, loading status and the assets taken from it.
class AssetBundleMeta : public host::Component {
 public:
  using Handler = host::Event<AssetBundleMeta*>::Handler;

  // A load that was never pending: done from the start, with the asset it was made with.
  struct AssetBundleFakeRequest : AssetLoadOperation {
    explicit AssetBundleFakeRequest(std::shared_ptr<EngineAsset> held) : _asset(std::move(held)) {
      isDone = true;
      asset = _asset;
    }
    std::shared_ptr<EngineAsset> _asset;
  };

  std::string bundlePath;
  int32_t version = -1;
  std::shared_ptr<AssetArchive> bundle;
  AssetBundleStatus status = AssetBundleStatus::Unloaded;

  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetPath);
  template <class T>
  std::shared_ptr<AssetRequest> LoadAssetAync(const std::string& assetPath);
  virtual void UnloadAsset(const std::string& assetPath);

  // Null until a cache has been created, because the pointer starts empty.
  AssetBundleResourceCache* GetResourceCache() { return resourceCache.get(); }
  void OnBundleLoaded(std::shared_ptr<AssetArchive> archive, AssetBundleDownloadType type, const std::string& error,
                      bool wasCanceled);
  void LoadFaildAnalytic() {}
  std::string GetMapName() const;
  void OnSimulationLoad();
  void AddBundleLoadedEventHandler(const Handler& handler);
  void RemoveBundleLoadedEventHandler(const Handler& handler);

  static std::string ArchivePath(std::string_view assetPath);

 private:
  AssetBundleResourceCache& Cache();
  std::unique_ptr<host::Event<AssetBundleMeta*>> OnBundleLoadedEventHandlers;
  std::unique_ptr<AssetBundleResourceCache> resourceCache;
};

// A scene component found on first use and forgotten when destroyed.
template <class T>
class Singleton : public host::Component {
 public:
  // The scene is searched only while no instance is remembered; after that the argument is
  // ignored, even when null. A failed search is logged and tried again on the next call.
  static T* Instance(const host::Scene* scene) {
    if (instance == nullptr && scene != nullptr) instance = scene->FindFirstActive<T>();
    if (instance == nullptr)
      host::Log::Error("An instance of " + T::FullTypeName() + " is needed in the scene, but there is none.");
    return instance;
  }
  // Does not search, so it can be false before the first Instance call although the scene holds
  // such a component.
  static bool InstanceExists() { return instance != nullptr; }

 protected:
  void OnDestroy() override {
    // Only the remembered component may clear the pointer; destroying a second one of the same
    // type must not make the first forgotten. A subclass that overrides OnDestroy has to call this
    // one, or the pointer would dangle.
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }

 private:
  // lives as long as the instance: cleared in OnDestroy
  static inline T* instance = nullptr;
};

class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  using OnAssetBundleRetrieved = std::function<void(AssetBundleError, AssetBundleMeta*)>;
  static std::string FullTypeName() { return "Kovra.Examples.G736.AssetBundleManager"; }

  // Where archives are fetched from: scheme, host and optional port, no trailing slash.
  // https keeps the archives from being swapped on the way; the digest check on opening
  // keeps them from being swapped at the source.
  std::string contentHost = "https://127.0.0.1:8443";
  // The engine's version cache: <cacheFolder>/<bundlePath>.v<version>.
  std::filesystem::path cacheFolder;
  std::vector<host::Ref<AssetBundleMeta>> assetBundles;

  AssetBundleMeta* GetBundle(std::string_view bundlePath, int32_t version) const;
  bool IsBundleCached(std::string_view bundlePath, int32_t version) const;
  bool IsBundleCached(const AssetBundleMeta* meta) const;
  AssetBundleMeta* DownloadBundle(AssetBundleMeta* meta, AssetBundleDownloadType type);
  void LoadAssetBundle(AssetBundleMeta* meta, AssetBundleDownloadType type);
  bool HasUserCanceledDownload() const { return false; }
  static std::string FileSizeString(float bytes);
  std::string BuildBundleUrl(std::string_view bundlePath) const;
  static std::string GetPlatformId(host::RuntimePlatform platform);
  static std::string GetVersion() { return "v1.0"; }
};

// Null has three causes: no entry, which is silent; an entry no longer alive, which warns; and an
// entry of another type, which logs an error. The entry stays in the map in all three.
template <class T>
std::shared_ptr<T> AssetBundleResourceCache::GetResource(const std::string& path) const {
  const auto it = resourceCache.find(path);
  if (it == resourceCache.end()) return nullptr;
  if (!Alive(it->second)) {
    host::Log::Warning("ResourceCache: Loaded resource is null (" + path + ")");
    return nullptr;
  }
  auto typed = std::dynamic_pointer_cast<T>(it->second);
  if (!typed) host::Log::Error("ResourceCache: Loaded resource cann't be cast to " + std::string(T::kTypeName));
  return typed;
}

// Tries the cached asset, then a finished request, then a direct read of the archive. A failed
// load is not cached, so a later call starts over.
template <class T>
std::shared_ptr<T> AssetBundleMeta::LoadAsset(const std::string& assetPath) {
  AssetBundleResourceCache& cache = Cache();
  // A dead or wrongly typed entry does not end the call: the load goes on below.
  if (cache.Contains(assetPath))
    if (auto found = cache.GetResource<T>(assetPath)) return found;
  std::shared_ptr<T> asset;
  if (cache.Requested(assetPath)) {
    const auto request = cache.GetRequest(assetPath);
    // A request still running is not waited for; asset stays null and the archive is read
    // directly.
    if (request && request->isDone()) {
      auto loaded = request->asset();
      if (Alive(loaded)) asset = std::dynamic_pointer_cast<T>(loaded);
    }
  }
  if (!asset) {
    if (!bundle) return nullptr;
    // The archive is asked for ArchivePath(assetPath) while the cache is keyed by assetPath as
    // given, so two spellings of one path are cached separately.
    asset = std::dynamic_pointer_cast<T>(bundle->LoadAsset(ArchivePath(assetPath)));
    if (!asset) return nullptr;
  }
  cache.AddResource(assetPath, asset);
  return asset;
}

// T is checked only against an already cached asset. A new or shared request is untyped, so the
// caller has to cast what asset() returns.
template <class T>
std::shared_ptr<AssetRequest> AssetBundleMeta::LoadAssetAync(const std::string& assetPath) {
  AssetBundleResourceCache& cache = Cache();
  if (cache.Contains(assetPath))
    if (auto found = cache.GetResource<T>(assetPath)) return std::make_shared<AssetRequest_Preloaded>(found);
  // Callers asking for the same path share one request, finished or not.
  if (cache.Requested(assetPath)) return cache.GetRequest(assetPath);
  if (!bundle) return nullptr;
  auto request = std::make_shared<AssetRequest_Bundle>(bundle->LoadAssetAsync(ArchivePath(assetPath)));
  cache.AddRequest(assetPath, request);
  return request;
}

}  // namespace Kovra::Examples::G736
