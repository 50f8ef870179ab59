/*
 * Moves raw bytes in and out of a connected socket through two chains of asynchronous operations,
 * one reading and one writing, where each completion starts the next. Write reserves its bytes on
 * the caller's thread and posts the message to the strand, where WriteNext drains the queue.
 * Queue, handlers and flags are touched on the strand and need no lock; the byte count is atomic
 * because callers on other threads change it. The object must be owned by a shared_ptr, since the
 * work it starts holds it through shared_from_this.
 */
#include "lib/utility/runtime/io/tcp_stream.h"

#include <asio/bind_executor.hpp>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

namespace Kovra::Pemdra {

TcpStream::TcpStream(asio::ip::tcp::socket socket, TcpStrand strand)
    : socket_(std::move(socket)), strand_(std::move(strand)) {
  // Both endpoints are read once here, because a closed socket can no longer report them.
  std::error_code ignored;
  remote_ = socket_.remote_endpoint(ignored);
  localPort_ = socket_.local_endpoint(ignored).port();
  asio::socket_base::receive_buffer_size size;
  socket_.get_option(size, ignored);
  // If the option can't be read, size stays 0 and the buffer takes 65536 bytes.
  buffer_.resize(size.value() > 0 ? static_cast<size_t>(size.value()) : 65536u);
}

void TcpStream::Start(Handlers handlers) {
  asio::post(strand_, [self = shared_from_this(), handlers = std::move(handlers)]() mutable {
    self->handlers_ = std::move(handlers);
    self->ReadNext();
  });
}

void TcpStream::ReadNext() {
  if (closed_) return;
  socket_.async_read_some(asio::buffer(buffer_), asio::bind_executor(strand_, [self = shared_from_this()](
                                                                                   std::error_code error, size_t n) {
    if (self->closed_) return;
    if (error || n == 0) {
      self->Lose();
      return;
    }
    if (self->handlers_.received) {
      std::lock_guard lock(self->bufferLock_);
      try {
        self->handlers_.received(n, self->buffer_, self->remote_);
      } catch (...) {
        // A failing handler costs its own delivery, not the connection.
      }
    }
    self->ReadNext();
  }));
}

bool TcpStream::Write(std::shared_ptr<const Bytes> message) {
  const size_t size = message->size();
  if (size > kMaxMessageBytes) return false;
  // fetch_add returns the count before the addition. Reserving first keeps two callers from both
  // taking the last room. With 60 MiB waiting, an 8 MiB message makes 68, over the limit of 64, so
  // it is given back and refused.
  if (queuedBytes_.fetch_add(size) + size > kMaxQueuedBytes) {
    queuedBytes_.fetch_sub(size);
    return false;
  }
  asio::post(strand_, [self = shared_from_this(), message = std::move(message)]() mutable {
    if (self->closed_) {
      self->queuedBytes_.fetch_sub(message->size());
      return;
    }
    self->queue_.push_back(std::move(message));
    if (!self->writing_) self->WriteNext();
  });
  return true;
}

void TcpStream::WriteNext() {
  if (queue_.empty() || closed_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  // The completion holds the message too, so its bytes outlive the write even if Close clears the
  // queue.
  const std::shared_ptr<const Bytes> message = queue_.front();
  asio::async_write(socket_, asio::buffer(*message),
                    asio::bind_executor(strand_, [self = shared_from_this(), message](std::error_code error, size_t) {
                      self->queuedBytes_.fetch_sub(message->size());
                      if (!self->queue_.empty()) self->queue_.pop_front();
                      if (self->closed_) return;
                      if (!error && self->handlers_.dispatched) self->handlers_.dispatched();
                      if (error) {
                        // What could not be written is dropped; the read side reports the loss.
                        for (const auto& pending : self->queue_) self->queuedBytes_.fetch_sub(pending->size());
                        self->queue_.clear();
                        self->writing_ = false;
                        return;
                      }
                      self->WriteNext();
                    }));
}

void TcpStream::Lose() {
  // Taken out first because Close empties handlers_. Lose runs on the strand, so dispatch closes
  // the socket at once and lost is called with the stream already closed.
  std::function<void()> lost = std::move(handlers_.lost);
  Close();
  if (lost) lost();
}

void TcpStream::Close() {
  asio::dispatch(strand_, [self = shared_from_this()] {
    if (self->closed_) return;
    self->closed_ = true;
    std::error_code ignored;
    self->socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    self->socket_.close(ignored);
    for (const auto& pending : self->queue_) self->queuedBytes_.fetch_sub(pending->size());
    self->queue_.clear();
    self->handlers_ = {};
  });
}

}  // namespace Kovra::Pemdra
