#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/errors/exceptions.h"
#include "host/util/event.h"
#include "lib/utility/runtime/components/singletons.h"
#include "lib/utility/runtime/transitions/transition.h"
#include "lib/utility/runtime/tween/tween_output.h"

namespace Kovra::Utils::X7782::Trans {

// Event data into which listeners append the transitions that show a change.
class TransitionListEventArgs {
 public:
  std::vector<TransitionPtr>& Transitions() { return m_transitions; }
  const std::vector<TransitionPtr>& Transitions() const { return m_transitions; }
  // Lower priorities first, equal ones together; a NullTransition when nothing was appended.
  TransitionPtr CreatePriorityTransition() const;

 private:
  std::vector<TransitionPtr> m_transitions;
};

// A value that announces every change; listeners append the transitions that show it and
// the changer begins the grouped result.
template <class T>
class Subject : public Utils::G7782::IModel<Subject<T>> {
 public:
  class SubjectChangedEventArgs : public TransitionListEventArgs {
   public:
    const T& OldValue() const { return m_oldValue; }
    void SetOldValue(T value) { m_oldValue = std::move(value); }
    const T& NewValue() const { return m_newValue; }
    void SetNewValue(T value) { m_newValue = std::move(value); }
    bool Initialising() const { return m_initialising; }
    void SetInitialising(bool initialising) { m_initialising = initialising; }

   private:
    T m_oldValue{};
    T m_newValue{};
    bool m_initialising = false;
  };
  using ChangedEvent = host::Event<Subject&, SubjectChangedEventArgs&>;
  using ChangedHandler = typename ChangedEvent::Handler;
  using ViewType = Utils::G7782::MonoView<Subject<T>>;

  explicit Subject(T initialValue = T{}) : m_value(std::move(initialValue)) {}

  // The new handler is told the current value at once, and whatever it appends then is
  // begun at once.
  void AddChanged(ChangedHandler handler) {
    changedInternal.Add(handler);
    SubjectChangedEventArgs args;
    args.SetOldValue(m_value);
    args.SetNewValue(m_value);
    args.SetInitialising(true);
    handler(*this, args);
    args.CreatePriorityTransition()->Begin();
  }
  void RemoveChanged(const ChangedHandler& handler) { changedInternal.Remove(handler); }
  bool HasChangedListener() const { return !changedInternal.Empty(); }

  ViewType* View() const override { return m_view.Get(); }
  void SetView(ViewType* view) override { m_view = view; }
  std::string ViewResourcePath() const override { throw System::NotImplementedException(""); }

  // Every call is announced, also one with the current value. The result is not begun.
  TransitionPtr SetValue(T newValue, bool initialising = false) {
    SubjectChangedEventArgs args;
    args.SetOldValue(std::exchange(m_value, newValue));
    args.SetNewValue(std::move(newValue));
    args.SetInitialising(initialising);
    changedInternal.Raise(*this, args);
    return args.CreatePriorityTransition();
  }
  const T& GetValue() const { return m_value; }
  operator const T&() const { return m_value; }

 private:
  T m_value;
  host::Ref<ViewType> m_view;
  ChangedEvent changedInternal;
};

// Shows a Subject<float> by tweening its displayed number from the shown value to each
// new one. A subclass displays the number in HandleFloatUpdate.
class FloatView : public Utils::G7782::MonoView<Subject<float>>,
                  public Utils::G7782::FloatTweenOutput::IFloatTweenOutputHelper {
 public:
  bool InstantWhenDecreasing() const { return instantWhenDecreasing; }
  void SetInstantWhenDecreasing(bool instant) { instantWhenDecreasing = instant; }
  float TweenDuration() const { return tweenDuration; }
  void SetTweenDuration(float duration) { tweenDuration = duration; }
  const std::string& EaseType() const { return easeType; }
  void SetEaseType(std::string ease) { easeType = std::move(ease); }
  float CurrentValue() const { return m_currentValue; }

  float GetStartValue() override { return m_currentValue; }
  void Output(float value) override { HandleFloatUpdate(value); }

 protected:
  void StartObserving(Subject<float>& subject) override;
  void StopObserving(Subject<float>& subject) override;
  virtual TransitionPtr CreateUpdateTransition(float oldValue, float newValue);
  virtual void HandleFloatUpdate(float x) { m_currentValue = x; }

 private:
  void HandleChanged(Subject<float>& sender, Subject<float>::SubjectChangedEventArgs& args);

  bool instantWhenDecreasing = false;
  float tweenDuration = 0.0f;
  std::string easeType = "Linear";
  float m_currentValue = 0.0f;
};

}  // namespace Kovra::Utils::X7782::Trans
