/*
 * Checks bundle loading from archive bytes up to the manager that looks bundles up. An archive is
 * built in memory, opened and handed to a bundle through OnBundleLoaded, which sets the status;
 * assets are then loaded by path through the bundle's cache. Asynchronous loads stay pending until
 * CompletePendingLoads runs. The later tests cover event handlers, destroyed bundles, size texts
 * and the refusal of damaged archives.
 */
#include "lib/utility/samples/bundles/asset_bundle.h"

#include <gtest/gtest.h>

#include <random>

#include "host/log/log.h"
#include "host/scene/scene.h"

namespace Kovra::Examples::G736 {
namespace {

// A literal passed here is cut at its first zero byte, because it becomes a std::string first.
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::shared_ptr<AssetArchive> SampleArchive() {
  std::string error;
  auto archive = AssetArchive::Open(
      AssetArchive::Build({{"assets/resourcebundles/maps/one.txt", AssetArchive::EntryType::Text, Bytes("hello")},
                           {"assets/resourcebundles/blob", AssetArchive::EntryType::Binary, Bytes("\x01\x02")}}),
      error);
  // ASSERT macros need a function that returns void, so a failure is only recorded here and the
  // null archive is still returned.
  EXPECT_TRUE(archive) << error;
  return archive;
}

class AssetBundleTest : public ::testing::Test {
 protected:
  // Declared first because meta_ is created from it, and members are initialised in declaration
  // order.
  host::Scene scene_;
  AssetBundleMeta& meta_ = scene_.CreateObject("bundle").AddComponent<AssetBundleMeta>();
  host::LogCapture log_;
};

TEST_F(AssetBundleTest, LoadsAreCachedByTheCallersPath) {
  // With no archive yet the load gives null and leaves no cache entry, so the same path can
  // succeed later.
  EXPECT_EQ(meta_.LoadAsset<TextAsset>("Maps/One.txt"), nullptr);
  EXPECT_TRUE(meta_.GetResourceCache()->resourceCache.empty());

  meta_.OnBundleLoaded(SampleArchive(), AssetBundleDownloadType::NewContent, "", false);
  ASSERT_EQ(meta_.status, AssetBundleStatus::Loaded);
  // The archive holds this entry in lower case under a folder prefix, while the cache is asked for
  // it by the spelling used here.
  const auto first = meta_.LoadAssetAync<TextAsset>("Maps/One.txt");
  // A second call while the load is pending shares the first request instead of starting another.
  EXPECT_EQ(meta_.LoadAssetAync<TextAsset>("Maps/One.txt"), first);
  EXPECT_FALSE(first->isDone());
  meta_.bundle->CompletePendingLoads();
  ASSERT_TRUE(first->isDone());

  const auto text = meta_.LoadAsset<TextAsset>("Maps/One.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "hello");
  EXPECT_EQ(text, first->asset());
  const auto preloaded = meta_.LoadAssetAync<TextAsset>("Maps/One.txt");
  // Once the asset itself is cached, each call wraps it in a new, finished request, so the
  // pointers differ.
  EXPECT_NE(preloaded, meta_.LoadAssetAync<TextAsset>("Maps/One.txt"));
  EXPECT_TRUE(preloaded->isDone());

  EXPECT_EQ(meta_.LoadAsset<TextAsset>("blob"), nullptr);  // wrong type
  meta_.LoadAssetAync<BinaryAsset>("blob");
  // Emptied so that the check below sees only what the unload writes.
  log_.Clear();
  meta_.UnloadAsset("blob");  // only requested: left alone, silently
  EXPECT_TRUE(meta_.GetResourceCache()->Requested("blob"));
  EXPECT_TRUE(log_.Entries().empty());
  meta_.UnloadAsset("Maps/One.txt");
  EXPECT_FALSE(meta_.GetResourceCache()->Contains("Maps/One.txt"));
}

TEST_F(AssetBundleTest, StatusEventsAndHandlers) {
  struct Counter {
    int calls = 0;
    void On(AssetBundleMeta*) { ++calls; }
  } counter;
  // Holds a pointer to the local counter, which dies before meta_; it is removed again further
  // down.
  const auto handler = AssetBundleMeta::Handler::Bind<&Counter::On>(&counter);
  meta_.OnSimulationLoad();
  meta_.AddBundleLoadedEventHandler(handler);
  EXPECT_EQ(counter.calls, 1);  // already loaded: called at once
  // The last argument decides how a null archive is taken: true leaves the bundle Unloaded, false
  // makes it Broken and logs a warning.
  meta_.OnBundleLoaded(nullptr, AssetBundleDownloadType::NewContent, "", true);
  EXPECT_EQ(meta_.status, AssetBundleStatus::Unloaded);
  EXPECT_EQ(counter.calls, 1);
  meta_.OnBundleLoaded(nullptr, AssetBundleDownloadType::NewContent, "", false);
  EXPECT_EQ(meta_.status, AssetBundleStatus::Broken);
  EXPECT_TRUE(log_.Contains(host::LogLevel::Warning, "Failed to load bundle:Unknown"));
  meta_.RemoveBundleLoadedEventHandler(handler);
  meta_.OnBundleLoaded(SampleArchive(), AssetBundleDownloadType::NewContent, "", false);
  // Still 1, so neither the failed load nor the successful one after the removal called the
  // handler.
  EXPECT_EQ(counter.calls, 1);

  auto& manager = scene_.CreateObject("manager").AddComponent<AssetBundleManager>();
  EXPECT_EQ(AssetBundleManager::Instance(&scene_), &manager);
  manager.assetBundles.push_back(&meta_);
  meta_.bundlePath = "maps/a/b";
  meta_.version = 3;
  EXPECT_EQ(manager.GetBundle("maps/a/b", 3), &meta_);
  EXPECT_EQ(manager.GetBundle("maps/a/b", 4), nullptr);
  // The bundle is already loaded at this point, and the call hands the same bundle back.
  EXPECT_EQ(manager.DownloadBundle(&meta_, AssetBundleDownloadType::NewContent), &meta_);
  EXPECT_EQ(meta_.status, AssetBundleStatus::Loaded);
  EXPECT_EQ(meta_.GetMapName(), "a/b");
  EXPECT_EQ(manager.BuildBundleUrl("p"), manager.contentHost + "/Unsupported/v1.0/p");
  EXPECT_EQ(AssetBundleManager::GetPlatformId(host::RuntimePlatform::Android), "Android");
  EXPECT_FALSE(manager.IsBundleCached("../etc/passwd", 1));
}

TEST_F(AssetBundleTest, ADestroyedBundleIsNotFound) {
  auto& manager = scene_.CreateObject("manager").AddComponent<AssetBundleManager>();
  auto& gone = scene_.CreateObject("gone").AddComponent<AssetBundleMeta>();
  gone.bundlePath = "maps/gone";
  // The destroyed bundle stands first, so the search has to pass over its entry and go on to the
  // living one.
  manager.assetBundles = {&gone, &meta_};
  meta_.bundlePath = "maps/kept";
  scene_.DestroyImmediate(gone.Object());
  EXPECT_EQ(manager.GetBundle("maps/gone", -1), nullptr);
  // The same version argument finds this bundle, so the null above comes from the destruction and
  // not from the version.
  EXPECT_EQ(manager.GetBundle("maps/kept", -1), &meta_);
}

TEST(AssetBundleFakeRequestTest, IsDoneAtOnceWithItsAsset) {
  const auto asset = std::make_shared<TextAsset>("note", "hi");
  const auto fake = std::make_shared<AssetBundleMeta::AssetBundleFakeRequest>(asset);
  EXPECT_TRUE(fake->isDone);
  EXPECT_EQ(fake->asset, asset);
  // Wherever a load is awaited it reads as a finished one.
  const AssetRequest_Bundle request(fake);
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.asset(), asset);
}

TEST(AssetBundleManagerTest, FileSizeString) {
  EXPECT_EQ(AssetBundleManager::FileSizeString(0), "0.00 B");
  // The unit changes only above 1024: 1024 stays in bytes, while 1048577 / 1024 is just over 1024
  // and is divided once more, giving 1.00 MB.
  EXPECT_EQ(AssetBundleManager::FileSizeString(1024), "1024.00 B");
  EXPECT_EQ(AssetBundleManager::FileSizeString(1536), "1.50 KB");
  EXPECT_EQ(AssetBundleManager::FileSizeString(1048577), "1.00 MB");
}

TEST(AssetArchiveTest, DamagedOrForeignArchivesAreRefused) {
  const auto good = AssetArchive::Build({{"a", AssetArchive::EntryType::Text, Bytes("abc")}});
  std::string error;
  ASSERT_TRUE(AssetArchive::Open(good, error));
  AssetArchive::Digest other{};
  // An intact archive is refused too when the caller expects a different digest.
  EXPECT_FALSE(AssetArchive::Open(good, error, other));
  EXPECT_EQ(error, "archive does not match its manifest digest");
  // A fixed seed repeats the same damage on every run, so a failure can be reproduced.
  std::mt19937 random(3);
  for (int i = 0; i < 500; ++i) {
    auto bytes = good;
    if (i % 2) {
      // The new size is at most one byte less than the full one, so at least one byte is lost.
      bytes.resize(std::uniform_int_distribution<size_t>(0, good.size() - 1)(random));
    } else {
      // Flipping one bit always changes the byte, and no digest is passed, so the archive's own
      // content must give the damage away.
      bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] ^= 0x10;
    }
    // Cleared so that a message left by an earlier round cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(AssetArchive::Open(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace Kovra::Examples::G736
