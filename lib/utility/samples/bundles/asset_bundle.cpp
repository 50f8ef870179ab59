/*
 * Keeps track of asset bundles and of what has been loaded from them. The manager finds bundle
 * records by path and version, starts a download by changing the record's status, and answers
 * whether a cached file exists. OnBundleLoaded then settles the record as Loaded, Broken or
 * Unloaded and tells its handlers on success. Each record creates its cache on first use, with
 * separate tables for resources and requests, both keyed by asset path.
 */
#include "lib/utility/samples/bundles/asset_bundle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host/resources/resources.h"

namespace Kovra::Examples::G736 {

// The load finishes before this returns, so the request is done from the start. A missing resource
// also counts as done, with a null asset.
std::shared_ptr<AssetRequest_Resoruce> AssetRequest_Resoruce::LoadText(std::string_view resourceName) {
  auto load = std::make_shared<AssetLoadOperation>();
  if (auto text = host::Resources::LoadText(resourceName))
    load->asset = std::make_shared<TextAsset>(std::string(resourceName), std::move(*text));
  load->isDone = true;
  return std::make_shared<AssetRequest_Resoruce>(std::move(load));
}

void AssetBundleResourceCache::AddResource(const std::string& path, const EngineObject& resource) {
  if (path.empty()) {
    host::Log::Error("ResourceCache: Asset path is empty");
    return;
  }
  if (!Alive(resource)) {
    host::Log::Error("ResourceCache: Resource obj is null");
    return;
  }
  // emplace leaves an existing entry alone, so the first resource under a path stays until
  // RemoveResource is called.
  if (!resourceCache.emplace(path, resource).second)
    host::Log::Warning("ResourceCache: Resource is already added (" + path + ")");
}

void AssetBundleResourceCache::RemoveResource(const std::string& path) {
  if (path.empty()) {
    host::Log::Error("ResourceCache: Asset path is empty");
    return;
  }
  if (resourceCache.erase(path) == 0) host::Log::Warning("ResourceCache: Resource wasn't found in cache)");
}

std::shared_ptr<AssetRequest> AssetBundleResourceCache::GetRequest(const std::string& path) const {
  const auto it = requestCache.find(path);
  if (it == requestCache.end()) return nullptr;
  // Null is returned both for an unknown path and for an empty stored entry; only the second is
  // logged.
  if (!it->second) host::Log::Warning("ResourceCache: request currupt (" + path + ")");
  return it->second;
}

void AssetBundleResourceCache::AddRequest(const std::string& path, const std::shared_ptr<AssetRequest>& request) {
  if (path.empty()) {
    host::Log::Error("ResourceCache: Asset path is empty");
    return;
  }
  if (!request) {
    host::Log::Error("ResourceCache: Request is null");
    return;
  }
  // As with resources, a second request for the same path is dropped with a warning and the first
  // one stays.
  if (!requestCache.emplace(path, request).second)
    host::Log::Warning("ResourceCache: Resource is already requested (" + path + ")");
}

void AssetBundleResourceCache::RemoveRequest(const std::string& path) {
  if (path.empty()) {
    host::Log::Error("ResourceCache: Asset path is empty");
    return;
  }
  if (requestCache.erase(path) == 0) host::Log::Warning("ResourceCache: Resource wasn't found in cache)");
}

// Builds the lower-case key under which an archive holds the asset: "UI/Icon.txt" becomes
// "assets/resourcebundles/ui/icon.txt". LoadAsset compares paths exactly, so differently cased
// keys would not match.
std::string AssetBundleMeta::ArchivePath(std::string_view assetPath) {
  std::string path = "Assets/ResourceBundles/" + std::string(assetPath);
  // The unsigned char parameter matters, since tolower is undefined for negative char values.
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  return path;
}

AssetBundleResourceCache& AssetBundleMeta::Cache() {
  if (!resourceCache) resourceCache = std::make_unique<AssetBundleResourceCache>();
  return *resourceCache;
}

void AssetBundleMeta::UnloadAsset(const std::string& assetPath) {
  AssetBundleResourceCache& cache = Cache();
  // Leaving early for an unknown path avoids the warnings that the two removals would log.
  if (!cache.Contains(assetPath)) return;
  cache.RemoveResource(assetPath);
  cache.RemoveRequest(assetPath);
}

void AssetBundleMeta::OnBundleLoaded(std::shared_ptr<AssetArchive> archive, AssetBundleDownloadType,
                                     const std::string& error, bool wasCanceled) {
  // Cancellation is tested first, so a cancelled load that also carries an error ends as Unloaded,
  // not Broken. Only the last branch replaces bundle.
  if (wasCanceled) {
    status = AssetBundleStatus::Unloaded;
  } else if (!error.empty()) {
    status = AssetBundleStatus::Broken;
    host::Log::Warning("Failed to load bundle:" + error);
  } else if (!archive) {
    status = AssetBundleStatus::Broken;
    host::Log::Warning("Failed to load bundle:Unknown");
  } else {
    status = AssetBundleStatus::Loaded;
    bundle = std::move(archive);
    // Raised after status and bundle are set, so handlers can use the archive at once.
    if (OnBundleLoadedEventHandlers) OnBundleLoadedEventHandlers->Raise(this);
  }
}

std::string AssetBundleMeta::GetMapName() const {
  if (bundlePath.empty()) return {};
  // Cuts at the first slash only: "maps/forest/day" gives "forest/day", and a path without a slash
  // comes back whole.
  const size_t slash = bundlePath.find('/');
  return slash == std::string::npos ? bundlePath : bundlePath.substr(slash + 1);
}

void AssetBundleMeta::OnSimulationLoad() {
  // Reports success without setting bundle, so handlers must not assume that an archive is
  // present.
  status = AssetBundleStatus::Loaded;
  if (OnBundleLoadedEventHandlers) OnBundleLoadedEventHandlers->Raise(this);
}

void AssetBundleMeta::AddBundleLoadedEventHandler(const Handler& handler) {
  if (!OnBundleLoadedEventHandlers) OnBundleLoadedEventHandlers = std::make_unique<host::Event<AssetBundleMeta*>>();
  if (!handler) return;
  OnBundleLoadedEventHandlers->Add(handler);
  // A handler added after loading is called straight away, so late subscribers don't miss the
  // event. It also stays registered and runs again on a later load.
  if (status == AssetBundleStatus::Loaded) handler(this);
}

// Takes the handler off the event; adding it a second time, as the removal name would
// not suggest, would make it run twice per load.
void AssetBundleMeta::RemoveBundleLoadedEventHandler(const Handler& handler) {
  if (!OnBundleLoadedEventHandlers) OnBundleLoadedEventHandlers = std::make_unique<host::Event<AssetBundleMeta*>>();
  if (handler) OnBundleLoadedEventHandlers->Remove(handler);
}

AssetBundleMeta* AssetBundleManager::GetBundle(std::string_view bundlePath, int32_t version) const {
  for (const host::Ref<AssetBundleMeta>& meta : assetBundles)
    if (meta && meta->bundlePath == bundlePath && meta->version == version) return meta.Get();
  return nullptr;
}

bool AssetBundleManager::IsBundleCached(std::string_view bundlePath, int32_t version) const {
  if (cacheFolder.empty() || bundlePath.empty()) return false;
  // The version is part of the file name: "maps/forest" at version 3 is looked up as
  // "maps/forest.v3" below the cache folder.
  const std::filesystem::path relative(std::string(bundlePath) + ".v" + std::to_string(version));
  // Only paths below the cache folder count: the path comes from content data.
  for (const auto& part : relative)
    if (part == ".." || part.has_root_directory()) return false;
  if (relative.is_absolute()) return false;
  std::error_code ec;
  // The error_code overload makes a file system failure count as not cached instead of throwing.
  return std::filesystem::is_regular_file(cacheFolder / relative, ec);
}

bool AssetBundleManager::IsBundleCached(const AssetBundleMeta* meta) const {
  return meta != nullptr && IsBundleCached(meta->bundlePath, meta->version);
}

AssetBundleMeta* AssetBundleManager::DownloadBundle(AssetBundleMeta* meta, AssetBundleDownloadType type) {
  if (meta == nullptr) return nullptr;
  // A bundle already downloading or loaded is left alone, so repeated calls don't restart it,
  // while a broken one may be tried again.
  if (meta->status == AssetBundleStatus::Unloaded || meta->status == AssetBundleStatus::Broken)
    LoadAssetBundle(meta, type);
  return meta;
}

void AssetBundleManager::LoadAssetBundle(AssetBundleMeta* meta, AssetBundleDownloadType) {
  if (meta == nullptr) {
    host::Log::Error("Asset bundle cannot be null");
    return;
  }
  meta->status = AssetBundleStatus::Downloading;
}

std::string AssetBundleManager::FileSizeString(float bytes) {
  static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB"};
  int unit = 0;
  double value = bytes;
  // The comparison is strict, so 1024 prints as "1024.00 B" and 1536 as "1.50 KB". The unit limit
  // keeps the index inside kUnits; larger sizes simply stay in GB.
  while (value > 1024 && unit < 3) {
    value *= 1.0 / 1024;
    ++unit;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f %s", value, kUnits[unit]);
  return buffer;
}

std::string AssetBundleManager::BuildBundleUrl(std::string_view bundlePath) const {
  // Platform and version are separate path segments, so each pair has its own folder on the host.
  // The slashes are added here, so contentHost should not end in one.
  return contentHost + "/" + GetPlatformId(host::Platform::Current()) + "/" + GetVersion() + "/" +
         std::string(bundlePath);
}

std::string AssetBundleManager::GetPlatformId(host::RuntimePlatform platform) {
  switch (platform) {
    case host::RuntimePlatform::Android:
      return "Android";
    case host::RuntimePlatform::IPhonePlayer:
      return "iOS";
    // Any other platform gets this text too, and BuildBundleUrl puts it into the address without
    // reporting an error.
    default:
      return "Unsupported";
  }
}

}  // namespace Kovra::Examples::G736
