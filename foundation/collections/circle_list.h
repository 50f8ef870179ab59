/*
 * Walks a list in either direction as if its ends were joined. Both list constructors refuse an
 * empty list, so there is always a selected element to return and the steps can wrap without a
 * further check.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <vector>

#include "host/errors/exceptions.h"

namespace Morvane::Library::Zidovaz {

// A ring over a list of elements with one current position (the first at start).
template <class T>
class CircleList {
 public:
  explicit CircleList(const std::vector<T>& elements) : lst(elements.begin(), elements.end()) {
    if (lst.empty()) throw System::InvalidOperationException("The list must contain atleast an element");
    selectedNode = lst.begin();
  }
  CircleList(std::initializer_list<T> elements) : lst(elements) {
    if (lst.empty()) throw System::InvalidOperationException("Insert atleast one element");
    selectedNode = lst.begin();
  }
  // The ring points into its own list, so a copy must point into the copy's list.
  CircleList(const CircleList& other) : lst(other.lst), selectedNode(std::next(lst.begin(), other.Position())) {}
  CircleList& operator=(const CircleList& other) {
    if (this != &other) {
      lst = other.lst;
      // Assigning the list may replace its nodes, so the position is found again by counting from
      // the start.
      selectedNode = std::next(lst.begin(), other.Position());
    }
    return *this;
  }

  const T& GetSelectedElement() const { return *selectedNode; }

  // Zero steps return the current element. In a ring of a, b, c standing on b, four steps pass c,
  // a, b and end on c.
  const T& GoClockwise(int steps) {
    CheckSteps(steps);
    for (int i = 0; i < steps; ++i) {
      if (++selectedNode == lst.end()) selectedNode = lst.begin();
    }
    return *selectedNode;
  }

  const T& GoCounterClockwise(int steps) {
    CheckSteps(steps);
    for (int i = 0; i < steps; ++i) {
      // Moving to the end first lets the decrement land on the last element; stepping back from
      // begin() is undefined.
      if (selectedNode == lst.begin()) selectedNode = lst.end();
      --selectedNode;
    }
    return *selectedNode;
  }

  void ResetPivot() { selectedNode = lst.begin(); }
  size_t Count() const { return lst.size(); }

 private:
  std::ptrdiff_t Position() const {
    return std::distance(lst.begin(), typename std::list<T>::const_iterator(selectedNode));
  }
  static void CheckSteps(int steps) {
    if (steps < 0) throw System::InvalidOperationException("'steps' must be greather than 0.");
  }

  // Must stay declared before selectedNode, since the copy constructor sets that from this list.
  std::list<T> lst;
  typename std::list<T>::iterator selectedNode;
};

}  // namespace Morvane::Library::Zidovaz
