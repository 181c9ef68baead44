#pragma once
#include <stdexcept>
#include <string>

namespace sdk {

// What an outside service throws from a call (a device library can throw from show or load); the game's
// guarded calls catch it and log what().
class SdkError : public std::runtime_error {
 public:
  explicit SdkError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace sdk
