/*
 * Checks a static injector that creates one shared instance per type and fills the marked fields
 * of objects handed to it. Types and their fields are described in a registry that the fixture
 * fills before each test and that outlives the test. The instance cache is static as well, so the
 * fixture clears it afterwards and no test sees another's instances. Resolving may run a
 * constructor which calls the injector again, and that path is what the cycle test relies on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/type_registry.h"
#include "lib/extras/injector/injector.h"

namespace injector_test {

using Morvane::Library::Reflection::IDisposable;
using Morvane::Library::Reflection::TypeRegistry;

struct Audio : IDisposable {
  // The total can still be read after an instance is gone, which the per-object counter below
  // cannot offer.
  static inline int disposedTotal = 0;
  int disposed = 0;
  void Dispose() override {
    ++disposed;
    ++disposedTotal;
  }
};

struct IScore {
  virtual ~IScore() = default;
};
struct Score : IScore {};

struct BaseView {
  virtual ~BaseView() = default;
  std::shared_ptr<Audio> baseAudio;  // private in spirit: only the registration names it
};
struct View : BaseView {
  std::shared_ptr<Audio> audio;
  std::shared_ptr<Score> score;
  std::shared_ptr<Audio> unmarked;
};

// Asks the injector to fill it while it is still being constructed, and its marked field needs the
// very same type, which closes a cycle.
struct SelfNeedy {
  SelfNeedy() { PushToInjector(this); }
  std::shared_ptr<SelfNeedy> self;
};

struct Fragile {
  // Never reset, so only the first construction in the process throws.
  static inline int attempts = 0;
  Fragile() {
    if (++attempts == 1) throw std::runtime_error("first try fails");
  }
};

// Both fields can hold a Score, but they differ in declared type, which is what replacement goes
// by.
struct ScoreUser {
  std::shared_ptr<Score> exact;
  std::shared_ptr<IScore> byInterface;
};

// Has no default constructor, so the injector cannot create it.
struct NoDefault {
  explicit NoDefault(int) {}
};

// Runs again for every test, so registering a type twice has to be harmless. "unmarked" is listed
// without PushAttribute to show that being registered alone does not get a field filled.
void RegisterTypes() {
  TypeRegistry::Register<BaseView>().Field<Audio, PushAttribute>("baseAudio", &BaseView::baseAudio);
  TypeRegistry::Register<View>()
      .Base<BaseView>()
      .Field<Audio, PushAttribute>("audio", &View::audio)
      .Field<Score, PushAttribute>("score", &View::score)
      .Field<Audio>("unmarked", &View::unmarked);
  TypeRegistry::Register<SelfNeedy>().Field<SelfNeedy, PushAttribute>("self", &SelfNeedy::self);
  TypeRegistry::Register<ScoreUser>()
      .Field<Score, PushAttribute>("exact", &ScoreUser::exact)
      .Field<IScore, PushAttribute>("byInterface", &ScoreUser::byInterface);
  TypeRegistry::Register<Score>().Base<IScore>();
}

class InjectorTest : public ::testing::Test {
 protected:
  InjectorTest() { RegisterTypes(); }
  ~InjectorTest() override { Injector::ClearCache(); }
};

TEST_F(InjectorTest, OneSharedInstanceUntilTheCacheIsCleared) {
  auto first = Injector::Resolve<Audio>();
  EXPECT_EQ(Injector::Resolve<Audio>(), first);
  Injector::ClearCache();
  EXPECT_NE(Injector::Resolve<Audio>(), first);
  EXPECT_EQ(first->disposed, 0);  // still held here, so not disposed under its holder
  const int before = Audio::disposedTotal;
  // The weak pointer does not keep the instance alive, so after this statement the cache is its
  // only owner and clearing must dispose it.
  std::weak_ptr<Audio> cachedOnly = Injector::Resolve<Audio>();
  Injector::ClearCache();
  EXPECT_EQ(Audio::disposedTotal, before + 1);
  EXPECT_TRUE(cachedOnly.expired());
}

TEST_F(InjectorTest, FillsMarkedFieldsOwnClassFirstThenBases) {
  View view;
  PushToInjector(&view);
  ASSERT_NE(view.audio, nullptr);
  // The field in the class and the one in its base receive the same shared instance.
  EXPECT_EQ(view.audio, view.baseAudio);
  EXPECT_EQ(view.score, Injector::Resolve<Score>());
  EXPECT_EQ(view.unmarked, nullptr);
  BaseView& asBase = view;
  // Emptied so that the second push has to fill them again, this time through a pointer to the
  // base.
  view.audio.reset();
  view.baseAudio.reset();
  Injector::PushObject(&asBase);  // the run-time type decides
  EXPECT_NE(view.audio, nullptr);
}

TEST_F(InjectorTest, CyclesMissingConstructorsAndFailingConstructors) {
  try {
    // Resolving runs the constructor, which pushes the object, which resolves the same type again
    // before the first call has finished.
    Injector::Resolve<SelfNeedy>();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Cyclic dependency detected in injector_test.SelfNeedy");
  }
  EXPECT_THROW(Injector::Resolve(typeid(NoDefault)), System::MissingMethodException);
  EXPECT_THROW(Injector::Resolve<Fragile>(), std::runtime_error);
  EXPECT_NO_THROW(Injector::Resolve<Fragile>());  // the failed attempt left no placeholder behind
}

TEST_F(InjectorTest, ReplaceComponentRepointsExactlyTypedFieldsOfRegisteredInstances) {
  auto user = Injector::Resolve<ScoreUser>();
  // The constructor of ScoreUser does not push itself, so its fields are filled here. The instance
  // came from Resolve, so the injector knows it and can change its fields later.
  PushToInjector(user.get());
  auto replacement = std::make_shared<Score>();
  Injector::ReplaceComponent<Score>(replacement);
  EXPECT_EQ(user->exact, replacement);
  // Declared as IScore, so it keeps its old instance although the replacement would fit.
  EXPECT_NE(user->byInterface, replacement);
  EXPECT_EQ(Injector::Resolve<Score>(), replacement);
  auto fresh = std::make_shared<Audio>();
  Injector::ReplaceComponent<Audio>(fresh);  // never resolved before: simply registered
  EXPECT_EQ(Injector::Resolve<Audio>(), fresh);
}

// Left out of RegisterTypes on purpose.
struct UnregisteredView : View {};

TEST_F(InjectorTest, ATypeNotRegisteredItselfIsFilledAsItsRegisteredBaseOrRefused) {
  UnregisteredView view;
  View& asView = view;
  // The run-time type is unknown to the registry, so the pointer's declared type, View, is used,
  // and its base fields are filled too.
  PushToInjector(&asView);
  EXPECT_NE(view.audio, nullptr);
  EXPECT_EQ(view.baseAudio, view.audio);
  EXPECT_EQ(view.score, Injector::Resolve<Score>());
  // Here the declared type is the unregistered one as well, which leaves nothing to fall back on.
  EXPECT_THROW(PushToInjector(&view), System::InvalidOperationException);
}

TEST_F(InjectorTest, RegisteringAgainAfterTheCacheIsFilledListsEachFieldOnce) {
  View first;
  PushToInjector(&first);
  RegisterTypes();
  RegisterTypes();
  // The three are audio, score and unmarked; baseAudio belongs to the record of BaseView. Another
  // copy per registration would raise the number.
  EXPECT_EQ(TypeRegistry::Find(typeid(View))->fields.size(), 3u);
  EXPECT_EQ(TypeRegistry::Find(typeid(View))->Bases().size(), 1u);
  View second;
  PushToInjector(&second);  // reads the field records again: none may have moved under the cache
  EXPECT_EQ(second.audio, first.audio);
  EXPECT_EQ(second.baseAudio, first.audio);
}

struct PlainFirst {};

TEST_F(InjectorTest, ItsTypesAreEntriesOfTheOneTableOfTypes) {
  namespace Helpers = Framework::Helpers;
  const Helpers::TypeInfo* score = Helpers::TypeRegistry::Find(typeid(Score));
  ASSERT_NE(score, nullptr);
  // Both registries return the same pointer, so there is one record per type and not two that
  // could drift apart.
  EXPECT_EQ(score, TypeRegistry::Find(typeid(Score)));
  EXPECT_EQ(score->FullName(), "injector_test.Score");
  EXPECT_EQ(score->Name(), "Score");
  EXPECT_TRUE(score->IsAssignableTo(typeid(IScore)));
  const Helpers::Assembly* module = Helpers::TypeRegistry::FindAssembly(TypeRegistry::kModule);
  ASSERT_NE(module, nullptr);
  // Case is ignored, but the whole short name has to match: BaseView is in the same module and
  // also ends in "view".
  EXPECT_EQ(Helpers::AssemblyHelper::GetTypeWithPartialName(module, "view"), TypeRegistry::Find(typeid(View)));

  // A type registered plainly first has no record to build on.
  Helpers::TypeRegistry::Register<PlainFirst>("Elsewhere", "injector_test.PlainFirst");
  EXPECT_THROW(TypeRegistry::Register<PlainFirst>(), std::logic_error);
  // The injector's registry does not report the plain entry, even though the shared table holds
  // one.
  EXPECT_EQ(TypeRegistry::Find(typeid(PlainFirst)), nullptr);
}

}  // namespace injector_test
