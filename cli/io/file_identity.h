// What a path names once its symbolic links are followed: the kind of file and
// which file it is, so that two names of one file, or of one stream, are known
// to be the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrine {

// Other: a device, a FIFO, a socket or a pipe.
enum class TFileKind { Missing, Regular, Folder, Other };

// The device and the file's number on it (on Windows the volume's serial number
// and the file's ID), which no other file there has while this one exists.
struct TFileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Number = 0;

  friend bool operator==(const TFileIdentity& a, const TFileIdentity& b) {
    return a.Device == b.Device && a.Number == b.Number;
  }
  friend bool operator!=(const TFileIdentity& a, const TFileIdentity& b) { return !(a == b); }
};

// Identity is empty for a missing path, and where the system tells no identity
// (a pipe on Windows).
struct TFileFacts {
  TFileKind Kind = TFileKind::Missing;
  std::optional<TFileIdentity> Identity;
};

// "-" is standard input. A path that is not there is Missing; one that cannot be
// examined for another reason throws TFileError, "Cannot open file "PATH".
// REASON", as a reader would.
TFileFacts FactsOf(const std::string& path);

// True when both name one existing file or stream; never for two files whose
// identity is unknown.
inline bool SameFile(const TFileFacts& a, const TFileFacts& b) {
  return a.Identity.has_value() && a.Identity == b.Identity;
}

}  // namespace kestrine
