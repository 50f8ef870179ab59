#include <gtest/gtest.h>

#include <string>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "services/cloud/cloud_saver.h"

// The savers of targets this build does not carry.
namespace {

// Counts every event a saver raises.
struct Answers {
  explicit Answers(ICloudSaver& saver) {
    saver.Initialized.Add(host::Delegate<void()>::Bind<&Answers::Any>(this));
    saver.LoadResult.Add(host::Delegate<void(bool, const std::string&)>::Bind<&Answers::Loaded>(this));
    saver.LoadFoundNoSnapshot.Add(host::Delegate<void()>::Bind<&Answers::Any>(this));
    saver.SaveResult.Add(host::Delegate<void(bool)>::Bind<&Answers::Saved>(this));
  }
  void Any() { ++count; }
  void Loaded(bool /*success*/, const std::string& /*jsonData*/) { ++count; }
  void Saved(bool /*success*/) { ++count; }

  int count = 0;
};

TEST(OtherTargetSaversTest, TheIosSaverFailsEveryOperationAsNotImplemented) {
  IosCloudSaver saver;
  Answers answers(saver);
  EXPECT_THROW(static_cast<void>(saver.IsInited()), System::NotImplementedException);
  EXPECT_THROW(saver.Init(), System::NotImplementedException);
  EXPECT_THROW(saver.Load(), System::NotImplementedException);
  EXPECT_THROW(saver.Save("{}"), System::NotImplementedException);
  // Its owner disposes of it while being torn down: the failure is told, not thrown.
  host::LogCapture capture;
  EXPECT_NO_THROW(saver.Dispose());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "IosCloudSaver.Dispose is not implemented"));
  EXPECT_EQ(answers.count, 0);
}

TEST(OtherTargetSaversTest, TheEditorSaverDoesNothingAndNeverBecomesUsable) {
  EditorCloudSaver saver;
  Answers answers(saver);
  for (int round = 0; round < 2; ++round) {
    saver.Init();
    saver.Load();
    saver.Save("{}");
    EXPECT_FALSE(saver.IsInited()) << round;
    saver.Dispose();
    EXPECT_FALSE(saver.IsInited()) << round;
  }
  EXPECT_EQ(answers.count, 0);
}

}  // namespace
