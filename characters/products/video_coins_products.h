#pragma once

// The products paid for by a rewarded video: random coins (id 200) and the last gift's
// coins again (id 201), bound as shared single instances.
class IRandomCoinsFromVideoProd {
 public:
  virtual ~IRandomCoinsFromVideoProd() = default;
};
class IDoubleCoinsFromVideoProd {
 public:
  virtual ~IDoubleCoinsFromVideoProd() = default;
};

// Stand-ins until the coin products are built.
class RandomCoinsFromVideoProd : public IRandomCoinsFromVideoProd {};
class DoubleCoinsFromVideoProd : public IDoubleCoinsFromVideoProd {};
