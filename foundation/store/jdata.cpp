/*
 * Holds the one shared state behind JData: the back end, the crypter and serializer handed to it,
 * and the scrambling switch. The state is built on first use, taking the password from the
 * settings resource, and each back end is wired to the same crypter and serializer before it goes
 * into service.
 */
#include "foundation/store/jdata.h"

#include <optional>

#include "foundation/store/crypters/xor_crypter.h"
#include "foundation/store/serializers/json_text_serializer.h"
#include "foundation/store/storers/prefs_storer.h"
#include "foundation/text/cached_stringed_ints.h"
#include "host/resources/resources.h"
#include "host/store/prefs.h"

namespace Morvane::Persistency {

namespace {

std::string PasswordSetting() {
  const auto settings = host::Resources::LoadJson(JData::SettingsResource);
  if (settings && settings->is_object()) {
    const auto it = settings->find("scramblerPassword");
    // An empty setting falls through to the default, because SetPassword would throw on it.
    if (it != settings->end() && it->is_string() && !it->get<std::string>().empty()) return it->get<std::string>();
  }
  return std::string(JData::DEFAULT_CRYPTO_PASSWORD);
}

struct Facade {
  Facade() {
    password = PasswordSetting();
    Crypter.SetPassword(password);
  }

  void Hand(Internal::Storers::IStorer& storer) const {
    storer.SetCrypter(cryptographyOn ? &Crypter : nullptr);
    storer.SetSerializer(&Serializer);
  }

  std::unique_ptr<Internal::Storers::IStorer> Storer;
  Internal::Crypters::XorCrypter Crypter;
  Internal::Serializers::JsonTextSerializer Serializer;
  std::string password;
  bool cryptographyOn = true;
  std::optional<host::Prefs> memoryPrefs;  // until the game hands over its own store
};

Facade& State() {
  static Facade facade;
  return facade;
}

}  // namespace

void JData::UsePrefs(host::Prefs& prefs) { SetStorer(std::make_unique<Internal::Storers::PrefsStorer>(prefs)); }

void JData::SetStorer(std::unique_ptr<Internal::Storers::IStorer> storer) {
  Facade& facade = State();
  // Must come before the move, which leaves storer null.
  facade.Hand(*storer);
  facade.Storer = std::move(storer);
}

Internal::Storers::IStorer& JData::Storer() {
  Facade& facade = State();
  if (!facade.Storer) {
    host::Log::Warning("JData: no preferences store was given; values are kept in memory only");
    // The storer is built on a reference to this store, so it must sit in the facade before
    // UsePrefs runs.
    facade.memoryPrefs.emplace(host::Prefs::InMemory());
    UsePrefs(*facade.memoryPrefs);
  }
  return *facade.Storer;
}

void JData::Init() { CachedStringedInts::ToStringFast(0); }

void JData::ToggleCryptography(bool isActive) {
  Facade& facade = State();
  // Set before Storer() is called, so a back end created there or later follows the same choice.
  facade.cryptographyOn = isActive;
  Storer().SetCrypter(isActive ? &facade.Crypter : nullptr);
}

void JData::SetCryptoPassword(std::string_view password) {
  Facade& facade = State();
  // Goes first, since an empty password throws here and must leave the recorded one unchanged. The
  // back end was given this same crypter by address and needs no new hand-over, but texts
  // scrambled under the old password no longer decrypt to what they were.
  facade.Crypter.SetPassword(password);
  facade.password = std::string(password);
}

}  // namespace Morvane::Persistency
