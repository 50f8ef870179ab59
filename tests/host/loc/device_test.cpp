/*
 * Checks what the host reports about its surroundings: the language behind a locale name, the
 * folder for saved data and the screen size. The data folder depends on environment variables, so
 * the test sets them through a scoped guard that restores the old values. The chosen data path and
 * the screen size are static state.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/device/application.h"
#include "host/device/device.h"
#include "host/device/screen.h"

namespace host {
namespace {

TEST(DeviceTest, TheSystemLanguageIsNamedTheWayTheLocalisationNamesLanguages) {
  // The part before the region, encoding or modifier picks the language, in upper or lower case.
  // "C" and "POSIX" are valid locales that name no language, so they give "Unknown" too.
  const std::pair<const char*, const char*> cases[] = {
      {"it_IT.UTF-8", "Italian"}, {"en_US", "English"}, {"pt_BR.UTF-8@x", "Portuguese"}, {"DE", "German"},
      {"nb_NO", "Norwegian"},     {"pl", "Polish"},      {"C", "Unknown"},              {"POSIX", "Unknown"},
      {"", "Unknown"},            {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
  EXPECT_FALSE(Device::Model().empty());
  EXPECT_FALSE(Device::OperatingSystem().empty());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  // A null value removes the variable for the lifetime of the object. Only the pointer to the name
  // is kept, so the name has to live as long, as a literal does.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Without a value when the variable was not set before; the destructor then removes it instead
  // of leaving an empty one behind.
  std::optional<std::string> old_;
};

TEST(ApplicationTest, TheDataFolderFollowsTheOverrideThenTheEnvironment) {
  ScopedVariable data("VEMTO_DATA_DIR", nullptr);
  ScopedVariable home("HOME", "/home/player");
  {
    ScopedVariable xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(Application::DefaultDataPath(), "/data/xdg/vemto");
  }
  {
    ScopedVariable xdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
    EXPECT_EQ(Application::DefaultDataPath(), "/home/player/.local/share/vemto");
  }
  // This guard covers the same variable as the first one. Guards are destroyed in reverse order,
  // so the value from before the test is restored last.
  ScopedVariable own("VEMTO_DATA_DIR", "/tmp/run-1");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/run-1");
  Application::SetPersistentDataPath("/tmp/chosen");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/chosen");
  // An empty path takes back the choice made above, so the environment variable counts again.
  Application::SetPersistentDataPath({});
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/run-1");
}

TEST(ScreenTest, SizesStayPositiveAndTopLeftPointsFlip) {
  // Sizes below 1 are raised to 1, which keeps the height usable as the divisor in Ratio; below,
  // 1080 / 1920 = 0.5625.
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::Size(), (Vec2{1, 1}));
  Screen::SetSize(1080, 1920);
  EXPECT_EQ(Screen::FromTopLeft({10, 20}), (Vec2{10, 1900}));
  EXPECT_FLOAT_EQ(Screen::Ratio(), 0.5625f);
}

}  // namespace
}  // namespace host
