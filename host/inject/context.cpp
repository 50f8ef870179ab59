/*
 * Brings up an injection context and gets views injected whichever of the two comes first. A view
 * created under a ready context is injected at once; otherwise it waits in a process-wide list
 * that the context's PostBindings drains. The list and the first-context pointer are shared by all
 * contexts.
 */
#include "host/inject/context.h"

#include <algorithm>
#include <vector>

#include "host/scene/scene_object.h"

namespace host::inject {
namespace {

// Views created before their context was ready, in the order they were created.
std::vector<Ref<View>>& PendingViews() {
  static std::vector<Ref<View>> views;
  return views;
}

}  // namespace

Context::Context(ContextRoot& root) : root_(root) {
  if (first_ == nullptr) first_ = this;
}

Context::~Context() {
  if (first_ == this) first_ = nullptr;
}

void Context::Start() {
  AddCore();
  MapBindings();
  // Set before PostBindings, so a view created during injection is injected directly instead of
  // joining a list already copied.
  ready_ = true;
  PostBindings();
  Launch();
}

void Context::AddCore() {
  // The first context passes null because its own binder is the shared one.
  InjectionBinder* shared = first_ != nullptr && first_ != this ? &first_->injectionBinder() : nullptr;
  injectionBinder_ = std::make_unique<InjectionBinder>(shared);
  commandBinder_ = std::make_unique<SignalCommandBinder>(*injectionBinder_);
}

void Context::PostBindings() {
  std::vector<Ref<View>>& pending = PendingViews();
  // Injection may create views that register in turn, so walk a snapshot.
  std::vector<Ref<View>> waiting = pending;
  std::erase_if(pending, [this](const Ref<View>& v) { return !v || v->TargetContext() == this; });
  for (const Ref<View>& ref : waiting) {
    View* view = ref.Get();
    // Checked again because injecting an earlier view may have destroyed or moved this one.
    if (view != nullptr && view->TargetContext() == this) view->InjectFrom(*this);
  }
}

void ContextRoot::SetContext(std::unique_ptr<Context> context) {
  context_ = std::move(context);
  // Start runs after the pointer is stored, since views find this context through GetContext.
  context_->Start();
}

void ContextRoot::OnDestroy() { context_.reset(); }

void View::OnCreate() {
  Context* context = TargetContext();
  if (context != nullptr && context->IsReady()) {
    InjectFrom(*context);
  } else {
    PendingViews().push_back(Ref<View>(this));
  }
}

void View::OnDestroy() {
  std::erase_if(PendingViews(), [this](const Ref<View>& v) { return !v || v.Get() == this; });
}

Context* View::TargetContext() const {
  if (const ContextRoot* root = Object().GetComponentInParent<ContextRoot>()) return root->GetContext();
  return Context::First();
}

void View::InjectFrom(Context& context) {
  injected_ = true;
  Inject(context.injectionBinder());
}

}  // namespace host::inject
