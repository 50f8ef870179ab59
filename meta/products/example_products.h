#pragma once

// The two sample products (ids 1 and 2), bound as shared single instances.
class IExampleProduct {
 public:
  virtual ~IExampleProduct() = default;
};
class IExampleSTIT {
 public:
  virtual ~IExampleSTIT() = default;
};

// Stand-ins until the product table is built.
class ExampleProduct : public IExampleProduct {};
class ExampleSTIT : public IExampleSTIT {};
