/*
 * Tests how device facts become a performance tier, how model lists are loaded from a config
 * resource, and how quality presets reach the host settings. Facts come in through a replaceable
 * function, one engine frame makes the manager classify them, and the results are read from its
 * getters and from the host's quality settings. Those settings, the device config, the screen size
 * and the resource root are process-wide, so fixtures and tests put them back when they finish.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/quality_settings.h"
#include "lib/utility/general/quality/game_quality_manager.h"
#include "lib/utility/general/quality/quality_settings_configurator.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Utils::X32556 {
namespace {

class GameQualityManagerTest : public ::testing::Test {
 protected:
  GameQualityManagerTest() {
    host::QualitySettings::Reset();
    // An empty config has no model entries, so cores and memory decide the tier until a test sets
    // lists of its own.
    DeviceConfig::Instance().SetConfig(EngineDeviceConfig{});
  }
  ~GameQualityManagerTest() override {
    // Clears the scene first, so the managers are gone before the config and settings they worked
    // with are reset.
    engine.GetScene().Clear();
    DeviceConfig::Instance().SetConfig(std::nullopt);
    host::QualitySettings::Reset();
  }

  // Builds a manager with fixed limits and runs one frame. The limits and the facts function must
  // be set before that frame, because the classification happens in it. The returned reference is
  // good until the scene is cleared.
  GameQualityManager& Classified(DeviceFacts facts) {
    auto& manager = engine.GetScene().CreateObject("quality").AddComponent<GameQualityManager>();
    manager.m_LowMemoryRequiredLimitMBAndroid = 1024;
    manager.m_HighMemoryRequiredLimitMBAndroid = 2048;
    manager.m_SuperHighMemoryRequiredLimitMBAndroid = 4096;
    manager.m_SmallDiagonalInchesAndroid = 4.0f;
    manager.m_LargeDiagonalInchesAndroid = 7.0f;
    manager.m_DefaultDPIIfUnknown = 160.0f;
    manager.m_SlowProcessorRequiredSpeedLimit = 1.2f;
    manager.m_FastProcessorRequiredSpeedLimit = 2.0f;
    manager.m_SlowProcessorCount = 2;
    manager.m_FastProcessorCount = 8;
    manager.m_PsinetTabletThreshold = 3.5f;
    // Holds a copy of the facts, so the function stays valid after this method returns.
    manager.deviceFacts = [facts] { return facts; };
    engine.StepFrame();  // classifies when it starts
    return manager;
  }

  // A mid-range device: its memory, core count and clock each fall between the limits set in
  // Classified, so a test can push one value over an edge and leave the rest.
  static DeviceFacts Phone() {
    DeviceFacts facts;
    facts.screenWidth = 1080;
    facts.screenHeight = 1920;
    facts.screenDpi = 480.0f;
    facts.systemMemoryMB = 3000;
    facts.processorCount = 4;
    facts.processorDescription = "ARMv7 Processor rev 3 (v7l) @ 1.50GHz";
    facts.deviceModel = "Phone-X";
    return facts;
  }

  host::Engine engine;
};

TEST_F(GameQualityManagerTest, ClassifiesScreenProcessorAndMemoryIntoATier) {
  GameQualityManager& manager = Classified(Phone());
  // The diagonal of 1080 by 1920 pixels is about 2202.9; divided by 480 dpi that is 4.59 inches,
  // expected as 4.6. It lies between the limits 4 and 7, hence the medium size.
  EXPECT_FLOAT_EQ(manager.DiagonalInches(), 4.6f);
  // The shorter side over the dpi: 1080 / 480 = 2.25, below the tablet threshold of 3.5.
  EXPECT_FLOAT_EQ(manager.PSINETScore(), 2.25f);
  EXPECT_EQ(manager.GetDeviceSize(), EDeviceSize::Medium);
  EXPECT_FALSE(manager.IsTablet());
  // Read from the "1.50GHz" in the processor text; 1.5 lies between the slow limit 1.2 and the
  // fast limit 2.0.
  EXPECT_FLOAT_EQ(manager.ProcessorSpeed(), 1.5f);
  EXPECT_EQ(manager.DeviceProcessorType(), EDeviceProcessorType::MediumProcessor);
  // 3000 MB is above the high limit of 2048 and below the super high limit of 4096.
  EXPECT_EQ(manager.DeviceMemoryType(), EDeviceMemoryType::HighMemory);
  EXPECT_EQ(manager.DevicePerformanceType(), EDevicePerformanceType::HighPerformance);  // 4 cores: memory decides
  EXPECT_EQ(manager.CurrentQuality(), EGameQuality::eHighQuality);
  EXPECT_EQ(host::QualitySettings::Names()[host::QualitySettings::QualityLevel()], "HighAndroid");
  EXPECT_EQ(host::QualitySettings::TargetFrameRate(), 30);
}

// Each row builds a new manager. The first two rows show that core counts equal to the limits
// already decide: 2 cores give the low tier despite 8000 MB, and 8 cores give the high tier
// despite 500 MB. The other rows keep 8 cores, so a lower tier there can come just from a model
// list.
TEST_F(GameQualityManagerTest, CoresDecideAtTheEndsAndTheModelListWins) {
  struct Case {
    int cores;
    int memory;
    const char* model;
    EDevicePerformanceType expected;
  };
  EngineDeviceConfig config;
  // One entry names several models, separated by a slash; the rows below try both halves.
  config.AndroidLowPerformance = {{"Old", "SM-A100/SM-A101"}};
  config.AndroidMediumPerformance = {{"Part", "SM-B"}};
  // Replaces the fixture's empty config, and has to come before Classified, whose frame looks the
  // model up.
  DeviceConfig::Instance().SetConfig(config);
  for (const Case& c : {Case{2, 8000, "Other", EDevicePerformanceType::LowPerformance},
                        Case{8, 500, "Other", EDevicePerformanceType::HighPerformance},
                        Case{8, 8000, "SM-A101", EDevicePerformanceType::LowPerformance},
                        Case{8, 8000, "SM-A100", EDevicePerformanceType::LowPerformance},
                        Case{8, 8000, "SM-B900", EDevicePerformanceType::HighPerformance},  // entry only a prefix
                        Case{8, 8000, "", EDevicePerformanceType::HighPerformance}}) {
    DeviceFacts facts = Phone();
    facts.processorCount = c.cores;
    facts.systemMemoryMB = c.memory;
    facts.deviceModel = c.model;
    EXPECT_EQ(Classified(facts).DevicePerformanceType(), c.expected) << c.cores << " " << c.model;
    // Removes this row's manager, so the next row's frame runs with just its own.
    engine.GetScene().Clear();
  }
}

// With no clock in the text the speed is 1.21, just above the slow limit of 1.2 and under the fast
// limit of 2.0, so the processor counts as medium. With a dpi of 0 the default of 160 is used:
// 1080 / 160 = 6.75, above the tablet threshold of 3.5.
TEST_F(GameQualityManagerTest, UnparsableProcessorTextFallsBetweenTheLimits) {
  DeviceFacts facts = Phone();
  facts.processorDescription = "Some processor without a clock";
  facts.screenDpi = 0.0f;
  GameQualityManager& manager = Classified(facts);
  EXPECT_FALSE(manager.IsProcSpeedAvailable());
  EXPECT_FLOAT_EQ(manager.ProcessorSpeed(), 1.21f);
  EXPECT_EQ(manager.DeviceProcessorType(), EDeviceProcessorType::MediumProcessor);
  EXPECT_FALSE(manager.IsDPIAvailable());
  EXPECT_FLOAT_EQ(manager.PSINETScore(), 1080.0f / 160.0f);
  EXPECT_TRUE(manager.IsTablet());
}

TEST_F(GameQualityManagerTest, NamedGettersTellTheAndroidLimitsAndTheDeviceAsItIsNow) {
  GameQualityManager& manager = Classified(Phone());
  // These three values differ from the Android limits set in Classified, so the checks below can
  // tell which set a getter reads: the Get forms answer with the Android limits, the plain names
  // with these.
  manager.m_LowMemoryRequiredLimitMB = 1;
  manager.m_HighMemoryRequiredLimitMB = 2;
  manager.m_SuperHighMemoryRequiredLimitMB = 3;
  manager.m_maxMemoryThreshold = 700;
  manager.m_dwellerMemoryCost = 5;
  manager.m_roomMemoryCost = 9;
  EXPECT_EQ(manager.GetLowMemoryRequiredLimitMB(), 1024);
  EXPECT_EQ(manager.GetHighMemoryRequiredLimitMB(), 2048);
  EXPECT_EQ(manager.GetSuperHighMemoryRequiredLimitMB(), 4096);
  EXPECT_EQ(manager.LowMemoryRequiredLimitMB(), 1);
  EXPECT_EQ(manager.HighMemoryRequiredLimitMB(), 2);
  EXPECT_EQ(manager.SuperHighMemoryRequiredLimitMB(), 3);
  EXPECT_EQ(manager.LowMemoryRequiredLimitMBAndroid(), 1024);
  EXPECT_EQ(manager.SuperHighMemoryRequiredLimitMBAndroid(), 4096);
  EXPECT_EQ(manager.MaxMemoryThreshold(), 700);
  EXPECT_EQ(manager.DwellerMemoryCost(), 5);
  EXPECT_EQ(manager.RoomMemoryCost(), 9);

  DeviceFacts later = Phone();
  later.screenWidth = 720;
  later.screenHeight = 1280;
  later.screenDpi = 320.0f;
  later.systemMemoryMB = 6000;
  later.processorCount = 6;
  // Swaps the facts without running another frame; the getters checked next follow the new
  // function at once.
  manager.deviceFacts = [later] { return later; };
  EXPECT_EQ(manager.ScreenWidth(), 720);
  EXPECT_EQ(manager.ScreenHeight(), 1280);
  EXPECT_FLOAT_EQ(manager.ScreenDpi(), 320.0f);
  EXPECT_EQ(manager.SystemMemorySize(), 6000);
  EXPECT_EQ(manager.ProcessorCount(), 6);
  EXPECT_FLOAT_EQ(manager.PSINETScore(), 2.25f);  // what the classification read stays
}

TEST(DeviceConfigTest, LoadsTheModelListsFromTheConfigResource) {
  EXPECT_EQ(DeviceConfig::ConfigPathWithoutExtension(), "Config/Kovra.Utils.X32556.EngineDeviceConfig");
  EXPECT_EQ(DeviceConfig::FullPath(), "Assets/Resources/Config/Kovra.Utils.X32556.EngineDeviceConfig.asset");
  EXPECT_EQ(DeviceConfig::FullPathDirectoryOnly(), "Assets/Resources/Config");
  EXPECT_EQ(DeviceConfig::ConvertPath("a\\b\\c"), "a/b/c");

  test_support::TempDir dir;
  // The resource root is shared by the whole process, so the old one is kept and restored at the
  // end.
  const std::filesystem::path previous = host::Resources::Root();
  host::Resources::SetRoot(dir.Path());
  std::filesystem::create_directories(dir / "Config");
  const auto file = dir / "Config" / "Kovra.Utils.X32556.EngineDeviceConfig.json";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before anything reads it.
  std::ofstream(file) << R"({"AndroidMediumPerformance": [{"Name": "Mid", "Model": "M-1/M-2"}]})";
  DeviceConfig config;
  EDevicePerformanceType type{};
  // No explicit load comes before this; the first look-up fetches the config itself. "M-2" is the
  // second half of the slash-separated entry.
  EXPECT_TRUE(config.TryGetPerformanceTypeByDeviceModel("M-2", type));
  EXPECT_EQ(type, EDevicePerformanceType::MediumPerformance);
  EXPECT_FALSE(config.TryGetPerformanceTypeByDeviceModel("X", type));
  // A miss returns false and still writes the output, here the high tier over the medium one found
  // before, so callers must not expect their old value to survive.
  EXPECT_EQ(type, EDevicePerformanceType::HighPerformance);

  std::ofstream(file) << R"({"AndroidMediumPerformance": "not a list"})";
  // Reads the rewritten file again on request. A list of the wrong type leaves no config at all
  // instead of throwing.
  config.LoadConfig();
  EXPECT_FALSE(config.Config().has_value());  // mistyped: every look-up misses
  EXPECT_FALSE(config.TryGetPerformanceTypeByDeviceModel("M-2", type));
  host::Resources::SetRoot(previous);
}

}  // namespace
}  // namespace Kovra::Utils::X32556

namespace Kovra::Utils::X4523 {
namespace {

// Each test makes its configurator through Make, which calls Initialize directly, so no engine
// frame is run.
class ConfiguratorTest : public ::testing::Test {
 protected:
  ConfiguratorTest() { host::QualitySettings::Reset(); }
  ~ConfiguratorTest() override {
    engine.GetScene().Clear();
    host::QualitySettings::Reset();
    // The clamp test changes the screen size, which outlives the engine, so the usual size is set
    // again for later tests.
    host::Screen::SetSize(1080, 1920);
  }
  QualitySettingsConfigurator& Make() {
    auto& c = engine.GetScene().CreateObject("configurator").AddComponent<QualitySettingsConfigurator>();
    c.Initialize();
    return c;
  }
  host::Engine engine;
};

// The order of the calls matters, since a preset can leave earlier settings standing: the texture
// limit set with Quality0 is still 1 after Quality5.
TEST_F(ConfiguratorTest, PresetsApplyTheirRowAndNotify) {
  QualitySettingsConfigurator& configurator = Make();
  EXPECT_EQ(QualitySettingsConfigurator::Instance(), &configurator);
  EXPECT_TRUE(configurator.Object().IsPersistent());
  int notified = 0;
  int tag = 0;
  configurator.OnQualityChange().Add(QualitySettingsConfigurator::QualityChange::Handler::FromCallable(
      &configurator, &tag, [&](QualitySettingsConfigurator&) { ++notified; }));

  configurator.SetQuality(QualitySelector::Quality0, 1.0f);
  EXPECT_EQ(host::QualitySettings::MasterTextureLimit(), 1);
  EXPECT_EQ(host::QualitySettings::GlobalMaximumShaderLevel(), 550);
  EXPECT_TRUE(host::QualitySettings::IsKeywordEnabled("USE_RIM_OFF"));
  configurator.SetQuality(QualitySelector::Quality5, 1.0f);
  EXPECT_EQ(host::QualitySettings::QualityLevel(), 4);
  // The two rim keywords exclude each other, so a preset has to disable one when it enables the
  // other.
  EXPECT_TRUE(host::QualitySettings::IsKeywordEnabled("USE_RIM_ON"));
  EXPECT_FALSE(host::QualitySettings::IsKeywordEnabled("USE_RIM_OFF"));
  EXPECT_TRUE(configurator.UseFXAA && configurator.UseBeautify);
  EXPECT_EQ(configurator.MaxNumberOfFightersInCity, 12);
  EXPECT_EQ(host::QualitySettings::MasterTextureLimit(), 1);  // the half-size limit stays on
  // 42 stands for a value outside the presets used here. It still sets the maximum shader level
  // and notifies, which brings the count to three, one for each SetQuality call so far.
  configurator.SetQuality(static_cast<QualitySelector>(42), 1.0f);
  EXPECT_EQ(host::QualitySettings::GlobalMaximumShaderLevel(), QualitySettingsConfigurator::kMaximumShaderLevel);
  EXPECT_EQ(notified, 3);

  // An unsupported device overrides the request: Quality5 at full resolution ends with a
  // multiplier of 0.5, shader level 100 and quality level 0.
  configurator.unSupported = true;
  configurator.SetQuality(QualitySelector::Quality5, 1.0f);
  EXPECT_FLOAT_EQ(configurator.resolutionMultiplier, 0.5f);
  EXPECT_EQ(host::QualitySettings::GlobalMaximumShaderLevel(), 100);
  EXPECT_EQ(host::QualitySettings::QualityLevel(), 0);
  EXPECT_TRUE(configurator.UseUnlitForScenario);
}

TEST_F(ConfiguratorTest, ResolutionClampAndSavableMultiplier) {
  QualitySettingsConfigurator& configurator = Make();
  struct Clamp {
    int width;
    float multiplier;
    float expected;
  };
  // At width 2560 the scaled width is held to 1920: 1920 / 2560 = 0.75 for a multiplier of 1, and
  // 2560 * 0.9 = 2304 gives 1920 / 2304, about 0.83. At width 1280 the multipliers 0.5 and 0 are
  // raised to 0.75, while 1 passes unchanged.
  for (const Clamp c : {Clamp{1280, 0.5f, 0.75f}, Clamp{2560, 1.0f, 0.75f}, Clamp{2560, 0.9f, 1920.0f / 2304.0f},
                        Clamp{1280, 1.0f, 1.0f}, Clamp{1280, 0.0f, 0.75f}}) {
    host::Screen::SetSize(c.width, 720);
    configurator.resolutionMultiplier = c.multiplier;
    EXPECT_FLOAT_EQ(configurator.ClampResolutionMultiplier(), c.expected) << c.width << " " << c.multiplier;
  }
  struct Savable {
    float multiplier;
    int expected;
  };
  // Several multipliers share one saved number, 0.6 and 0.8 both giving 1, so the exact multiplier
  // cannot be recovered from it.
  for (const Savable s : {Savable{0.6f, 1}, Savable{0.8f, 1}, Savable{0.5f, 0}, Savable{0.9375f, 2}}) {
    configurator.resolutionMultiplier = s.multiplier;
    EXPECT_EQ(configurator.ConvertCurrentResolutionMultiplierToSavable(), s.expected) << s.multiplier;
  }
  configurator.testModeEnable = true;
  configurator.SetQuality(QualitySelector::Quality3, 0.7f);
  configurator.DetectQuality();
  EXPECT_EQ(configurator.Quality, QualitySelector::Quality3);  // test mode applies no preset
}

}  // namespace
}  // namespace Kovra::Utils::X4523
