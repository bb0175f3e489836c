#pragma once
// Base of the listener interfaces that the local services call back: the service keeps a weak
// token, so a listener destroyed before its answer arrives is simply not called.
#include <memory>

namespace sdk {

class Listener {
  public:
    Listener() = default;
    Listener(const Listener&) : Listener() {}
    Listener& operator=(const Listener&) { return *this; }
    virtual ~Listener() = default;
    std::weak_ptr<bool> aliveToken() const { return alive_; }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
