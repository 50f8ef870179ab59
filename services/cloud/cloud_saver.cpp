/*
 * Connects the saver interface to the game services' snapshot calls by turning the answers of the
 * services into saver events. Init subscribes to the services, the first sign-in after it makes
 * the saver usable, and from then on Load and Save pass requests on without waiting. Answers
 * arrive later through the subscribed handlers. Three flags track which subscriptions stand and
 * whether requests may go out.
 */
#include "services/cloud/cloud_saver.h"

#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/log/jlog.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "platform/game_services/game_services.h"

namespace {

using Morvane::Library::Extensions::StringExtensions;

// Error texts come from the services; a log line repeats only the start of one.
constexpr size_t kLoggedErrorLength = 200;

std::string NotImplemented(const char* operation) {
  return std::string("IosCloudSaver.") + operation + " is not implemented";
}

// A is not deducible from the argument, so callers list the event's parameter types; leaving them
// out gives a delegate without parameters, as for OnSaved.
template <auto Method, class... A>
host::Delegate<void(A...)> Bound(AndroidCloudSaver* self) {
  return host::Delegate<void(A...)>::template Bind<Method>(self);
}

}  // namespace

// The services are held by reference and must outlive the saver, whose destructor still removes
// handlers from them.
AndroidCloudSaver::AndroidCloudSaver(platform::IGameServices& services) : services_(services) {}

AndroidCloudSaver::~AndroidCloudSaver() { Unsubscribe(); }

void AndroidCloudSaver::Init() {
  // A second Init would add every handler again, and one answer would then be raised twice.
  if (isInited_ || subscribed_) return;
  subscribed_ = true;
  waitingForSignIn_ = true;
  services_.SignInSucceeded.Add(Bound<&AndroidCloudSaver::OnSignedIn, const std::string&>(this));
  services_.SnapshotLoadSucceeded.Add(Bound<&AndroidCloudSaver::OnLoaded, bool, const std::string&>(this));
  services_.SnapshotLoadFailed.Add(Bound<&AndroidCloudSaver::OnLoadFailed, const std::string&>(this));
  services_.SnapshotSaveSucceeded.Add(Bound<&AndroidCloudSaver::OnSaved>(this));
  services_.SnapshotSaveFailed.Add(Bound<&AndroidCloudSaver::OnSaveFailed, const std::string&>(this));
}

void AndroidCloudSaver::OnSignedIn(const std::string& /*playerId*/) {
  if (waitingForSignIn_) {
    // Later sign-ins must not raise Initialized again.
    services_.SignInSucceeded.Remove(Bound<&AndroidCloudSaver::OnSignedIn, const std::string&>(this));
    waitingForSignIn_ = false;
  }
  // Set before the event, since a listener that calls Load or Save from Initialized would
  // otherwise be ignored.
  isInited_ = true;
  Initialized.Raise();
}

void AndroidCloudSaver::Load() {
  // Before sign-in the request is dropped, not queued, and no LoadResult follows.
  if (isInited_) services_.LoadSnapshot(SnapshotName);
}

void AndroidCloudSaver::Save(const std::string& jsonData) {
  if (!isInited_) return;
  platform::SnapshotWrite write;
  write.name = SnapshotName;
  write.createIfMissing = true;
  write.bytes = jsonData;
  write.description = "description";
  write.conflictPolicy = platform::SnapshotConflictPolicy::MostRecentlyModified;
  write.playedTimeMs = 0;
  write.progress = -1;
  services_.SaveSnapshot(write);
}

void AndroidCloudSaver::OnLoaded(bool hasData, const std::string& bytes) {
  if (hasData) {
    LoadResult.Raise(true, bytes);
    return;
  }
  LoadFoundNoSnapshot.Raise();
  LoadResult.Raise(false, std::string());
  JLog::Cloud([] { return std::string("Snapshot ha not valid data"); });
}

// LoadFoundNoSnapshot is not raised here, which marks this as a real failure.
void AndroidCloudSaver::OnLoadFailed(const std::string& error) {
  JLog::Cloud([&error] { return "Snapshot loading failed: " + StringExtensions::Truncate(error, kLoggedErrorLength); });
  LoadResult.Raise(false, std::string());
}

void AndroidCloudSaver::OnSaved() { SaveResult.Raise(true); }

void AndroidCloudSaver::OnSaveFailed(const std::string& error) {
  JLog::Cloud([&error] { return "Snapshot saving failed: " + StringExtensions::Truncate(error, kLoggedErrorLength); });
  SaveResult.Raise(false);
}

// Requests still in flight raise no result after this. Init may be called again and then waits for
// a new sign-in.
void AndroidCloudSaver::Dispose() {
  Unsubscribe();
  isInited_ = false;
}

void AndroidCloudSaver::Unsubscribe() {
  // Lets the destructor run after Dispose without removing handlers twice.
  if (!subscribed_) return;
  subscribed_ = false;
  // Once a sign-in has arrived, OnSignedIn has already removed this handler.
  if (waitingForSignIn_) {
    services_.SignInSucceeded.Remove(Bound<&AndroidCloudSaver::OnSignedIn, const std::string&>(this));
    waitingForSignIn_ = false;
  }
  services_.SnapshotLoadSucceeded.Remove(Bound<&AndroidCloudSaver::OnLoaded, bool, const std::string&>(this));
  services_.SnapshotLoadFailed.Remove(Bound<&AndroidCloudSaver::OnLoadFailed, const std::string&>(this));
  services_.SnapshotSaveSucceeded.Remove(Bound<&AndroidCloudSaver::OnSaved>(this));
  services_.SnapshotSaveFailed.Remove(Bound<&AndroidCloudSaver::OnSaveFailed, const std::string&>(this));
}

bool IosCloudSaver::IsInited() const { throw System::NotImplementedException(NotImplemented("IsInited")); }

void IosCloudSaver::Init() { throw System::NotImplementedException(NotImplemented("Init")); }

void IosCloudSaver::Load() { throw System::NotImplementedException(NotImplemented("Load")); }

void IosCloudSaver::Save(const std::string& /*jsonData*/) {
  throw System::NotImplementedException(NotImplemented("Save"));
}

void IosCloudSaver::Dispose() { host::Log::Error(NotImplemented("Dispose")); }
