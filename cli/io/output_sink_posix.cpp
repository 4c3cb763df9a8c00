/*
 * Writes blocks to a POSIX descriptor, looping until the system has taken every byte. StandardSink
 * only picks the descriptor number and leaves the rest to DescriptorSink; nothing here closes the
 * descriptor.
 */
#include <unistd.h>

#include <cerrno>

#include "io/output_sink.h"

namespace kestrine {
namespace {

class TDescriptorSink : public TOutputSink {
 public:
  explicit TDescriptorSink(int descriptor) : OutDescriptor(descriptor) {}

  bool Write(std::string_view utf8) override {
    while (!utf8.empty()) {
      const ssize_t written = write(OutDescriptor, utf8.data(), utf8.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      // A pipe may take 4096 of 10000 bytes; the loop goes on with the other 5904.
      utf8.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  int Descriptor() override { return OutDescriptor; }

 private:
  int OutDescriptor;
};

}  // namespace

std::unique_ptr<TOutputSink> StandardSink(TStandardStream stream) {
  return DescriptorSink(stream == TStandardStream::Output ? STDOUT_FILENO : STDERR_FILENO);
}

std::unique_ptr<TOutputSink> DescriptorSink(int descriptor) {
  return std::make_unique<TDescriptorSink>(descriptor);
}

}  // namespace kestrine
