/*
 * Runs one shared I/O context on two to four threads, kept from running dry by a work guard until
 * the destructor releases it, stops the context and joins the threads.
 */
#include "lib/utility/runtime/io/io_workers.h"

#include <algorithm>

namespace Kovra::Pemdra {

IoWorkers::IoWorkers() : work_(asio::make_work_guard(context_)) {
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
  for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { context_.run(); });
}

IoWorkers::~IoWorkers() {
  work_.reset();
  context_.stop();
  for (std::thread& thread : threads_) thread.join();
}

IoWorkers& IoWorkers::Shared() {
  static IoWorkers workers;
  return workers;
}

asio::io_context& IoWorkers::Context() { return Shared().context_; }

}  // namespace Kovra::Pemdra
